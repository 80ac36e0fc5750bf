// Files a topic refers to are copied into the output once per source and
// once per content; references are rewritten to the copies.
#include "convert/copy/copy_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/page_write_behind.h"
#include "common/imaging/image_files.h"
#include "common/settings/settings.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/image_test_images.h"
#include "common/text/system_error_text.h"
#include "convert/convert_string_ids.h"
#include "convert/link_string_ids.h"
#include "convert/shared/topic_page.h"
#include "convert/tests/link_test_context.h"

namespace {

using linktest::LinkContext;
using tsltest::FileExists;
using tsltest::ReadFileBytes;
using tsltest::WriteFileBytes;

std::vector<std::string> OutputFiles(const BuildContext* context) {
  std::vector<std::string> paths;
  for (const RecordNode* r = context->outputFiles; r; r = r->next)
    paths.push_back(RecordData<OutputFileEntry>(r)->path);
  return paths;
}

int CountCopiedFiles(const BuildContext* context) {
  int count = 0;
  for (const RecordNode* r = context->copiedFiles; r; r = r->next) ++count;
  return count;
}

// Copies the link into the image folder and returns the rewritten link.
std::string CopyPicture(LinkContext& c, const std::string& link, int result = 1) {
  char buffer[kLinkPathBytes];
  lstrcpynA(buffer, link.c_str(), sizeof(buffer));
  EXPECT_EQ(CopyFileToOutput(c.get(), buffer, "Images"), result) << link;
  return buffer;
}

// A 40 by 20 picture of noise among the documents.
void SaveNoisePicture(LinkContext& c, const char* name, int seed) {
  imagetest::OwnedImage image(40, 20, 24);
  imagetest::FillNoise(&image.d, seed);
  ASSERT_EQ(SaveImageByExtension(c.document(name).c_str(), &image.d, -1, 90, nullptr), 1);
}

// The page scripts lie in the program folder: the one an installation
// names, else the folder of the module that builds (here the test program,
// in the build's bin folder), never the current folder. One named too long
// to be held whole is no folder, never the module's own in its place: the
// build says so once, naming the script, and no page links one.
TEST(PageScriptFolder, TheInstalledProgramFolderElseTheBuildingModulesOwn) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  tsltest::TempDir installed;
  const std::string withBackslash = installed.path() + "\\";
  const std::string tooLong = installed.path() + "\\" + std::string(MAX_PATH, 'p');
  const struct {
    const char* what;
    const char* programDir;  // null: not set
    std::string folder;
  } cases[] = {
      {"not installed", nullptr, tsltest::TestProgramFolder()},
      {"installed", installed.path().c_str(), installed.path()},
      {"installed with a trailing backslash", withBackslash.c_str(), installed.path()},
      {"set but empty", "", tsltest::TestProgramFolder()},
      {"set too long to be held whole", tooLong.c_str(), ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    if (test.programDir) {
      ASSERT_EQ(WriteOption(test.programDir, "ProgramDir"), 1);
    }
    LinkContext c;
    EXPECT_EQ(PageScriptFolder(c.get(), c.conversion()), test.folder);
    EXPECT_EQ(PageScriptFolder(c.get(), c.conversion()), test.folder);
    std::vector<converttest::Report> said;
    if (test.folder.empty())
      said.push_back({4, IDS_CONVERT_NO_PROGRAM_SCRIPT, "Tessaline.js",
                      "Can't look for \"Tessaline.js\" in the program folder \"" + tooLong +
                          "\": its path is longer than the 259 characters a path can hold"});
    EXPECT_EQ(c.log().reports(), said);
  }
}

// The folder is a setting read once a build: every page of a build links
// the script from the same folder, also while the build has copied nothing
// yet, when the setting changes during the build.
TEST(PageScriptFolder, IsReadOnceABuildAlsoBeforeAnythingIsCopied) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  tsltest::TempDir first, second;
  ASSERT_EQ(WriteOption(first.path().c_str(), "ProgramDir"), 1);
  LinkContext c;
  ASSERT_EQ(c.get()->copiedFiles, nullptr);
  EXPECT_EQ(PageScriptFolder(c.get(), c.conversion()), first.path());
  ASSERT_EQ(WriteOption(second.path().c_str(), "ProgramDir"), 1);
  EXPECT_EQ(PageScriptFolder(c.get(), c.conversion()), first.path());
  LinkContext next;
  EXPECT_EQ(PageScriptFolder(next.get(), next.conversion()), second.path());
}

