// The project folder helpers on a scratch tree: paths take the spelling
// stored on disk whatever case they were typed in, and still name the file
// they named where a part cannot be looked up; files are copied into a project's folders
// without replacing one already there (a file of the name with other
// bytes stays, and the copy takes a free name), and a picture is copied
// into the images folder only when the author says yes. Also the filter and path
// splitting texts the file dialogs take.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "winlib/project_folder.h"
#include "winlib/tests/test_strings.h"
#include "common/settings/settings.h"
#include "common/tests/support/message_box_script.h"
#include "common/tests/support/test_support.h"

namespace {

std::string Normalized(std::string path, size_t bytes = MAX_PATH) {
  std::vector<char> buffer(bytes);
  lstrcpynA(buffer.data(), path.c_str(), static_cast<int>(buffer.size()));
  const size_t length = NormalizePathCase(buffer.data(), buffer.size());
  EXPECT_EQ(length, strlen(buffer.data()));
  return buffer.data();
}

std::string Lower(std::string text) {
  CharLowerA(text.data());
  return text;
}

TEST(NormalizePathCase, GivesEachPartTheSpellingOnDisk) {
  const std::string scratch = tsltest::ArtifactPath("normalize_path_case");
  ASSERT_TRUE(DeleteDirectory(scratch.c_str())) << scratch;
  ASSERT_TRUE(CreateDirectoryA(scratch.c_str(), nullptr));
  const std::string root = Normalized(scratch);
  ASSERT_TRUE(CreateDirectoryA((root + "\\Mixed Case").c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((root + "\\Mixed Case\\SUB").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(root + "\\Mixed Case\\SUB\\Read Me.TXT", "x"));

  const struct {
    std::string typed;
    std::string expected;
  } cases[] = {
      {Lower(root) + "\\mixed case\\sub\\read me.txt", root + "\\Mixed Case\\SUB\\Read Me.TXT"},
      {Lower(root) + "\\MIXED CASE\\Sub\\", root + "\\Mixed Case\\SUB\\"},
      {Lower(root) + "\\mixed case", root + "\\Mixed Case"},
      // Doubled separators are one.
      {Lower(root) + "\\mixed case\\\\sub", root + "\\Mixed Case\\SUB"},
      // A part that is not there keeps its spelling, and so do the parts
      // after it: the path still names what it named, never its folder.
      {Lower(root) + "\\mixed case\\missing\\read me.txt", root + "\\Mixed Case\\missing\\read me.txt"},
      {Lower(root) + "\\mixed case\\sub\\missing\\", root + "\\Mixed Case\\SUB\\missing\\"},
      // Below a file there is no folder to list: what follows it keeps
      // its spelling, the file takes its own.
      {Lower(root) + "\\mixed case\\sub\\read me.txt\\inner\\note.txt",
       root + "\\Mixed Case\\SUB\\Read Me.TXT\\inner\\note.txt"},
      // Forward slashes separate parts too.
      {Lower(root) + "/mixed case/sub/read me.txt", root + "\\Mixed Case\\SUB\\Read Me.TXT"},
      // Parts that are no plain name would be answered with another
      // entry's name: they stay as typed, and the parts around them are
      // still spelled.
      {Lower(root) + "\\mixed case\\sub\\..\\sub\\read me.txt", root + "\\Mixed Case\\SUB\\..\\SUB\\Read Me.TXT"},
      {Lower(root) + "\\mixed case\\.\\sub", root + "\\Mixed Case\\.\\SUB"},
      {Lower(root) + "\\mixed case\\sub\\*.txt", root + "\\Mixed Case\\SUB\\*.txt"},
      {Lower(root) + "\\mixed case\\sub\\read me.t?t", root + "\\Mixed Case\\SUB\\read me.t?t"},
      // Without a drive's root nothing is looked up: "c:name" starts in the
      // drive's current folder.
      {"mixed case\\sub", "mixed case\\sub"},
      {Lower(root.substr(0, 2)) + "mixed case\\sub", Lower(root.substr(0, 2)) + "mixed case\\sub"},
      {"\\\\server\\share\\file.txt", "\\\\server\\share\\file.txt"},
      {"", ""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.typed);
    EXPECT_EQ(Normalized(test.typed), test.expected);
  }
  // A part longer than any name the file system holds is looked up in
  // vain: it and the parts after it stay whole, never cut to a name that
  // fits.
  const std::string overlong(300, 'q');
  const std::string typed = Lower(root) + "\\mixed case\\" + overlong + "\\sub\\read me.txt";
  EXPECT_EQ(Normalized(typed, typed.size() + 64), root + "\\Mixed Case\\" + overlong + "\\sub\\read me.txt");
  // The drive letter is upper case.
  EXPECT_EQ(root[0], static_cast<char>(toupper(static_cast<unsigned char>(root[0]))));
  EXPECT_EQ(root[1], ':');
}

// Names as long as the buffer allows: the whole spelling fits the buffer
// it was typed in, also where a long last part is not there.
TEST(NormalizePathCase, SpellsAPathThatFillsTheBuffer) {
  const std::string scratch = tsltest::ArtifactPath("normalize_path_case_long");
  ASSERT_TRUE(DeleteDirectory(scratch.c_str())) << scratch;
  ASSERT_TRUE(CreateDirectoryA(scratch.c_str(), nullptr));
  const std::string root = Normalized(scratch);
  ASSERT_TRUE(CreateDirectoryA((root + "\\Long").c_str(), nullptr));
  const std::string folder = root + "\\Long\\";
  ASSERT_LT(folder.size() + 3, static_cast<size_t>(MAX_PATH - 1)) << "the scratch folder leaves no room for a name";
  // Each path takes MAX_PATH - 1 characters, the most the buffer holds.
  const std::string name(MAX_PATH - 1 - folder.size() - 2, 'N');
  ASSERT_LE(name.size() + 2, 255u) << "a name the file system takes";
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + name + "Ab", "x"));
  const struct {
    std::string typed;
    std::string expected;
  } cases[] = {
      {Lower(folder + name) + "ab", folder + name + "Ab"},
      {Lower(folder + name) + "cd", folder + Lower(name) + "cd"},
      {Lower(folder) + "m\\" + Lower(name), folder + "m\\" + Lower(name)},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.typed);
    ASSERT_EQ(test.typed.size(), static_cast<size_t>(MAX_PATH - 1));
    EXPECT_EQ(Normalized(test.typed), test.expected);
  }
}

