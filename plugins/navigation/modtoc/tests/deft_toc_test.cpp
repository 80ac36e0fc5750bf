// The DeftTOC contents system written from a small build: every file of
// the toc folder against golden files, and the behaviour that matters in
// them (the frame set's own paths, the array's escaping, the script-free
// pages' books, the letter groups).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/tests/support/taken_name.h"
#include "common/tests/support/test_support.h"
#include "common/text/small_html_tag_reader.h"
#include "modtoc_double.h"
#include "plugins/navigation/modtoc/deft_toc.h"
#include "plugins/navigation/modtoc/modtoc_records.h"

namespace {

using modtoctest::BuildDouble;

int TSL_API CopyNothing(BuildContext*, const char*, const char*) { return 1; }

// The build's tag value slots over a real tag (reading cuts to the buffer).
int TSL_API GetValue(RecordNode* tag, const char* name, char* out, int size) {
  return GetTagAttribute(tag, name, out, size);
}
void TSL_API SetValue(RecordNode* tag, const char* name, const char* value) { AddTagAttribute(tag, name, value); }

// The watermark's rule goes into the toc folder: a url of the output
// climbs out of it, any other stays. One longer than the buffer it is read
// into may have been cut there and is left as it is, never cut.
TEST(LinkBackgroundFromTocFolder, AUrlOfTheOutputClimbsOutOfTheTocFolder) {
  // Cut to the buffer's 535 characters, it would end at a ")" too.
  const std::string longUrl = "url(" + std::string(530, 'a') + ")x)";
  const struct {
    std::string value;
    std::string linked;
  } cases[] = {
      {"url(pic.gif)", "url(../pic.gif)"},
      {"url(./Images/pic.gif)", "url(../Images/pic.gif)"},
      {"url(http://example.com/pic.gif)", "url(http://example.com/pic.gif)"},
      {"url(/pic.gif)", "url(/pic.gif)"},
      {longUrl, longUrl},
  };
  BuildContext context{};
  context.services.GetTagValue = GetValue;
  context.services.SetTagValue = SetValue;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.substr(0, 40));
    RecordNode* rule = NewTagRecord("body");
    ASSERT_NE(rule, nullptr);
    ASSERT_EQ(AddTagAttribute(rule, "background-image", c.value.c_str()), 1);
    modtoc::LinkBackgroundFromTocFolder(&context, rule);
    std::string value(c.value.size() + 16, '\0');
    ASSERT_EQ(GetTagAttribute(rule, "background-image", value.data(), static_cast<int>(value.size())), 1);
    EXPECT_EQ(value.c_str(), c.linked);
    DeleteAllFromLinkedList(&rule);
  }
}

struct DeftTocFixture : ::testing::Test {
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  RecordNode* frame = nullptr;
  RecordNode* intro = nullptr;
  RecordNode* guide = nullptr;
  RecordNode* install = nullptr;
  RecordNode* quoted = nullptr;

  void SetUp() override {
    build.InitProcs();
    frame = build.Frame("TslContentsFrame");
    TocDeftTOCProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
    intro = build.Topic("Introduction", "Introduction.htm");
    guide = build.Topic("User's guide", "Guide.htm");
    install = build.Topic("Installing", "Installing.htm", guide, 2);
    RecordNode* options = build.Topic("Options & <settings>", "sub\\Options.htm", install, 3);
    quoted = build.Topic("Say \"hi\" \\ then | go", "Quoted.htm", guide, 2);
    build.Link("Home page", "http://example.com/a|b?x='1'");
    build.Keyword("apples", {intro});
    build.Keyword("Avocado", {guide, install});
    build.Keyword("banana", {options}, "see also fruit");
    build.Keyword("cherry", {});
    build.Word("\xC3\xA9lan", {intro, guide});
    build.Word("elan", {quoted});
    build.Word("install", {install, options, quoted});
  }

  std::string Toc(const char* name) { return tsltest::ReadFileBytes(build.folder + "toc\\" + name); }
};

