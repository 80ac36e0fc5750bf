// The import of a predecessor project takes only what is its own and leaves
// everything else as it was: two documents of one name in two folders stay
// two copies, an author's file of a copy's name is never taken or touched
// (one holding the copy's very bytes is the copy already),
// texts in the old code page (or the one the import is told) arrive as
// UTF-8 letters, control characters left out of them are said once, a file
// named twice by paths that differ only in case is listed once, and a
// project that
// names a file outside its folder, a name no file can have, topics nested
// deeper than a kit project holds or a link longer than it keeps is
// refused whole with its reason, nothing written.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "common/files/utf8_files.h"
#include "common/tests/support/folder_contents.h"
#include "common/tests/support/registry_failure.h"
#include "common/tests/support/test_support.h"
#include "common/text/text_encoding.h"
#include "host/tests/host_binding.h"
#include "interfaces/record_types.h"
#include "kit/kit_internal.h"
#include "kit/kyt/kyt_import.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/kyt_sample_project.h"
#include "kit/tests/user_settings_key.h"

namespace {

// The program folder the kit takes the program's pictures from, named by
// the test's own settings for as long as this lives.
class ProgramFolderNamed {
 public:
  explicit ProgramFolderNamed(const std::string& folder) : settings_("kyt_import_safety") {
    ok_ = settings_.Set("ProgramDir", folder);
    if (!ok_) return;
    LSTATUS status = RegOpenKeyExA(HKEY_CURRENT_USER, settings_.path().c_str(), 0, KEY_ALL_ACCESS, &user_);
    const char* call = "opening";
    if (status == ERROR_SUCCESS) {
      status = RegOverridePredefKey(HKEY_CURRENT_USER, user_);
      call = "taking as HKEY_CURRENT_USER";
    } else {
      user_ = nullptr;
    }
    if (status != ERROR_SUCCESS)
      ok_ = ::testing::AssertionFailure() << tsltest::RegistryFailure(call, settings_.path(), status);
  }
  ~ProgramFolderNamed() {
    RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    if (user_) RegCloseKey(user_);
  }
  ProgramFolderNamed(const ProgramFolderNamed&) = delete;
  ProgramFolderNamed& operator=(const ProgramFolderNamed&) = delete;
  const ::testing::AssertionResult& ok() const { return ok_; }

 private:
  kittest::UserSettingsKey settings_;
  HKEY user_ = nullptr;
  ::testing::AssertionResult ok_ = ::testing::AssertionFailure();
};

// A folder of the test holding a new link's section pictures, named as the
// program folder.
class ProgramPictures {
 public:
  static constexpr const char* kShown = "GIF89a the program's shown arrow";
  static constexpr const char* kHidden = "GIF89a the program's hidden arrow";
  explicit ProgramPictures(const std::string& folder)
      : made_(CreateDirectoryA(folder.c_str(), nullptr) && tsltest::WriteFileBytes(folder + "\\arrowdn.gif", kShown) &&
              tsltest::WriteFileBytes(folder + "\\arrowrt.gif", kHidden)),
        named_(folder) {}
  ::testing::AssertionResult ok() const {
    if (!made_) return ::testing::AssertionFailure() << "the program's pictures were not made";
    return named_.ok();
  }

 private:
  bool made_ = false;
  ProgramFolderNamed named_;
};

INT_PTR TSL_API NoSheet(RecordNode*, LPCSTR) { return IDCANCEL; }

class KytImportSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kittest::StartKitInProcess(host_, folder_.path(), Zep(), NoSheet));
    for (const char* sub : {"old", "old\\docs", "old\\docs2", "new"})
      ASSERT_TRUE(CreateDirectoryA(folder_.file(sub).c_str(), nullptr));
  }
  void TearDown() override {
    kit::FreeProject(kit::Kit(), &project_);
    kittest::StopKitInProcess();
  }
  std::string Zep() const { return folder_.file("new\\imported.zep"); }
  std::string Kyt() const { return folder_.file("old\\project.kyt"); }
  int Import(kytfix::Sample& sample, unsigned codePage = 0) {
    kytfix::WriteSampleProject(sample, folder_.file("old"));
    kit::FreeProject(kit::Kit(), &project_);
    why_.clear();
    return kit::ImportKytProjectInto(kit::Kit(), Kyt().c_str(), Zep().c_str(), &project_, &why_, nullptr, nullptr, codePage);
  }
  std::string WrittenProject() {
    EXPECT_EQ(kit::WriteZepProjectFile(kit::Kit(), nullptr, Zep().c_str(), project_), 1);
    return tsltest::ReadFileBytes(Zep());
  }
  std::vector<std::string> DocumentPaths() {
    std::vector<std::string> paths;
    RecordNode* folder = RecordData<ZepProjectData>(project_)->documents;
    for (RecordNode* record = folder ? folder->child : nullptr; record; record = record->next)
      if (record->type == REC_ZEP_DOCUMENT) paths.push_back(RecordData<ZepDocumentData>(record)->href);
    return paths;
  }

  hosttest::HostBinding host_;
  tsltest::TempDir folder_;
  RecordNode* project_ = nullptr;
  std::string why_;
};