TEST(NormalizePathCase, KeepsAPathThatWouldNotFit) {
  const std::string scratch = tsltest::ArtifactPath("normalize_path_case_short");
  ASSERT_TRUE(DeleteDirectory(scratch.c_str())) << scratch;
  ASSERT_TRUE(CreateDirectoryA(scratch.c_str(), nullptr));
  // A buffer shorter than the path's spelling: the text stays as it was.
  const std::string typed = Lower(scratch);
  char buffer[MAX_PATH];
  lstrcpynA(buffer, typed.c_str(), sizeof(buffer));
  NormalizePathCase(buffer, typed.size());
  EXPECT_EQ(std::string(buffer), typed);
}

TEST(LoadFilterString, TurnsEveryBarIntoAZeroByte) {
  char* filter = LoadFilterString(GetModuleHandleA(nullptr), IDS_TEST_PICTURE_FILTER);
  ASSERT_NE(filter, nullptr);
  // What a file dialog reads: the parts one after the other, each ended by
  // a zero byte, and an empty part at the end.
  std::vector<std::string> parts;
  for (const char* part = filter; *part; part += strlen(part) + 1) parts.emplace_back(part);
  EXPECT_EQ(parts, (std::vector<std::string>{"Pictures (*.gif;*.jpg)", "*.gif;*.jpg", "All files (*.*)", "*.*"}));
  EXPECT_EQ(HeapSize(GetProcessHeap(), 0, filter), 1024u);
  HeapFree(GetProcessHeap(), 0, filter);

  // A string the table lacks gives an empty filter, not garbage.
  char* missing = LoadFilterString(GetModuleHandleA(nullptr), IDS_TEST_NOT_IN_TABLE);
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing[0], 0);
  EXPECT_EQ(missing[1], 0);
  HeapFree(GetProcessHeap(), 0, missing);
}

TEST(NextPathToken, SplitsInPlaceAndSkipsEmptyTokens) {
  const struct {
    const char* text;
    const char* delimiters;
    std::vector<std::string> tokens;
  } cases[] = {
      {"c:\\docs\\one.doc", "\\", {"c:", "docs", "one.doc"}},
      {"\\\\server\\\\share\\", "\\", {"server", "share"}},
      {";a;;b c;", ";", {"a", "b c"}},
      {"a; b,c", ";,", {"a", " b", "c"}},
      {";;;", ";", {}},
      {"", ";", {}},
      {"whole", ";", {"whole"}},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.text);
    std::string text = test.text;
    char* state = nullptr;
    std::vector<std::string> tokens;
    for (char* token = NextPathToken(text.data(), test.delimiters, &state); token;
         token = NextPathToken(nullptr, test.delimiters, &state)) {
      // Each token lies in the text itself.
      EXPECT_GE(token, text.data());
      EXPECT_LT(token, text.data() + text.size());
      tokens.emplace_back(token);
    }
    EXPECT_EQ(tokens, test.tokens);
    // Asked again after the end, it stays at the end.
    EXPECT_EQ(NextPathToken(nullptr, test.delimiters, &state), nullptr);
  }
}