TEST_F(DeftTocFixture, WritesTheWholeSystemIntoTheTocFolder) {
  // The installed runtime is checked on its own below.
  build.context->services.CopyDirectoryToOutput = CopyNothing;
  char page[MAX_PATH] = "";
  EXPECT_EQ(TocDeftTOCProc(0, EXTM_FINISH, reinterpret_cast<WPARAM>(page),
                           reinterpret_cast<LPARAM>(build.context)),
            1);
  EXPECT_STREQ(page, "toc\\TslFrameSet.htm");
  modtoctest::ExpectMatchesGolden(build.folder + "toc", "deft_toc_full");
}

TEST_F(DeftTocFixture, TheInstalledRuntimeComesAlong) {
  EXPECT_EQ(TocDeftTOCProc(0, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build.context)), 1);
  for (const char* name : {"DeftTOC.js", "page.gif", "book.gif", "bookopn.gif", "web.gif"}) {
    EXPECT_TRUE(tsltest::FileExists(build.folder + "toc\\" + name)) << name;
  }
}

TEST_F(DeftTocFixture, TheFrameSetLoadsItsPagesFromItsOwnFolder) {
  char page[MAX_PATH] = "";
  TocDeftTOCProc(0, EXTM_FINISH, reinterpret_cast<WPARAM>(page), reinterpret_cast<LPARAM>(build.context));
  const std::string frameSet = Toc("TslFrameSet.htm");
  EXPECT_NE(frameSet.find("<frame src=\"TslToolbar.htm\""), std::string::npos);
  EXPECT_NE(frameSet.find("src=\"TslContents.htm\""), std::string::npos);
  EXPECT_EQ(frameSet.find("toc/"), std::string::npos);
}

TEST_F(DeftTocFixture, TheArrayEscapesTitlesAndTargetsForTheScriptString) {
  TocDeftTOCProc(0, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build.context));
  const std::string script = Toc("contents.js");
  EXPECT_NE(script.find("aTslToc[1]=\"1|Guide|User\\'s guide\";"), std::string::npos) << script;
  EXPECT_NE(script.find("aTslToc[4]=\"2|Quoted|Say \\\"hi\\\" \\\\ then | go\";"), std::string::npos)
      << script;
  // "|" separates the fields: inside a target it is URL-escaped.
  EXPECT_NE(script.find("aTslToc[5]=\"1|http://example.com/a%7Cb?x=\\'1\\'|Home page\";"),
            std::string::npos)
      << script;
}

TEST_F(DeftTocFixture, WithoutTheToolbarOnlyTheContentsPagesAreWritten) {
  RecordData<SenseOptionsData>(modtoc::FindPropertyOf(frame, REC_SENSE_OPTIONS))->attrib = 0;
  char page[MAX_PATH] = "";
  TocDeftTOCProc(0, EXTM_FINISH, reinterpret_cast<WPARAM>(page), reinterpret_cast<LPARAM>(build.context));
  EXPECT_STREQ(page, "toc\\TslContents.htm");
  for (const char* name : {"TslFrameSet.htm", "TslToolbar.htm", "TslFindFrameSet.htm", "index00001.htm"}) {
    EXPECT_FALSE(tsltest::FileExists(build.folder + "toc\\" + name)) << name;
  }
  for (const char* name : {"TslContents.htm", "TslToc00001.htm", "contents.js", "DeftTOC.css"}) {
    EXPECT_TRUE(tsltest::FileExists(build.folder + "toc\\" + name)) << name;
  }
}