TEST_F(KytImportSafety, EachCopyHasItsOwnNameAndNoAuthorsFileIsTaken) {
  // The author already keeps a document and a picture of the copies' names
  // in the new project's folder.
  ASSERT_TRUE(CreateDirectoryA(folder_.file("new\\Documents").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(folder_.file("new\\Images").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("new\\Documents\\intro.doc"), "the author's own"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("new\\Images\\logo.gif"), "the author's picture"));
  kytfix::Sample sample(63);
  const int second = sample.file.File("C:\\OLD\\HELP\\docs2\\intro.doc", 32);
  sample.file.Link({sample.doc, second});
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("old\\docs2\\intro.doc"), "the second document"));
  ASSERT_EQ(Import(sample), 1) << why_;

  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("new\\Documents\\intro.doc")), "the author's own");
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("new\\Images\\logo.gif")), "the author's picture");
  std::vector<std::string> texts;
  for (const std::string& path : DocumentPaths()) {
    EXPECT_NE(path, folder_.file("new\\Documents\\intro.doc"));
    texts.push_back(tsltest::ReadFileBytes(path));
  }
  std::sort(texts.begin(), texts.end());
  std::vector<std::string> expected = {kytfix::SampleDocumentText(), "the second document"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(texts, expected);
  // The picture is the import's own copy beside the author's.
  const std::string zep = [&] {
    EXPECT_EQ(kit::WriteZepProjectFile(kit::Kit(), nullptr, Zep().c_str(), project_), 1);
    return tsltest::ReadFileBytes(Zep());
  }();
  EXPECT_EQ(zep.find("Images\\logo.gif\""), std::string::npos) << zep;
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("new\\Images\\logo (2).gif")), kytfix::LogoGif());
}

// A file of a copy's name holding the same bytes is the copy already: the
// records name it and nothing is written beside it. Two documents of one
// name in two old folders still stay two, even with the same bytes; and an
// import refused later takes back only what it wrote, never a file it took.
TEST_F(KytImportSafety, AFileOfACopysNameWithTheSameBytesIsTakenAsTheCopy) {
  ASSERT_TRUE(CreateDirectoryA(folder_.file("new\\Documents").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(folder_.file("new\\Images").c_str(), nullptr));
  const std::string taken = folder_.file("new\\Documents\\intro.doc");
  ASSERT_TRUE(tsltest::WriteFileBytes(taken, kytfix::SampleDocumentText()));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("new\\Images\\logo.gif"), kytfix::LogoGif()));
  {
    kytfix::Sample refused(63);
    const int outside = refused.file.File(folder_.file("elsewhere.doc"), 32);
    refused.file.Link({refused.doc, outside});
    EXPECT_EQ(Import(refused), 0);
    EXPECT_EQ(tsltest::ListFolder(folder_.file("new\\Documents")), std::vector<std::string>{"intro.doc"});
    EXPECT_EQ(tsltest::ReadFileBytes(taken), kytfix::SampleDocumentText());
  }
  kytfix::Sample sample(63);
  const int second = sample.file.File("C:\\OLD\\HELP\\docs2\\intro.doc", 32);
  sample.file.Link({sample.doc, second});
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("old\\docs2\\intro.doc"), kytfix::SampleDocumentText()));
  ASSERT_EQ(Import(sample), 1) << why_;
  std::vector<std::string> paths = DocumentPaths();
  std::sort(paths.begin(), paths.end());
  EXPECT_EQ(paths, (std::vector<std::string>{folder_.file("new\\Documents\\intro (2).doc"), taken}));
  ASSERT_EQ(kit::WriteZepProjectFile(kit::Kit(), nullptr, Zep().c_str(), project_), 1);
  const std::string zep = tsltest::ReadFileBytes(Zep());
  EXPECT_NE(zep.find("Images\\logo.gif\""), std::string::npos) << zep;
  EXPECT_FALSE(tsltest::FileExists(folder_.file("new\\Images\\logo (2).gif")));
}