// What a build found looking into a picture belongs to that build: a build
// running beside it has still to look, and so has the build's next run,
// which starts with its copied files gone.
TEST(PictureVerdict, WhatABuildFoundIsItsOwnWhileItRuns) {
  LinkContext one;
  LinkContext beside;
  const std::string picture = one.document("broken.gif");
  // Each build has copied a file, so that its table is in use.
  for (LinkContext* build : {&one, &beside}) {
    char name[kLinkPathBytes] = "logo.gif";
    ASSERT_TRUE(PlaceCopiedFile(build->get(), build->conversion(), build->document("logo.gif").c_str(),
                                "Images", name));
  }
  KeepPictureVerdict(one.get(), one.conversion(), picture.c_str(), false);
  const struct {
    const char* what;
    LinkContext* build;
    int verdict;
  } cases[] = {
      {"the build that looked", &one, 0},
      {"a build running beside it", &beside, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    EXPECT_EQ(PictureVerdict(k.build->get(), k.build->conversion(), picture.c_str()), k.verdict);
  }
  one.conversion().ForgetListTables();
  DeleteAllFromLinkedList(&one.get()->copiedFiles);
  char name[kLinkPathBytes] = "logo.gif";
  ASSERT_TRUE(PlaceCopiedFile(one.get(), one.conversion(), one.document("logo.gif").c_str(), "Images", name));
  EXPECT_EQ(PictureVerdict(one.get(), one.conversion(), picture.c_str()), -1);
}

TEST(ComputeFileChecksum, CountAndSignedByteSum) {
  tsltest::TempDir dir;
  struct Case {
    std::string bytes;
    uint32_t checksum;
  };
  const Case cases[] = {
      {"abc", 0x00030126},
      {"\xFF", 0x0001FFFF},
      {"", 1},
      {std::string(65536, 'a'), 1},
      {std::string(65537, 'a'), 0x00010061},
  };
  for (const Case& c : cases) {
    const std::string path = dir.file("f.bin");
    ASSERT_TRUE(WriteFileBytes(path, c.bytes));
    EXPECT_EQ(ComputeFileChecksum(path.c_str()), c.checksum) << c.bytes.size();
  }
  EXPECT_EQ(ComputeFileChecksum(dir.file("missing.bin").c_str()), 1u);
}

TEST(CopyFileToOutput, OnePictureUsedInTenTopicsIsCopiedOnce) {
  LinkContext c;
  WriteFileBytes(c.document("logo.gif"), "GIF89a-logo");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(CopyPicture(c, "logo.gif"), "./Images/logo.gif");
  EXPECT_EQ(ReadFileBytes(c.outputFile("Images\\logo.gif")), "GIF89a-logo");
  EXPECT_EQ(CountCopiedFiles(c.get()), 1);
  EXPECT_EQ(OutputFiles(c.get()), std::vector<std::string>{"./Images/logo.gif"});
  EXPECT_TRUE(c.log().reports().empty());
}

TEST(CopyFileToOutput, NamesFollowSourcesAndContent) {
  LinkContext c;
  CreateDirectoryA(c.document("other").c_str(), nullptr);
  WriteFileBytes(c.document("logo.gif"), "GIF89a first logo");
  WriteFileBytes(c.document("other\\logo.gif"), "GIF89a second logo");
  WriteFileBytes(c.document("copy.gif"), "GIF89a first logo");
  WriteFileBytes(c.document("LOGO2.gif"), "GIF89a third");

  EXPECT_EQ(CopyPicture(c, "logo.gif"), "./Images/logo.gif");
  EXPECT_EQ(CopyPicture(c, "other/logo.gif"), "./Images/logo_2.gif");
  // The same bytes under another name are placed once, under the first.
  EXPECT_EQ(CopyPicture(c, "copy.gif"), "./Images/logo.gif");
  EXPECT_EQ(CopyPicture(c, "LOGO2.gif"), "./Images/LOGO2.gif");
  // A third logo.gif is kept apart from both names taken.
  CreateDirectoryA(c.document("third").c_str(), nullptr);
  WriteFileBytes(c.document("third\\logo.gif"), "GIF89a another logo");
  EXPECT_EQ(CopyPicture(c, "third\\logo.gif"), "./Images/logo_3.gif");

  EXPECT_EQ(ReadFileBytes(c.outputFile("Images\\logo.gif")), "GIF89a first logo");
  EXPECT_EQ(ReadFileBytes(c.outputFile("Images\\logo_2.gif")), "GIF89a second logo");
  EXPECT_EQ(ReadFileBytes(c.outputFile("Images\\logo_3.gif")), "GIF89a another logo");
  EXPECT_FALSE(FileExists(c.outputFile("Images\\copy.gif")));
  EXPECT_EQ(OutputFiles(c.get()),
            (std::vector<std::string>{"./Images/logo.gif", "./Images/logo_2.gif",
                                      "./Images/LOGO2.gif", "./Images/logo_3.gif"}));
}

TEST(CopyFileToOutput, EqualChecksumsOfDifferentBytesAreTwoFiles) {
  LinkContext c;
  // Same length, same byte sum: the checksum cannot tell them apart.
  WriteFileBytes(c.document("up.gif"), "GIF89a ab");
  WriteFileBytes(c.document("down.gif"), "GIF89a ba");
  ASSERT_EQ(ComputeFileChecksum(c.document("up.gif").c_str()),
            ComputeFileChecksum(c.document("down.gif").c_str()));
  EXPECT_EQ(CopyPicture(c, "up.gif"), "./Images/up.gif");
  EXPECT_EQ(CopyPicture(c, "down.gif"), "./Images/down.gif");
  EXPECT_EQ(ReadFileBytes(c.outputFile("Images\\down.gif")), "GIF89a ba");
}

TEST(CopyFileToOutput, SubfoldersAndTheOutputList) {
  LinkContext c;
  WriteFileBytes(c.document("tune.wav"), "RIFF");
  WriteFileBytes(c.document("setup.exe"), "MZ");
  WriteFileBytes(c.document("notes.txt"), "notes");
  char link[kLinkPathBytes] = "tune.wav";
  EXPECT_EQ(CopyFileToOutput(c.get(), link, kMultimediaFolder), 1);
  EXPECT_STREQ(link, "./Multimedia/tune.wav");
  lstrcpyA(link, "setup.exe");
  EXPECT_EQ(CopyFileToOutput(c.get(), link, kExecuteFolder), 1);
  EXPECT_STREQ(link, "./Execute/setup.exe");
  lstrcpyA(link, "notes.txt");
  EXPECT_EQ(CopyFileToOutput(c.get(), link, nullptr), 1);
  EXPECT_STREQ(link, "notes.txt");
  EXPECT_EQ(ReadFileBytes(c.outputFile("Execute\\setup.exe")), "MZ");
  EXPECT_EQ(ReadFileBytes(c.outputFile("notes.txt")), "notes");
  // Files for download or execution are not listed as output files.
  EXPECT_EQ(OutputFiles(c.get()), (std::vector<std::string>{"./Multimedia/tune.wav", "notes.txt"}));
}

// A published page never points at the build machine's disk: a missing
// file keeps the reference the document wrote where that is relative, and
// loses one that names a place on this computer; the author is told once
// per file which page names it.
TEST(CopyFileToOutput, MissingSourceKeepsTheDocumentsReferenceAndIsReportedOnce) {
  LinkContext c;
  struct Case {
    const char* link;
    UINT reported;     // 0: nothing said
    const char* kept;  // what the page keeps
  };
  const Case cases[] = {
      {"gone%20away.gif", IDS_LINK_FILE_MISSING, "gone%20away.gif"},
      {"chapter_files/image002.gif", IDS_LINK_FILE_MISSING, "chapter_files/image002.gif"},
      {"gone%20away.gif", 0, "gone%20away.gif"},  // the same file again: said once
      {"file:///C|/nowhere/manual.pdf", IDS_LINK_MISSING_DROPPED, ""},
      {"file:///C:/nowhere/manual.pdf", 0, ""},  // the same file: said once
      {"\\\\server\\share\\manual.pdf", IDS_LINK_MISSING_DROPPED, ""},
      {"http://example.com/logo.gif", 0, "http://example.com/logo.gif"},
      {"mailto:help@example.com", 0, "mailto:help@example.com"},
      {"#top", 0, "#top"},
  };
  size_t expected = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.link);
    EXPECT_EQ(CopyPicture(c, k.link, 0), k.kept);
    if (k.reported) {
      ASSERT_EQ(c.log().reports().size(), ++expected);
      EXPECT_EQ(c.log().reports().back(), (converttest::Report{3, k.reported, k.link, "chapter.htm"}));
    }
    EXPECT_EQ(c.log().reports().size(), expected);
  }
  EXPECT_EQ(c.get()->outputFiles, nullptr);
  // A file that appears later in the build is still copied.
  WriteFileBytes(c.document("gone away.gif"), "GIF89a late");
  EXPECT_EQ(CopyPicture(c, "gone%20away.gif"), "./Images/gone away.gif");
}

