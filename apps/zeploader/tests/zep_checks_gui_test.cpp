// The zep loader's checks: Word found through the ".doc" registration of
// the test prefix, the kit's library and global template, Word's options
// key by its version, and the kit project type registered once they pass.
// Each failure is one message with the loader's caption and error icon.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "apps/word_locator/word_locator.h"
#include "apps/zeploader/tests/loader_fixtures.h"
#include "apps/zeploader/zep_loader.h"
#include "common/dialogs/message_box.h"
#include "common/tests/support/program_folder.h"
#include "common/win/handles.h"

namespace {

using loadertest::kWordProgId;

// The texts are copied into strings, so a record stays valid after the call that showed the box
// has returned.
struct Box {
  std::string text, caption;
  UINT type;
};
// Global because the hook is a plain function with no access to the fixture; Locate and Check
// empty it before each call.
std::vector<Box> g_boxes;
// Stands in for the real message box and answers OK at once, so a failing check never waits for a
// user.
int CALLBACK RecordBox(HWND, const char* text, const char* caption, UINT type) {
  g_boxes.push_back({text ? text : "", caption ? caption : "", type});
  return IDOK;
}

class ZepChecks : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(user_.active());
    previous_ = SetMessageBoxHook(RecordBox);
    g_boxes.clear();
    word_ = loadertest::InstallWord(folder_);
    // A folder of the test's own takes the place of the Windows folder. It starts without the
    // library, so the first check fails until a test writes the file.
    environment_.windowsFolder = folder_.file("Windows");
    // This program is never created: the path only has to turn up in the registered open command.
    environment_.loaderPath = folder_.file("Tessaline Programs\\zep.exe");
    CreateDirectoryA(environment_.windowsFolder.c_str(), nullptr);
    startup_ = folder_.file("Word Startup");
    CreateDirectoryA(startup_.c_str(), nullptr);
  }
  // The hook outlives the fixture unless it is put back here.
  void TearDown() override { SetMessageBoxHook(previous_); }

  // The only message shown, or "" when none was.
  std::string Message() {
    if (g_boxes.empty()) return "";
    // A second box fails the test, yet the first one's text is still returned for the caller to
    // compare.
    EXPECT_EQ(g_boxes.size(), 1u);
    EXPECT_EQ(g_boxes[0].caption, "ZEP loading error!");
    // The mask leaves only the icon bits, so the choice of buttons doesn't matter.
    EXPECT_EQ(g_boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    return g_boxes[0].text;
  }
  bool Locate(std::string* path = nullptr) {
    g_boxes.clear();
    // Starts as "x", so a caller that gets the right path back knows that LocateWord wrote it.
    char found[MAX_PATH] = "x";
    const bool ok = loader::LocateWord(GetModuleHandleA(nullptr), found);
    if (path) *path = found;
    return ok;
  }
  bool Check(const std::string& word) {
    g_boxes.clear();
    return zep::CheckKitInstallation(GetModuleHandleA(nullptr), word.c_str(), environment_);
  }
  // Everything the kit needs, for Word of the given major version.
  void InstallKit(int major) {
    // A failed ASSERT here leaves only this helper, not the test that called it.
    ASSERT_TRUE(tsltest::WriteFileBytes(environment_.windowsFolder + "\\TslZep.dll", "kit"));
    // Only the options key depends on the version. A second call for another version rewrites the
    // same two files and adds its own key.
    ASSERT_TRUE(loadertest::SetUserText(loader::WordOptionsKey(major), "STARTUP-PATH", startup_ + "\\"));
    ASSERT_TRUE(tsltest::WriteFileBytes(startup_ + "\\zepglobal.dot", "template"));
  }

  // Declared before user_, so the old class values are read before HKEY_CURRENT_USER is overridden
  // and put back after the override has ended.
  loadertest::ClassKeys classes_{{".doc", kWordProgId, ".zep", "ZEP.Document"}};
  loadertest::UserKey user_;
  tsltest::TempDir folder_;
  std::string word_, startup_;
  zep::LoaderEnvironment environment_;
  MessageBoxHook previous_ = nullptr;
};