// A scratch project: its file, and a picture outside it.
struct ScratchProject {
  explicit ScratchProject(const char* name) {
    const std::string scratch = tsltest::ArtifactPath(name);
    EXPECT_TRUE(DeleteDirectory(scratch.c_str())) << scratch;
    EXPECT_TRUE(CreateDirectoryA(scratch.c_str(), nullptr));
    root = Normalized(scratch);
    EXPECT_TRUE(CreateDirectoryA((root + "\\Project").c_str(), nullptr));
    EXPECT_TRUE(CreateDirectoryA((root + "\\Pictures").c_str(), nullptr));
    project = root + "\\Project\\Guide.tsz";
    EXPECT_TRUE(tsltest::WriteFileBytes(project, "project"));
    picture = root + "\\Pictures\\Logo.GIF";
    EXPECT_TRUE(tsltest::WriteFileBytes(picture, "new picture"));
  }
  std::string root, project, picture;
};

TEST(CopyIntoProjectFolder, CopiesOnceAndPointsAtTheCopy) {
  ScratchProject scratch("copy_into_project_folder");
  const std::string images = scratch.root + "\\Project\\Images";

  // Typed in another case: the copy takes the name as the disk spells it,
  // and the folder is made.
  char path[MAX_PATH];
  lstrcpynA(path, Lower(scratch.picture).c_str(), sizeof(path));
  ASSERT_EQ(CopyIntoProjectFolder(scratch.project.c_str(), path, sizeof(path), "Images\\"), 1);
  EXPECT_EQ(std::string(path), images + "\\Logo.GIF");
  EXPECT_EQ(tsltest::ReadFileBytes(images + "\\Logo.GIF"), "new picture");

  // The same picture again takes its copy: nothing new is made.
  lstrcpynA(path, scratch.picture.c_str(), sizeof(path));
  ASSERT_EQ(CopyIntoProjectFolder(scratch.project.c_str(), path, sizeof(path), "Images\\"), 1);
  EXPECT_EQ(std::string(path), images + "\\Logo.GIF");
  EXPECT_FALSE(tsltest::FileExists(images + "\\Logo (2).GIF"));

  // A file of that name with other bytes is kept as it is; the copy takes a
  // free name beside it, and the path names the copy, not that file.
  ASSERT_TRUE(tsltest::WriteFileBytes(scratch.picture, "changed picture"));
  lstrcpynA(path, scratch.picture.c_str(), sizeof(path));
  ASSERT_EQ(CopyIntoProjectFolder(scratch.project.c_str(), path, sizeof(path), "Images\\"), 1);
  EXPECT_EQ(std::string(path), images + "\\Logo (2).GIF");
  EXPECT_EQ(tsltest::ReadFileBytes(images + "\\Logo.GIF"), "new picture");
  EXPECT_EQ(tsltest::ReadFileBytes(images + "\\Logo (2).GIF"), "changed picture");

  // Without a subfolder the file goes beside the project.
  lstrcpynA(path, scratch.picture.c_str(), sizeof(path));
  ASSERT_EQ(CopyIntoProjectFolder(scratch.project.c_str(), path, sizeof(path), ""), 1);
  EXPECT_EQ(std::string(path), scratch.root + "\\Project\\Logo.GIF");
  EXPECT_EQ(tsltest::ReadFileBytes(path), "changed picture");

  // A file that cannot be copied leaves the path as it was.
  const std::string missing = scratch.root + "\\Pictures\\Missing.gif";
  lstrcpynA(path, missing.c_str(), sizeof(path));
  EXPECT_EQ(CopyIntoProjectFolder(scratch.project.c_str(), path, sizeof(path), "Images\\"), 0);
  EXPECT_EQ(std::string(path), missing);
  EXPECT_FALSE(tsltest::FileExists(images + "\\Missing.gif"));
}