// A copy that fails is a warning with the system's reason, in kit builds
// as in others, and the link keeps the document's reference, never the
// source's path on this computer; a file of the output marked read-only
// keeps its bytes.
TEST(CopyFileToOutput, AFailedCopyIsAWarningWithItsReasonAndTheLinkKeepsTheReference) {
  const struct {
    const char* name;
    bool kitBuild;
    bool readOnly;  // else a folder stands where the copy should go
  } cases[] = {
      {"a folder in the way", false, false},
      {"a folder in the way, kit build", true, false},
      {"a read-only copy", false, true},
      {"a read-only copy, kit build", true, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    LinkContext c;
    RecordNode kitProject{};
    if (k.kitBuild) c.get()->kitProject = &kitProject;
    WriteFileBytes(c.document("logo.gif"), "GIF89a logo");
    const std::string target = c.outputFile("Images\\logo.gif");
    ASSERT_TRUE(CreateDirectoryA(c.outputFile("Images").c_str(), nullptr));
    std::string reason;
    if (k.readOnly) {
      ASSERT_TRUE(WriteFileBytes(target, "an earlier logo"));
      ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
      reason = tsl::kFileReadOnlyText;
    } else {
      ASSERT_TRUE(CreateDirectoryA(target.c_str(), nullptr));
      // The system's own words for a file put over a folder.
      const std::string probe = c.document("probe.gif");
      ASSERT_TRUE(WriteFileBytes(probe, "probe"));
      ASSERT_FALSE(MoveFileExA(probe.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING));
      reason = tsl::SystemErrorText(GetLastError());
    }
    ASSERT_FALSE(reason.empty());
    EXPECT_EQ(CopyPicture(c, "logo.gif", 0), "logo.gif");
    EXPECT_EQ(c.log().reports(),
              (std::vector<converttest::Report>{
                  {3, IDS_LINK_CANT_COPY, c.document("logo.gif"), target, reason}}));
    if (k.readOnly) {
      EXPECT_EQ(ReadFileBytes(target), "an earlier logo");
      ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL));
    }
    c.get()->kitProject = nullptr;
  }
}