TEST_F(ZepChecks, WordIsFoundThroughTheDocRegistrationOrItsFaultIsNamed) {
  const std::string command = std::string(kWordProgId) + "\\shell\\open\\command";
  // From here each step repairs the fault before it and meets the next one, so the order of the
  // steps matters.
  RegDeleteTreeA(HKEY_CLASSES_ROOT, ".doc");
  EXPECT_FALSE(Locate());
  EXPECT_EQ(Message(), "Can't find registry key \"HKEY_CLASSES_ROOT\\.doc\"\r\nPlease reinstall Microsoft Word");

  // The extension now names its program type, but that type has no open command yet.
  RegSetValueA(HKEY_CLASSES_ROOT, ".doc", REG_SZ, kWordProgId, 0);
  EXPECT_FALSE(Locate());
  EXPECT_EQ(Message(), "Can't find registry key \"HKEY_CLASSES_ROOT\\" + command + "\"\r\nPlease reinstall Microsoft Word");

  // A key without a default value gives "Can't read", where a missing key gave "Can't find".
  tsl::RegKey empty;
  ASSERT_EQ(RegCreateKeyExA(HKEY_CLASSES_ROOT, command.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, empty.out(), nullptr),
            ERROR_SUCCESS);
  empty.reset();
  EXPECT_FALSE(Locate());
  EXPECT_EQ(Message(), "Can't read registry key \"HKEY_CLASSES_ROOT\\" + command + "\"\r\nPlease reinstall Microsoft Word");

  const std::string missing = folder_.file("Office Programs\\gone.exe");
  // The message must name the path alone, without the quotes and the "/n" behind it.
  loadertest::RegisterWord("\"" + missing + "\" /n");
  EXPECT_FALSE(Locate());
  EXPECT_EQ(Message(), "Can't find \"" + missing + "\"\r\nPlease reinstall Microsoft Word");

  // Word 97 is too old.
  const std::string old = folder_.file("word_standin8.exe");
  ASSERT_TRUE(CopyFileA((tsltest::WordStandinFolder() + "\\word_standin8.exe").c_str(), old.c_str(), FALSE));
  // This command has no quotes around its path. The version message shows that the program was
  // found and only its age refused.
  loadertest::RegisterWord(old + " /n");
  EXPECT_FALSE(Locate());
  EXPECT_EQ(Message(),
            "ZEP requires Microsoft Word 2000 or higher\r\nPlease upgrade Microsoft Word and reinstall ZEP");

  // Found: the path between the quotes, also left for the Word macros.
  loadertest::RegisterWord("\"" + word_ + "\" /n /dde");
  std::string found;
  EXPECT_TRUE(Locate(&found));
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(found, word_);
  // Read through the key that user_ put in place of HKEY_CURRENT_USER, so the user's real settings
  // stay untouched.
  EXPECT_EQ(loadertest::ReadUserText("Software\\VB and VBA Program Settings\\Tessaline\\Convert", "exe"), word_);
}

// The files and values pile up from step to step, and each new one moves the failure on to the
// next check.
TEST_F(ZepChecks, TheKitsFilesAreCheckedInOrderAndEachMissingOneIsNamed) {
  const std::string options = "Software\\Microsoft\\Office\\11.0\\Word\\Options";
  EXPECT_FALSE(Check(word_));
  EXPECT_EQ(Message(), "Can't find \"" + environment_.windowsFolder + "\\TslZep.dll\"\r\nPlease reinstall ZEP");

  ASSERT_TRUE(tsltest::WriteFileBytes(environment_.windowsFolder + "\\TslZep.dll", "kit"));
  EXPECT_FALSE(Check(word_));
  EXPECT_EQ(Message(), "Can't find registry key \"HKEY_CURRENT_USER\\" + options +
                           "\"\r\nPlease reinstall Microsoft Word");

  // Another value makes the key exist while STARTUP-PATH is still absent, so the message now names
  // the value.
  ASSERT_TRUE(loadertest::SetUserText(options, "Other", "x"));
  EXPECT_FALSE(Check(word_));
  EXPECT_EQ(Message(), "Can't read registry key \"HKEY_CURRENT_USER\\" + options +
                           "\\STARTUP-PATH\"\r\nPlease reinstall Microsoft Word");

  // A startup folder written with a trailing backslash.
  ASSERT_TRUE(loadertest::SetUserText(options, "STARTUP-PATH", startup_ + "\\"));
  EXPECT_FALSE(Check(word_));
  // The expected path has a single backslash before the file name, although the stored folder ends
  // in one.
  EXPECT_EQ(Message(), "Can't find \"" + startup_ + "\\zepglobal.dot\"\r\nPlease reinstall ZEP");

  // Any content will do, since the check only asks whether the file exists.
  ASSERT_TRUE(tsltest::WriteFileBytes(startup_ + "\\zepglobal.dot", "template"));
  EXPECT_TRUE(Check(word_));
  EXPECT_EQ(Message(), "");
}