TEST(OfferCopyToImages, CopiesOnlyWhenTheAuthorSaysYes) {
  ScratchProject scratch("offer_copy_to_images");
  const std::string target = scratch.root + "\\Project\\Images\\Logo.GIF";
  tsltest::MessageBoxScript script(IDNO);
  const std::string question = "Do you want to copy \"Logo.GIF\" to the project's images directory?";
  const struct {
    const char* name;
    std::string path;
    int answer;
    std::vector<std::string> boxes;  // text|caption|type of each box shown
    std::string pathAfter;
    std::string targetAfter;  // "" when no copy is there
  } cases[] = {
      {"No keeps everything", scratch.picture, IDNO, {question + "|Query|" + std::to_string(MB_YESNO | MB_ICONQUESTION)}, scratch.picture, ""},
      {"Yes copies and points at the copy", scratch.picture, IDYES, {question + "|Query|" + std::to_string(MB_YESNO | MB_ICONQUESTION)}, target, "new picture"},
      // Already the copy, whatever the case: nothing is asked.
      {"the copy itself", Lower(target), IDYES, {}, Lower(target), "new picture"},
      {"an empty path", "", IDYES, {}, "", "new picture"},
      // A file that cannot be copied is said so, and the path stays.
      {"a missing file", scratch.root + "\\Pictures\\Gone.gif", IDYES, {"Do you want to copy \"Gone.gif\" to the project's images directory?|Query|" + std::to_string(MB_YESNO | MB_ICONQUESTION), "Can't copy \"Gone.gif\" to project's images directory.|Query|" + std::to_string(MB_OK | MB_ICONQUESTION)}, scratch.root + "\\Pictures\\Gone.gif", "new picture"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    script.Forget();
    script.AnswerQuestionsWith(test.answer);
    char path[MAX_PATH];
    lstrcpynA(path, test.path.c_str(), sizeof(path));
    OfferCopyToImages(nullptr, 0, path, sizeof(path), scratch.project.c_str());
    EXPECT_EQ(script.ShownLines(), test.boxes);
    EXPECT_EQ(std::string(path), test.pathAfter);
    EXPECT_EQ(tsltest::FileExists(target) ? tsltest::ReadFileBytes(target) : "", test.targetAfter);
  }
  // Yes never copies over another file of that name: the picture, changed
  // since, gets a free name beside it, and the path names that copy; asked
  // again, the same picture takes that copy.
  ASSERT_TRUE(tsltest::WriteFileBytes(scratch.picture, "changed picture"));
  script.AnswerQuestionsWith(IDYES);
  const std::string beside = scratch.root + "\\Project\\Images\\Logo (2).GIF";
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    char path[MAX_PATH];
    lstrcpynA(path, scratch.picture.c_str(), sizeof(path));
    OfferCopyToImages(nullptr, 0, path, sizeof(path), scratch.project.c_str());
    EXPECT_EQ(std::string(path), beside);
    EXPECT_EQ(tsltest::ReadFileBytes(target), "new picture");
    EXPECT_EQ(tsltest::ReadFileBytes(beside), "changed picture");
  }
  EXPECT_FALSE(tsltest::FileExists(scratch.root + "\\Project\\Images\\Logo (3).GIF"));
}

// An Images folder that cannot be made (a file of its name is in the way)
// is said with the folder and the reason; nothing is asked or copied, and
// the file in the way stays.
TEST(OfferCopyToImages, AnImagesFolderThatCannotBeMadeIsSaid) {
  ScratchProject scratch("offer_copy_no_images");
  const std::string images = scratch.root + "\\Project\\Images";
  ASSERT_TRUE(tsltest::WriteFileBytes(images, "a file of the folder's name"));
  tsltest::MessageBoxScript script(IDYES);
  char path[MAX_PATH];
  lstrcpynA(path, scratch.picture.c_str(), sizeof(path));
  OfferCopyToImages(nullptr, 0, path, sizeof(path), scratch.project.c_str());
  ASSERT_EQ(script.shown().size(), 1u);
  const tsltest::ShownMessageBox& box = script.shown()[0];
  const std::string said = "Can't make the project's images directory \"" + images + "\": ";
  EXPECT_EQ(box.text.rfind(said, 0), 0u) << box.text;
  EXPECT_GT(box.text.size(), said.size()) << "no reason";
  EXPECT_EQ(box.caption, "Query");
  EXPECT_EQ(box.type, static_cast<UINT>(MB_OK | MB_ICONSTOP));
  EXPECT_EQ(std::string(path), scratch.picture);
  EXPECT_EQ(tsltest::ReadFileBytes(images), "a file of the folder's name");
}

}  // namespace