// While a build walks its documents, a copy goes to the build's writers:
// the page links the copy at once, and a copy that fails is told when the
// build collects its writers' work, with the source, the target and the
// reason, as a copy made at once is told; the build goes on.
TEST(CopyFileToOutput, ACopyHandedToTheWritersIsToldWithItsPathWhenCollected) {
  LinkContext c;
  tsl::PageWriteBehind writer;
  c.conversion().pageWriter = &writer;
  c.conversion().walk.nesting = 1;
  WriteFileBytes(c.document("logo.gif"), "GIF89a logo");
  WriteFileBytes(c.document("fine.gif"), "GIF89a fine");
  const std::string target = c.outputFile("Images\\logo.gif");
  ASSERT_TRUE(CreateDirectoryA(c.outputFile("Images").c_str(), nullptr));
  ASSERT_TRUE(WriteFileBytes(target, "an earlier logo"));
  ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(CopyPicture(c, "logo.gif"), "./Images/logo.gif");
  EXPECT_EQ(CopyPicture(c, "fine.gif"), "./Images/fine.gif");
  EXPECT_TRUE(CollectWrittenPages(&writer, false));
  EXPECT_EQ(c.log().reports(), (std::vector<converttest::Report>{
                                   {3, IDS_LINK_CANT_COPY, c.document("logo.gif"), target, tsl::kFileReadOnlyText}}));
  EXPECT_EQ(ReadFileBytes(target), "an earlier logo");
  EXPECT_EQ(ReadFileBytes(c.outputFile("Images\\fine.gif")), "GIF89a fine");
  ASSERT_TRUE(SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL));
  c.conversion().walk.nesting = 0;
  c.conversion().pageWriter = nullptr;
}