TEST_F(KytImportSafety, TextsOfTheOldCodePageArriveAsLetters) {
  kytfix::Sample sample(63);
  kytfix::TopicSpec topic;
  topic.title =
      "Caf\xE9 \xDC"
      "bung\x01\x1F";
  topic.id = 0x20;
  topic.file = sample.doc;
  topic.window = sample.window;
  topic.style = sample.style;
  sample.file.Head(19, {sample.topic, sample.file.Topic(topic)});
  sample.file.Head(32, {sample.file.Meta("keywords",
                                         "cr\xE8me br\xFBl\xE9"
                                         "e\x02\x01")});
  sample.logoAlt = "Caf\xE9 logo";
  host_.log.clear();
  ASSERT_EQ(Import(sample), 1) << why_;
  // The control characters are left out of every text, and said once for
  // the whole project, each once.
  std::vector<std::string> controls;
  for (const std::string& line : host_.Lines("WARNING: "))
    if (line.find("control characters") != std::string::npos) controls.push_back(line);
  EXPECT_EQ(controls, std::vector<std::string>{"WARNING: The imported project's texts hold control characters (0x01, "
                                               "0x1F, 0x02), which no project file can keep; they are left out of the "
                                               "texts"});
  ASSERT_EQ(kit::WriteZepProjectFile(kit::Kit(), nullptr, Zep().c_str(), project_), 1);
  const std::string zep = tsltest::ReadFileBytes(Zep());
  EXPECT_TRUE(tsl::IsValidUtf8(zep));
  EXPECT_NE(zep.find("\"Caf\xC3\xA9 \xC3\x9C"
                     "bung\""),
            std::string::npos)
      << zep;
  EXPECT_NE(zep.find("cr\xC3\xA8me br\xC3\xBBl\xC3\xA9"
                     "e"),
            std::string::npos)
      << zep;
  EXPECT_NE(zep.find("alt=\"Caf\xC3\xA9 logo\""), std::string::npos) << zep;
  EXPECT_EQ(zep.find("&#1;"), std::string::npos) << zep;
  // The kit reads it back.
  RecordNode* reread = nullptr;
  EXPECT_EQ(kit::ReadZepProjectFile(kit::Kit(), nullptr, Zep().c_str(), &reread, 0), 1);
  kit::FreeProject(kit::Kit(), &reread);
}