TEST_F(DeftTocFixture, EachBookHasAPageShowingItOpen) {
  TocDeftTOCProc(0, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build.context));
  // Page 1 has no book open; the guide (book 2) links to its own page.
  const std::string first = Toc("TslToc00001.htm");
  EXPECT_NE(first.find("<a name=\"Item2\" href=\"TslToc00002.htm#Item2\"><img src=\"book.gif\""),
            std::string::npos)
      << first;
  EXPECT_EQ(first.find("Installing"), std::string::npos);
  // On its own page the guide is open and links back to page 1.
  const std::string guidePage = Toc("TslToc00002.htm");
  EXPECT_NE(guidePage.find("<a name=\"Item2\" href=\"TslToc00001.htm#Item2\"><img src=\"bookopn.gif\""),
            std::string::npos)
      << guidePage;
  EXPECT_NE(guidePage.find("<a href=\"../Installing.htm\" target=\"TslTopic\">Installing</a>"),
            std::string::npos);
  // The book inside it has a page too, with both open.
  const std::string installPage = Toc("TslToc00003.htm");
  EXPECT_NE(installPage.find("Options &#38; &#60;settings&#62;"), std::string::npos) << installPage;
  EXPECT_NE(installPage.find("href=\"../sub/Options.htm\""), std::string::npos);
}

TEST_F(DeftTocFixture, LettersGroupTermsOfEitherCaseAndAccents) {
  TocDeftTOCProc(0, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build.context));
  // apples and Avocado share the A group; banana is a cross-reference and
  // cherry has no topic: neither is listed.
  const std::string a = Toc("index00001.htm");
  EXPECT_NE(a.find(">apples</a>"), std::string::npos);
  EXPECT_NE(a.find(">Avocado</a>"), std::string::npos);
  EXPECT_FALSE(tsltest::FileExists(build.folder + "toc\\index00002.htm"));
  EXPECT_EQ(Toc("TslIndexFrameSet.htm").find("toc/"), std::string::npos);
  const std::string avocado = Toc("indexFound00002.htm");
  EXPECT_NE(avocado.find("User's guide"), std::string::npos);
  // The words "\xC3\xA9lan" and "elan" are both under E, "install" under I.
  const std::string e = Toc("find00001.htm");
  EXPECT_NE(e.find(">\xC3\xA9lan</a>"), std::string::npos) << e;
  EXPECT_NE(e.find(">elan</a>"), std::string::npos);
  const std::string install = Toc("findFound00003.htm");
  for (const char* title : {"Installing", "Options", "Say"}) {
    EXPECT_NE(install.find(title), std::string::npos) << title;
  }
}

// A DeftTOC build of one topic, whose page holds the word "install".
struct DeftTocOneTopic : ::testing::Test {
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  RecordNode* intro = nullptr;

  void SetUp() override {
    build.InitProcs();
    RecordNode* frame = build.Frame("TslContentsFrame");
    TocDeftTOCProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
    intro = build.Topic("Introduction", "Introduction.htm");
    build.Word("install", {intro});
  }
};

// Keywords that begin with punctuation are sorted and grouped by their
// first letter, as a reader looks them up: "-outfmt" under O beside
// "output", "(none)" under N, whatever order the build's list has them in.
TEST_F(DeftTocOneTopic, KeywordsAreSortedAndGroupedPassingLeadingPunctuationOver) {
  for (const char* keyword : {"\"zebra\"", "-outfmt", "(none)", "apple", "output"}) build.Keyword(keyword, {intro});
  EXPECT_EQ(TocDeftTOCProc(0, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build.context)), 1);
  const struct {
    const char* page;
    std::vector<const char*> terms;  // in this order
  } groups[] = {{"index00001.htm", {">apple<"}},
                {"index00002.htm", {">(none)<"}},
                {"index00003.htm", {">-outfmt<", ">output<"}},
                {"index00004.htm", {">&#34;zebra&#34;<"}}};
  for (const auto& group : groups) {
    const std::string page = tsltest::ReadFileBytes(build.folder + "toc\\" + group.page);
    size_t at = 0;
    for (const char* term : group.terms) {
      at = page.find(term, at);
      EXPECT_NE(at, std::string::npos) << group.page << " " << term << "\n"
                                       << page;
    }
  }
  EXPECT_FALSE(tsltest::FileExists(build.folder + "toc\\index00005.htm"));
}