TEST(CopyFileToOutput, NothingIsPlacedOutsideTheOutputFolder) {
  LinkContext c;
  WriteFileBytes(c.document("logo.gif"), "logo");
  const char* subfolders[] = {"..", "..\\..\\x", "Images\\..\\..", "C:\\Windows", "\\root", "a:b"};
  for (const char* subfolder : subfolders) {
    SCOPED_TRACE(subfolder);
    char link[kLinkPathBytes] = "logo.gif";
    EXPECT_EQ(CopyFileToOutput(c.get(), link, subfolder), 0);
  }
  EXPECT_EQ(c.get()->copiedFiles, nullptr);
  EXPECT_FALSE(FileExists(c.document("..\\logo.gif")));
  EXPECT_EQ(c.log().reports().size(), std::size(subfolders));
  EXPECT_EQ(c.log().reports().front().id, static_cast<UINT>(IDS_LINK_NAME_OUTSIDE));
}

TEST(CopyScaledFileToOutput, TheCopyHasTheSizeThePageShows) {
  LinkContext c;
  SaveNoisePicture(c, "wide.bmp", 7);
  char link[kLinkPathBytes] = "wide.bmp";
  EXPECT_EQ(CopyScaledFileToOutput(c.get(), c.conversion(), link, "Images", 50, 25), 1);
  EXPECT_STREQ(link, "./Images/wide.bmp");
  int width = 0, height = 0, bits = 0;
  ASSERT_EQ(GetImageFileInfo(c.outputFile("Images\\wide.bmp").c_str(), &width, &height, &bits), 1);
  EXPECT_EQ(width, 20);
  EXPECT_EQ(height, 5);
}