// The file does not say the code page its texts were saved in; told it,
// the import reads a project from Cyrillic, Central European or Japanese
// Windows in that code page: titles, index terms and style names arrive
// as the letters their author wrote (read in the Western code page,
// "\xCE\xE1\xE7\xEE\xF0" would become "\xC3\x8E\xC3\xA1\xC3\xA7\xC3\xAE\xC3\xB0" instead of "Обзор").
TEST_F(KytImportSafety, TextsArriveInTheCodePageTheImportIsTold) {
  const struct {
    unsigned codePage;
    const char* saved[3];  // a topic's title, an index term, a style's name
    const char* letters[3];
  } kCases[] = {
      {1251,
       {"\xCE\xE1\xE7\xEE\xF0", "\xC8\xE3\xF0\xFB", "\xC7\xE0\xE3\xEE\xEB\xEE\xE2\xEE\xEA"},
       {"\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80", "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B",
        "\xD0\x97\xD0\xB0\xD0\xB3\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE\xD0\xBA"}},
      {1250,
       {"\x50\xF8\xED\x72\x75\xE8\x6B\x61", "\xA3\xF3\x64\x9F", "\x4E\x61\x64\x70\x69\x73\x20\xE8"},
       {"\x50\xC5\x99\xC3\xAD\x72\x75\xC4\x8D\x6B\x61", "\xC5\x81\xC3\xB3\x64\xC5\xBA",
        "\x4E\x61\x64\x70\x69\x73\x20\xC4\x8D"}},
      {932,
       {"\x93\xFA\x96\x7B\x8C\xEA", "\x8D\xF5\x88\xF8", "\x8C\xA9\x8F\x6F\x82\xB5"},
       {"\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E", "\xE7\xB4\xA2\xE5\xBC\x95",
        "\xE8\xA6\x8B\xE5\x87\xBA\xE3\x81\x97"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.codePage);
    kytfix::Sample sample(63);
    kytfix::TopicSpec topic;
    topic.title = c.saved[0];
    topic.id = 0x20;
    topic.file = sample.doc;
    topic.window = sample.window;
    topic.style = sample.style;
    sample.file.Link({sample.topic, sample.file.Topic(topic)});
    sample.file.Link({sample.key, sample.file.Keyword(c.saved[1])});
    sample.file.Link(
        {sample.style, sample.file.Style({.name = c.saved[2], .font = sample.font})});
    ASSERT_EQ(Import(sample, c.codePage), 1) << why_;
    const std::string zep = WrittenProject();
    EXPECT_TRUE(tsl::IsValidUtf8(zep));
    for (const char* letters : c.letters)
      EXPECT_NE(zep.find("\"" + std::string(letters) + "\""), std::string::npos) << letters << "\n"
                                                                                 << zep;
  }
}

// A document the old project names twice, by paths that differ only in
// case (one file on Windows), is one document of the new project, in any
// script.
TEST_F(KytImportSafety, AFileNamedTwiceInOtherCaseIsListedOnce) {
  kytfix::Sample sample(63);
  const int shouted = sample.file.File("C:\\OLD\\HELP\\DOCS\\INTRO.DOC", 32);
  const int cyrillic = sample.file.File("C:\\OLD\\HELP\\docs\\\xCE\xE1\xE7\xEE\xF0.doc", 32);
  const int cyrillicShouted = sample.file.File("C:\\OLD\\HELP\\docs\\\xCE\xC1\xC7\xCE\xD0.DOC", 32);
  sample.file.Link({sample.doc, shouted, cyrillic, cyrillicShouted});
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("old\\docs\\\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80.doc"),
                                      "the overview"));
  ASSERT_EQ(Import(sample, 1251), 1) << why_;
  std::vector<std::string> names;
  for (const std::string& path : DocumentPaths()) names.push_back(path.substr(path.find_last_of('\\') + 1));
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"intro.doc", "\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80.doc"}));
  EXPECT_EQ(tsltest::ListFolder(folder_.file("new\\Documents")),
            (std::vector<std::string>{"intro.doc", "\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80.doc"}));
}

// Topics nested as deep as a kit project holds are imported and written;
// one level more refuses the import before anything is copied.
TEST_F(KytImportSafety, TopicsNestDeepOnlyAsFarAsAProjectHolds) {
  for (int depth : {56, 57}) {
    SCOPED_TRACE(depth);
    kytfix::Sample sample(63);
    int inner = 0;
    for (int level = depth; level >= 1; --level) {
      kytfix::TopicSpec topic;
      topic.title = "Level " + std::to_string(level);
      topic.id = 0x100 + static_cast<uint32_t>(level);
      topic.file = sample.doc;
      topic.window = sample.window;
      topic.style = sample.style;
      topic.firstChild = inner;
      inner = sample.file.Topic(topic);
    }
    sample.file.Head(19, {inner});
    tsltest::RemoveTree(folder_.file("new"));
    ASSERT_TRUE(CreateDirectoryA(folder_.file("new").c_str(), nullptr));
    const int imported = Import(sample);
    if (depth == 56) {
      ASSERT_EQ(imported, 1) << why_;
      ASSERT_EQ(kit::WriteZepProjectFile(kit::Kit(), nullptr, Zep().c_str(), project_), 1);
      RecordNode* reread = nullptr;
      EXPECT_EQ(kit::ReadZepProjectFile(kit::Kit(), nullptr, Zep().c_str(), &reread, 0), 1);
      kit::FreeProject(kit::Kit(), &reread);
      continue;
    }
    EXPECT_EQ(imported, 0);
    EXPECT_NE(why_.find("nested deeper than 56 levels"), std::string::npos) << why_;
    EXPECT_TRUE(tsltest::ListFolder(folder_.file("new")).empty());
  }
}