// A help without index entries still has its Index tab: the tab says so
// instead of showing an empty pane.
TEST_F(DeftTocOneTopic, TheIndexTabSaysTheHelpHasNoIndexEntries) {
  // A term no topic lists is no entry either.
  build.Keyword("cherry", {});
  EXPECT_EQ(TocDeftTOCProc(0, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build.context)), 1);
  const std::string index = tsltest::ReadFileBytes(build.folder + "toc\\index00001.htm");
  EXPECT_NE(index.find("<p class=\"term\">This help has no index entries</p>"), std::string::npos) << index;
  EXPECT_EQ(tsltest::ReadFileBytes(build.folder + "toc\\find00001.htm").find("no index entries"), std::string::npos);
}

// Each letter button says its letter (alt text and title), so that look-
// alike letters of other scripts, drawn alike, can be told apart.
TEST_F(DeftTocFixture, EachLetterButtonSaysItsLetter) {
  TocDeftTOCProc(0, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build.context));
  const std::string find = Toc("findToolbar.htm");
  for (const char* letter : {"E", "I"})
    EXPECT_NE(find.find("alt=\"" + std::string(letter) + "\" title=\"" + letter + "\""), std::string::npos)
        << letter << "\n"
        << find;
  EXPECT_NE(Toc("indexToolbar.htm").find("alt=\"A\" title=\"A\""), std::string::npos);
}

TEST_F(DeftTocFixture, ButtonPicturesOfOtherTextsNeverShareAFile) {
  auto* options = RecordData<SenseOptionsData>(modtoc::FindPropertyOf(frame, REC_SENSE_OPTIONS));
  snprintf(options->find, sizeof options->find, "a/b");
  snprintf(options->index, sizeof options->index, "a?b");
  TocDeftTOCProc(0, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build.context));
  const auto files = modtoctest::ReadTree(build.folder + "toc");
  int pictures = 0;
  for (const auto& [name, bytes] : files) {
    if (name.rfind("btn", 0) == 0) {
      ++pictures;
      EXPECT_EQ(name.find_first_of("/?\\:*\"<>|"), std::string::npos) << name;
      EXPECT_EQ(bytes.substr(0, 6), "GIF89a") << name;
    }
  }
  EXPECT_EQ(pictures, 3);
}

// A button picture that cannot be written (its name taken: a folder, a
// file marked read-only) leaves the page showing a broken image: the build
// names the picture and the reason, and what holds the name stays. Toolbar
// buttons and letter buttons alike.
TEST_F(DeftTocFixture, AButtonPictureThatCannotBeWrittenIsNamedWithTheReason) {
  for (const tsltest::TakenNameCase& c : tsltest::TakenNameCases()) {
    SCOPED_TRACE(c.name);
    TocDeftTOCProc(0, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build.context));
    std::vector<std::string> pictures;
    for (const auto& [name, bytes] : modtoctest::ReadTree(build.folder + "toc")) {
      if (name.rfind("btn", 0) == 0 || name == "indexButton01.gif" || name == "findButton01.gif")
        pictures.push_back(build.folder + "toc\\" + name);
    }
    ASSERT_EQ(pictures.size(), 5u) << "three toolbar buttons and two letters were not all drawn";
    for (const std::string& path : pictures) {
      ASSERT_TRUE(DeleteFileA(path.c_str())) << path;
      ASSERT_TRUE(tsltest::TakeName(path, c.folder)) << path;
    }
    build.reports.clear();
    TocDeftTOCProc(0, EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build.context));
    for (const std::string& path : pictures) {
      const std::string named = "4: Can't create \"" + path + "\": " + c.reason;
      EXPECT_TRUE(std::find(build.reports.begin(), build.reports.end(), named) != build.reports.end())
          << "not reported: " << named;
      EXPECT_TRUE(tsltest::NameStillTaken(path, c.folder)) << path;
      if (c.folder) {
        ASSERT_TRUE(RemoveDirectoryA(path.c_str())) << path;
      }
    }
  }
}

}  // namespace