// A picture that cannot be rescaled keeps its copy whole at its own size,
// and the author is told which one; one that can is rescaled silently.
TEST(CopyScaledFileToOutput, APictureThatCannotBeRescaledIsCopiedWholeAndWarned) {
  LinkContext c;
  SaveNoisePicture(c, "sound.bmp", 3);
  ASSERT_TRUE(WriteFileBytes(c.document("damaged.gif"), "GIF89a and then nothing"));
  const struct {
    const char* name;
    bool warned;
  } cases[] = {{"sound.bmp", false}, {"damaged.gif", true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    char link[kLinkPathBytes];
    lstrcpyA(link, k.name);
    EXPECT_EQ(CopyScaledFileToOutput(c.get(), c.conversion(), link, "Images", 50, 50), 1);
    EXPECT_EQ(std::string(link), std::string("./Images/") + k.name);
    const std::string target = c.outputFile(std::string("Images\\") + k.name);
    if (k.warned) {
      EXPECT_EQ(ReadFileBytes(target), ReadFileBytes(c.document(k.name)));
      EXPECT_EQ(c.log().reports(), (std::vector<converttest::Report>{
                                       {3, IDS_LINK_CANT_RESCALE, target, c.document(k.name)}}));
    } else {
      int width = 0, height = 0, bits = 0;
      ASSERT_EQ(GetImageFileInfo(target.c_str(), &width, &height, &bits), 1);
      EXPECT_EQ(width, 20);
      EXPECT_TRUE(c.log().reports().empty());
    }
  }
}

// A relative link whose full path from its document's folder would not
// fit names no file: it is reported, the page keeps it as written, and
// a file of that name in the process's current folder is not copied.
TEST(CopyFileToOutput, ALinkTooLongFromItsDocumentIsReportedAndNotTakenFromTheCurrentFolder) {
  LinkContext c;
  const std::string deeper = c.document("a deeper folder");
  ASSERT_TRUE(CreateDirectoryA(deeper.c_str(), nullptr));
  lstrcpyA(RecordData<TocItemData>(c.get()->currentTocItem)->src, (deeper + "\\chapter.htm").c_str());
  // As long as fits from the documents' folder, too long from the deeper one.
  const std::string name = std::string(MAX_PATH - 1 - c.document("").size() - 4, 'n') + ".gif";
  ASSERT_TRUE(WriteFileBytes(c.document(name), "a picture of the current folder"));
  char before[MAX_PATH] = "";
  ASSERT_NE(GetCurrentDirectoryA(sizeof before, before), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA(c.document("").c_str()));
  const std::string link = CopyPicture(c, name, 0);
  SetCurrentDirectoryA(before);
  EXPECT_EQ(link, name);
  EXPECT_FALSE(FileExists(c.outputFile("Images\\" + name)));
  EXPECT_EQ(c.log().reports(),
            (std::vector<converttest::Report>{{3, IDS_LINK_PATH_TOO_LONG, name, "chapter.htm"}}));
  // Said once for the document, however often its pages use the link.
  EXPECT_EQ(CopyPicture(c, name, 0), name);
  EXPECT_EQ(c.log().reports().size(), 1u);
}

TEST(CopyScaledFileToOutput, OnePictureAtTwoSizesIsTwoCopies) {
  LinkContext c;
  SaveNoisePicture(c, "p.bmp", 9);
  struct Use {
    int widthPercent;
    const char* link;
    int width;
  };
  const Use uses[] = {
      {50, "./Images/p.bmp", 20}, {100, "./Images/p_2.bmp", 40}, {50, "./Images/p.bmp", 20}, {100, "./Images/p_2.bmp", 40}};
  for (const Use& use : uses) {
    char link[kLinkPathBytes] = "p.bmp";
    EXPECT_EQ(CopyScaledFileToOutput(c.get(), c.conversion(), link, "Images", use.widthPercent, 100), 1);
    EXPECT_STREQ(link, use.link);
    int width = 0, height = 0, bits = 0;
    ASSERT_EQ(GetImageFileInfo(c.outputFile(link + 2).c_str(), &width, &height, &bits), 1);
    EXPECT_EQ(width, use.width);
  }
}

// What a build that follows an earlier one into the same output folder
// finds there: the earlier build's copies under the names it chose. The
// second build starts with empty lists, as every build does.
void StartAnotherBuild(LinkContext& c) {
  DeleteAllFromLinkedList(&c.get()->copiedFiles);
  DeleteAllFromLinkedList(&c.get()->outputFiles);
}

// Sets a file's last-write time hours after (or before) now.
void SetFileHours(const std::string& path, int hours) {
  HANDLE file = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
  time.QuadPart += static_cast<int64_t>(hours) * 36000000000LL;
  const FILETIME stamp{time.LowPart, time.HighPart};
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &stamp));
  CloseHandle(file);
}