// A link's address is taken whole, in UTF-8, or the import is refused,
// naming the link and the limit: cut, the link would lead elsewhere. The
// refusal comes before anything is written: the picture of the pages'
// background made before the links are converted is not made either.
TEST_F(KytImportSafety, ALinkTooLongForAProjectRefusesTheWholeImport) {
  const std::string start = "http://example.com/";
  const auto url = [&start](size_t bytes, const std::string& end = "") {
    return start + std::string(bytes - start.size() - end.size(), 'a') + end;
  };
  const struct {
    const char* what;
    std::string saved;     // in the old code page
    std::string imported;  // in UTF-8; empty when refused
  } cases[] = {
      {"as long as the project keeps", url(260), url(260)},
      {"a letter of two bytes within it", url(259, "\xE9"), url(258) + "\xC3\xA9"},
      {"a byte longer", url(261), ""},
      {"a letter of two bytes one too many", url(260, "\xE9"), ""},
      {"far longer", url(2000), ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tsltest::RemoveTree(folder_.file("new"));
    ASSERT_TRUE(CreateDirectoryA(folder_.file("new").c_str(), nullptr));
    kytfix::Sample sample(63, true);
    kytfix::Bytes macro;
    macro.U16(0);
    macro.Str(c.saved);
    sample.file.Head(13, {sample.link, sample.file.LinkRecord(83, macro, 0x2B, sample.linkStyle)});
    const int imported = Import(sample);
    if (c.imported.empty()) {
      EXPECT_EQ(imported, 0);
      EXPECT_NE(why_.find("LNK0000002B"), std::string::npos) << why_;
      EXPECT_NE(why_.find("260"), std::string::npos) << why_;
      EXPECT_EQ(tsltest::ListFolder(folder_.file("new")), std::vector<std::string>{});
      EXPECT_EQ(project_, nullptr);
      continue;
    }
    ASSERT_EQ(imported, 1) << why_;
    std::vector<std::string> hrefs;
    for (RecordNode* link = RecordData<ZepProjectData>(project_)->links->child; link; link = link->next)
      if (link->type == REC_ZEP_LINK && RecordData<ZepLinkData>(link)->href[0]) hrefs.push_back(RecordData<ZepLinkData>(link)->href);
    EXPECT_EQ(hrefs, std::vector<std::string>{c.imported});
  }
}

TEST_F(KytImportSafety, AFileOutsideTheFolderOrNamedAsNoFileRefusesTheWholeImport) {
  ASSERT_TRUE(CreateDirectoryA(folder_.file("elsewhere").c_str(), nullptr));
  const std::string outside = folder_.file("elsewhere\\system.ini");
  ASSERT_TRUE(tsltest::WriteFileBytes(outside, "not the project's"));
  struct Case {
    std::string path;  // as the old project saved it
    std::string says;
  } cases[] = {
      {outside, "outside the old project's folder"},
      {"", "outside the old project's folder"},
      {"C:\\OLD\\HELP\\docs\\CON", "which is no file's name"},
      {"C:\\OLD\\HELP\\docs\\NUL.doc", "which is no file's name"},
      {"C:\\OLD\\HELP\\docs\\intro.doc.", "which is no file's name"},
      {"C:\\OLD\\HELP\\docs\\..\\..\\elsewhere\\system.ini", "outside the old project's folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    kytfix::Sample sample(63);
    // A good document first, so that a copy is made before the bad name.
    const int bad = sample.file.File(c.path, 32);
    sample.file.Link({sample.doc, bad});
    EXPECT_EQ(Import(sample), 0);
    EXPECT_NE(why_.find(c.says), std::string::npos) << why_;
    EXPECT_TRUE(tsltest::ListFolder(folder_.file("new")).empty());
    EXPECT_EQ(project_, nullptr);
  }
}

// A link's section pictures are the program's, copied into the new
// project's Images folder, never into the folder of the project open while
// the import runs; an author's picture of that name there is neither taken
// nor touched: the copy takes a free name beside it.
TEST_F(KytImportSafety, ALinksSectionPicturesAreCopiesOfItsOwnInTheNewProject) {
  ProgramPictures program(folder_.file("program"));
  ASSERT_TRUE(program.ok());
  ASSERT_TRUE(CreateDirectoryA(folder_.file("open").c_str(), nullptr));
  lstrcpynA(kit::Kit().projectPath, folder_.file("open\\open.zep").c_str(), sizeof(kit::Kit().projectPath));
  ASSERT_TRUE(CreateDirectoryA(folder_.file("new\\Images").c_str(), nullptr));
  const std::string authors = folder_.file("new\\Images\\arrowdn.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(authors, "GIF89a the author's own arrow"));
  kytfix::Sample sample(63);
  ASSERT_EQ(Import(sample), 1) << why_;

  const std::string shown = folder_.file("new\\Images\\arrowdn (2).gif");
  const std::string hidden = folder_.file("new\\Images\\arrowrt.gif");
  int links = 0;
  for (RecordNode* link = RecordData<ZepProjectData>(project_)->links->child; link; link = link->next) {
    if (link->type != REC_ZEP_LINK) continue;
    ++links;
    EXPECT_EQ(std::string(RecordData<ZepLinkData>(link)->show), shown);
    EXPECT_EQ(std::string(RecordData<ZepLinkData>(link)->hide), hidden);
  }
  EXPECT_GT(links, 0);
  EXPECT_EQ(tsltest::ReadFileBytes(shown), ProgramPictures::kShown);
  EXPECT_EQ(tsltest::ReadFileBytes(hidden), ProgramPictures::kHidden);
  EXPECT_EQ(tsltest::ReadFileBytes(authors), "GIF89a the author's own arrow");
  EXPECT_TRUE(tsltest::ListFolder(folder_.file("open")).empty());
}

// A program folder the options name too long to be held whole is not
// replaced by the kit's own folder: the import stands without the program's
// pictures (the buttons' symbols, the links' section arrows), and each
// warning names what was looked for there, the folder and the limit.
TEST_F(KytImportSafety, AProgramFolderTooLongToBeHeldIsNamedForWhatWasLookedFor) {
  const std::string tooLong = folder_.file(std::string(MAX_PATH, 'p'));
  ProgramFolderNamed program(tooLong);
  ASSERT_TRUE(program.ok());
  kytfix::Sample sample(63);
  host_.log.clear();
  ASSERT_EQ(Import(sample), 1) << why_;

  const std::string said = "\" in the program folder \"" + tooLong +
                           "\": its path is longer than the 259 characters a path can hold";
  const std::vector<std::string> warnings = host_.Lines("WARNING: ");
  std::set<std::string> lookedFor;
  for (const std::string& warning : warnings) {
    const size_t at = warning.find("Can't look for \"");
    const size_t end = warning.find(said, at == std::string::npos ? 0 : at);
    EXPECT_TRUE(at != std::string::npos && end != std::string::npos) << testing::PrintToString(warnings);
    if (at != std::string::npos && end != std::string::npos) lookedFor.insert(warning.substr(at + 16, end - at - 16));
  }
  EXPECT_EQ(lookedFor, (std::set<std::string>{"ZEP import symbols", "arrowdn.gif", "arrowrt.gif"}));
  for (RecordNode* link = RecordData<ZepProjectData>(project_)->links->child; link; link = link->next) {
    if (link->type != REC_ZEP_LINK) continue;
    EXPECT_STREQ(RecordData<ZepLinkData>(link)->show, "");
    EXPECT_STREQ(RecordData<ZepLinkData>(link)->hide, "");
  }
}

// An import that stops after its links were made (at a picture whose copy
// has a path longer in UTF-8 than a project keeps) takes back their section
// pictures with every other file and folder it made: the new project's
// folder is as it was, the author's own arrow picture in it untouched, and
// the project open meanwhile got nothing.
TEST_F(KytImportSafety, AnImportStoppedAfterItsLinksTakesBackTheirPictures) {
  ProgramPictures program(folder_.file("program"));
  ASSERT_TRUE(program.ok());
  ASSERT_TRUE(CreateDirectoryA(folder_.file("open").c_str(), nullptr));
  lstrcpynA(kit::Kit().projectPath, folder_.file("open\\open.zep").c_str(), sizeof(kit::Kit().projectPath));
  // A folder whose path with "Documents\intro.doc" and the links' pictures
  // (even under a free name) fits a project's 260 bytes, and with the
  // picture's copy "Images\the-old-projects-logo.gif" does not.
  constexpr size_t kFolderBytes = 236;  // with its closing backslash
  const size_t room = kFolderBytes - folder_.path().size() - 2;
  ASSERT_GT(room, 40u);
  std::string name = "n";
  while (name.size() + 2 <= room) name += "\xC3\xA9";  // two bytes, one letter
  while (name.size() < room) name += "x";
  const std::string made = folder_.path() + "\\" + name;
  ASSERT_EQ(made.size() + 1, kFolderBytes);
  ASSERT_TRUE(tsl::CreateFolder(made.c_str()));
  ASSERT_TRUE(tsl::CreateFolder((made + "\\Images").c_str()));
  ASSERT_TRUE(tsltest::WriteFileBytes(made + "\\Images\\arrowdn.gif", "GIF89a the author's own arrow"));
  ASSERT_TRUE(tsltest::WriteFileBytes(made + "\\notes.txt", "the author's notes"));
  const std::map<std::string, std::string> before = tsltest::FolderContents(made);

  kytfix::Sample sample(63);
  sample.logoName = "the-old-projects-logo.gif";
  kytfix::WriteSampleProject(sample, folder_.file("old"));
  const std::string zep = made + "\\imported.zep";
  EXPECT_EQ(kit::ImportKytProjectInto(kit::Kit(), Kyt().c_str(), zep.c_str(), &project_, &why_), 0);
  EXPECT_NE(why_.find("PIC00000031"), std::string::npos) << why_;
  EXPECT_NE(why_.find("too long"), std::string::npos) << why_;
  EXPECT_EQ(project_, nullptr);
  EXPECT_EQ(tsltest::FolderContents(made), before);
  EXPECT_TRUE(tsltest::ListFolder(folder_.file("open")).empty());
}

// An import whose new project cannot be written at the end is undone like
// any that stops: without the project file nothing would name its copies.
// The folder tree is as it was, whatever held the project's name, and the
// reason names the project file and why it could not be written.
TEST_F(KytImportSafety, AProjectThatCannotBeSavedTakesBackTheWholeImport) {
  const struct {
    const char* what;
    bool (*hold)(const std::string& zep);
  } cases[] = {
      {"a folder of the project's name",
       [](const std::string& zep) {
         return CreateDirectoryA(zep.c_str(), nullptr) && tsltest::WriteFileBytes(zep + "\\notes.txt", "the author's");
       }},
      {"a read-only file of the project's name",
       [](const std::string& zep) {
         return tsltest::WriteFileBytes(zep, "the author's own project") &&
                SetFileAttributesA(zep.c_str(), FILE_ATTRIBUTE_READONLY);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string zep = Zep();
    SetFileAttributesA(zep.c_str(), FILE_ATTRIBUTE_NORMAL);
    tsltest::RemoveTree(folder_.file("new"));
    ASSERT_TRUE(CreateDirectoryA(folder_.file("new").c_str(), nullptr));
    ASSERT_TRUE(c.hold(zep));
    kytfix::Sample sample(63);
    kytfix::WriteSampleProject(sample, folder_.file("old"));
    const std::map<std::string, std::string> before = tsltest::FolderContents(folder_.path());
    kit::FreeProject(kit::Kit(), &project_);
    why_.clear();
    EXPECT_EQ(kit::ImportKytProjectAs(kit::Kit(), Kyt().c_str(), zep.c_str(), &project_, &why_), 0);
    EXPECT_EQ(project_, nullptr);
    EXPECT_EQ(tsltest::FolderContents(folder_.path()), before);
    const std::string named = "\"" + zep + "\": ";
    const size_t at = why_.find(named);
    ASSERT_NE(at, std::string::npos) << why_;
    EXPECT_GT(why_.size(), at + named.size() + 3) << "the reason follows the file: " << why_;
  }
  SetFileAttributesA(Zep().c_str(), FILE_ATTRIBUTE_NORMAL);
}

}  // namespace