TEST_F(ZepChecks, EachWordVersionHasItsOwnOptionsKey) {
  // Word 2003's settings are not Word 2002's.
  InstallKit(10);
  // The library and the template are in place by now, so only the 11.0 key can be missing.
  EXPECT_FALSE(Check(word_));
  EXPECT_EQ(Message(),
            "Can't find registry key \"HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\11.0\\Word\\"
            "Options\"\r\nPlease reinstall Microsoft Word");
  InstallKit(11);
  EXPECT_TRUE(Check(word_));
  // Word 2000 reads 9.0.
  const std::string word2000 = folder_.file("word_standin9.exe");
  ASSERT_TRUE(CopyFileA((tsltest::WordStandinFolder() + "\\word_standin9.exe").c_str(), word2000.c_str(), FALSE));
  // The keys for 10 and 11 both exist here, and neither may serve for version 9.
  EXPECT_FALSE(Check(word2000));
  EXPECT_EQ(Message(),
            "Can't find registry key \"HKEY_CURRENT_USER\\Software\\Microsoft\\Office\\9.0\\Word\\"
            "Options\"\r\nPlease reinstall Microsoft Word");
  InstallKit(9);
  EXPECT_TRUE(Check(word2000));
}

TEST_F(ZepChecks, PassingChecksRegisterTheKitProjectType) {
  InstallKit(11);
  ASSERT_TRUE(Check(word_));
  EXPECT_EQ(loadertest::ReadClassDefault(".zep"), "ZEP.Document");
  char type[64] = "";
  // RegGetValueA takes the buffer's size in bytes here and overwrites it with the length of the
  // data.
  DWORD size = sizeof(type);
  EXPECT_EQ(RegGetValueA(HKEY_CLASSES_ROOT, ".zep", "Content type", RRF_RT_REG_SZ, nullptr, type, &size),
            ERROR_SUCCESS);
  EXPECT_STREQ(type, "text/xml");
  EXPECT_EQ(loadertest::ReadClassDefault("ZEP.Document"), "ZEP project");
  // Both the loader's path and "%1" are quoted, so blanks in either, as in "Tessaline Programs",
  // don't split the command.
  EXPECT_EQ(loadertest::ReadClassDefault("ZEP.Document\\shell\\open\\command"),
            "\"" + environment_.loaderPath + "\" \"%1\"");
}

// These are plain text functions, so no fixture or registry key is needed. What follows the
// closing quote is dropped, blanks before an unquoted path are skipped, and an empty line gives an
// empty file name.
TEST(LoaderCommandLine, TheFileIsTakenFromBetweenQuotesOrAsItStands) {
  EXPECT_EQ(loader::CommandLineFile("\"C:\\My Projects\\guide.zep\" rest"), "C:\\My Projects\\guide.zep");
  EXPECT_EQ(loader::CommandLineFile("   C:\\guide.zep"), "C:\\guide.zep");
  EXPECT_EQ(loader::CommandLineFile(""), "");
  // Without a file, the line ends after the quoted program, with no blank or empty pair of quotes
  // behind it.
  EXPECT_EQ(loader::WordCommandLine("C:\\Office Programs\\word.exe", ""), "\"C:\\Office Programs\\word.exe\"");
  EXPECT_EQ(loader::WordCommandLine("C:\\Office Programs\\word.exe", "C:\\My Documents\\a.doc"),
            "\"C:\\Office Programs\\word.exe\" \"C:\\My Documents\\a.doc\"");
}

}  // namespace