TEST(CopyFileToOutput, AnotherBuildInTheSameFolderPlacesItsOwnPictures) {
  LinkContext c;
  // Two pictures of one name; the one used first is the newer file.
  CreateDirectoryA(c.document("a").c_str(), nullptr);
  CreateDirectoryA(c.document("b").c_str(), nullptr);
  WriteFileBytes(c.document("a\\logo.gif"), "GIF89a logo of a");
  WriteFileBytes(c.document("b\\logo.gif"), "GIF89a logo of b");
  SetFileHours(c.document("a\\logo.gif"), 0);
  SetFileHours(c.document("b\\logo.gif"), -1);
  EXPECT_EQ(CopyPicture(c, "a/logo.gif"), "./Images/logo.gif");
  EXPECT_EQ(CopyPicture(c, "b/logo.gif"), "./Images/logo_2.gif");

  // The documents now use them the other way round.
  StartAnotherBuild(c);
  EXPECT_EQ(CopyPicture(c, "b/logo.gif"), "./Images/logo.gif");
  EXPECT_EQ(CopyPicture(c, "a/logo.gif"), "./Images/logo_2.gif");
  EXPECT_EQ(ReadFileBytes(c.outputFile("Images\\logo.gif")), "GIF89a logo of b");
  EXPECT_EQ(ReadFileBytes(c.outputFile("Images\\logo_2.gif")), "GIF89a logo of a");
}

TEST(CopyScaledFileToOutput, AnotherBuildAtAnotherSizeMakesANewCopy) {
  LinkContext c;
  SaveNoisePicture(c, "p.bmp", 5);
  struct Build {
    int widthPercent;
    int width;
  };
  // Each build shows the picture at one size; the copy follows it.
  for (const Build& build : {Build{50, 20}, Build{100, 40}, Build{100, 40}, Build{25, 10}}) {
    StartAnotherBuild(c);
    char link[kLinkPathBytes] = "p.bmp";
    EXPECT_EQ(CopyScaledFileToOutput(c.get(), c.conversion(), link, "Images", build.widthPercent, 100), 1);
    EXPECT_STREQ(link, "./Images/p.bmp");
    int width = 0, height = 0, bits = 0;
    ASSERT_EQ(GetImageFileInfo(c.outputFile("Images\\p.bmp").c_str(), &width, &height, &bits), 1);
    EXPECT_EQ(width, build.width) << build.widthPercent << "%";
  }
}

TEST(ResolveFilePath, LinksBecomeFullPaths) {
  LinkContext c;
  struct Case {
    const char* link;
    std::string resolved;
    int relativeToOutput;
    int changed;
  };
  const Case cases[] = {
      {"file:///C|/docs/a.pdf", "C:/docs/a.pdf", 0, 1},
      {"FILE:///D|/x.gif", "D:/x.gif", 0, 1},
      {"my%20pic.gif", c.document("my pic.gif"), 0, 1},
      {"pics/a.gif", c.document("pics\\a.gif"), 0, 1},
      {"a.gif", c.outputFile("a.gif"), 1, 1},
      {"\\\\server\\share\\a.gif", "\\\\server\\share\\a.gif", 0, 0},
      {"//server/a.gif", "//server/a.gif", 0, 0},
      {"http://example.com/a.gif", "http://example.com/a.gif", 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.link);
    char link[kLinkPathBytes];
    lstrcpyA(link, k.link);
    EXPECT_EQ(ResolveFilePath(c.get(), c.conversion(), link, k.relativeToOutput), k.changed);
    EXPECT_EQ(std::string(link), k.resolved);
  }
}

TEST(ReduceToFileName, AbsoluteLinksStay) {
  struct Case {
    const char* link;
    const char* reduced;
  };
  const Case cases[] = {
      {"../popups/note.htm", "note.htm"},
      {"sub\\dir\\page.htm", "page.htm"},
      {"page.htm", "page.htm"},
      {"http://example.com/a.htm", "http://example.com/a.htm"},
      {"\\\\server\\a.htm", "\\\\server\\a.htm"},
  };
  for (const Case& k : cases) {
    char link[kLinkPathBytes];
    lstrcpyA(link, k.link);
    ReduceToFileName(link);
    EXPECT_STREQ(link, k.reduced) << k.link;
  }
}

TEST(AddToOutputFileList, EachPathOnceWithoutRegardToCase) {
  LinkContext c;
  AddToOutputFileList(c.get(), "./Images/A.gif");
  AddToOutputFileList(c.get(), "./images/a.GIF");
  AddToOutputFileList(c.get(), "topic.htm");
  AddToOutputFileList(c.get(), "");
  EXPECT_EQ(OutputFiles(c.get()), (std::vector<std::string>{"./Images/A.gif", "topic.htm"}));
}

}  // namespace
