// The zep loader's run against the kit's Word stand-in: Word started by
// its quoted path (its folder name has a blank, and a program named like
// the path's first word lies in wait), the splash, the shortcut replayed
// into Word until the global template has loaded the kit and the kit has
// docked its panel with the project the loader handed over. Journal
// playback hooks do not run under Wine: the keys are posted into Word's
// document pane through the hook procedure instead.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "apps/word_locator/word_locator.h"
#include "apps/zeploader/tests/loader_fixtures.h"
#include "apps/zeploader/zep_loader.h"
#include "common/dialogs/message_box.h"
#include "common/settings/settings.h"
#include "common/tests/support/script_names.h"
#include "common/tests/support/settled_waits.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"
#include "winlib/splash_window.h"
#include "common/tests/support/test_window.h"

namespace {

using loadertest::kWordProgId;

int g_replays = 0;
void PostKeysIntoWord() {
  ++g_replays;
  zep::PostPlaybackKeys(loader::FindWordPane());
}
// Instead of the keys, the user closes Word.
void CloseWordInstead() {
  ++g_replays;
  if (HWND word = FindWindowA("OpusApp", nullptr)) PostMessageA(word, WM_CLOSE, 0, 0);
}

std::string g_boxes;
int CALLBACK RecordBox(HWND, const char* text, const char*, UINT) {
  g_boxes += text ? text : "";
  return IDOK;
}

bool g_splashSeen = false;
void CALLBACK ShootSplash(HWND, UINT, UINT_PTR, DWORD) {
  HWND splash = FindWindowA(DD_SPLASH_CLASS, nullptr);
  if (!splash || g_splashSeen || !IsWindowVisible(splash)) return;
  g_splashSeen = true;
  UpdateWindow(splash);
  tsltest::SaveScreenshotAfterPaint(splash, "zep_splash.bmp");
}

class ZepLoader : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(user_.active());
    previous_ = SetMessageBoxHook(RecordBox);
    g_boxes.clear();
    g_replays = 0;
    word_ = loadertest::InstallWord(folder_);
    // What CreateProcess would run for the path unquoted.
    ASSERT_TRUE(CopyFileA(word_.c_str(), folder_.file("Office.exe").c_str(), FALSE));
    loadertest::RegisterWord("\"" + word_ + "\" /n");
    environment_.windowsFolder = folder_.file("Windows");
    CreateDirectoryA(environment_.windowsFolder.c_str(), nullptr);
    ASSERT_TRUE(tsltest::WriteFileBytes(environment_.windowsFolder + "\\TslZep.dll", "installed"));
    environment_.loaderPath = tsltest::TestProgramFolder() + "\\zep.exe";
    environment_.replayKeys = PostKeysIntoWord;
    environment_.panelWaitMs = 90000;
    const std::string startup = folder_.file("Word Startup");
    CreateDirectoryA(startup.c_str(), nullptr);
    ASSERT_TRUE(tsltest::WriteFileBytes(startup + "\\zepglobal.dot", "template"));
    ASSERT_TRUE(loadertest::SetUserText(loader::WordOptionsKey(11), "STARTUP-PATH", startup));
    ASSERT_TRUE(WriteOption(tsltest::TestProgramFolder().c_str(), "ProgramDir"));
    ASSERT_TRUE(WriteOption(folder_.file("gallery").c_str(), "ZepGallery"));
    ASSERT_TRUE(WriteOption(folder_.file("templates").c_str(), "ZepTemplates"));
    SetEnvironmentVariableA("TSL_WORD_LOG", log_.c_str());
  }
  void TearDown() override {
    loadertest::CloseWord();
    SetEnvironmentVariableA("TSL_WORD_LOG", nullptr);
    SetMessageBoxHook(previous_);
  }
  std::string Project() {
    const std::string project = folder_.file("guide.zep");
    const std::string document = folder_.file("Guide.doc");
    std::string listing = tsltest::ReadFileBytes(TSL_KIT_TESTS_DIR "/fixtures/standin_guide.zep");
    EXPECT_NE(listing.find("@DOCUMENT@"), std::string::npos) << "fixture standin_guide.zep is missing";
    if (listing.find("@DOCUMENT@") != std::string::npos)
      listing.replace(listing.find("@DOCUMENT@"), strlen("@DOCUMENT@"), document);
    EXPECT_TRUE(tsltest::WriteFileBytes(project, listing));
    EXPECT_TRUE(tsltest::WriteFileBytes(document, "Getting started"));
    return project;
  }
  zep::LoaderEnd Run(const std::string& commandLine) {
    return zep::RunZepLoader(GetModuleHandleA(nullptr), commandLine.c_str(), environment_);
  }

  loadertest::ClassKeys classes_{{".doc", kWordProgId, ".zep", "ZEP.Document"}};
  loadertest::UserKey user_;
  tsltest::TempDir folder_;
  const std::string log_ = folder_.file("word starts.log");
  std::string word_;
  zep::LoaderEnvironment environment_;
  MessageBoxHook previous_ = nullptr;
};

TEST_F(ZepLoader, WordStartsByItsQuotedPathAndTheKitDocksWithTheProjectGiven) {
  const std::string project = Project();
  const UINT_PTR shooting = SetTimer(nullptr, 0, 300, ShootSplash);
  EXPECT_EQ(Run("\"" + project + "\""), zep::LoaderEnd::kPanelFound) << g_boxes;
  KillTimer(nullptr, shooting);
  EXPECT_EQ(g_boxes, "");
  EXPECT_TRUE(g_splashSeen) << "no splash showed";
  EXPECT_EQ(FindWindowA(DD_SPLASH_CLASS, nullptr), nullptr);

  // One Word, the program itself, with its path in quotes.
  EXPECT_EQ(tsltest::ReadFileBytes(log_), word_ + "|\"" + word_ + "\"\n");
  EXPECT_GE(g_replays, 1);

  // The Word the loader started, with the kit's panel in its frame.
  HWND main = nullptr;
  HWND frame = nullptr;
  tsltest::WaitUntil([&] {
    for (HWND word = FindWindowA("OpusApp", nullptr); word; word = FindWindowExA(nullptr, word, "OpusApp", nullptr)) {
      HWND inside = FindWindowExA(word, nullptr, "_WwF", nullptr);
      if (inside && FindWindowExA(inside, nullptr, "#32770", nullptr)) {
        main = word;
        frame = inside;
      }
    }
    return main != nullptr;
  },
                     15000);
  ASSERT_NE(main, nullptr) << "no panel in Word's frame";
  // The kit took the project the loader handed over (it lists it first
  // among its recent projects, as the screenshot shows).
  EXPECT_EQ(loadertest::ReadUserText(TSL_OPTIONS_KEY, "ZepAutoOpen"), "") << "the kit did not take the project";
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  tsltest::SaveSettledScreenshot(main, "zep_word_docked.bmp");

  // Started again while Word shows the panel: no second Word, no keys.
  g_replays = 0;
  EXPECT_EQ(Run(""), zep::LoaderEnd::kPanelFound);
  EXPECT_EQ(g_replays, 0);
  EXPECT_EQ(tsltest::ReadFileBytes(log_), word_ + "|\"" + word_ + "\"\n");
}

TEST_F(ZepLoader, ARunningWordIsUsedAndAFileThatIsNotThereIsNotHandedOn) {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::string line = "\"" + word_ + "\"";
  ASSERT_TRUE(CreateProcessA(word_.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                             &process));
  {
    const tsl::KernelHandle thread(process.hThread), word(process.hProcess);
    WaitForInputIdle(word.get(), 20000);
  }
  ASSERT_NE(loadertest::WaitForWindow(0, "OpusApp", nullptr, 20000), nullptr);

  EXPECT_EQ(Run("\"" + folder_.file("missing.zep") + "\""), zep::LoaderEnd::kPanelFound) << g_boxes;
  EXPECT_EQ(loadertest::ReadUserText(TSL_OPTIONS_KEY, "ZepAutoOpen"), "");
  EXPECT_EQ(tsltest::ReadFileBytes(log_), word_ + "|\"" + word_ + "\"\n") << "Word was started twice";
  EXPECT_GE(g_replays, 1);
}

TEST_F(ZepLoader, TheWaitEndsWhenWordIsClosedBeforeThePanelCame) {
  environment_.replayKeys = CloseWordInstead;
  const DWORD start = GetTickCount();
  EXPECT_EQ(Run(""), zep::LoaderEnd::kWordGone);
  // Below the 90 s the loader waits for a panel that never comes.
  EXPECT_LT(GetTickCount() - start, 60000u);
  EXPECT_EQ(g_replays, 1);
}

TEST_F(ZepLoader, AFailedCheckStartsNoWord) {
  DeleteFileA((environment_.windowsFolder + "\\TslZep.dll").c_str());
  RegDeleteTreeA(HKEY_CLASSES_ROOT, ".zep");
  EXPECT_EQ(Run(""), zep::LoaderEnd::kCheckFailed);
  EXPECT_EQ(g_boxes, "Can't find \"" + environment_.windowsFolder + "\\TslZep.dll\"\r\nPlease reinstall ZEP");
  EXPECT_FALSE(tsltest::FileExists(log_));
  EXPECT_EQ(loadertest::ReadClassDefault(".zep"), "") << "nothing is registered before the checks pass";
}

// A Windows folder named in any script is named so in the box of the check
// that fails on it, and Word is not started.
TEST_F(ZepLoader, AFailedCheckNamesAFolderInAnyScriptAsItIs) {
  for (const tsltest::ScriptName& name : tsltest::kScriptNames) {
    SCOPED_TRACE(name.script);
    environment_.windowsFolder = folder_.file(std::string("Windows ") + name.name);
    ASSERT_TRUE(CreateDirectoryW(tsl::Utf8ToWide(environment_.windowsFolder).c_str(), nullptr));
    g_boxes.clear();
    EXPECT_EQ(Run(""), zep::LoaderEnd::kCheckFailed);
    EXPECT_EQ(g_boxes, "Can't find \"" + environment_.windowsFolder + "\\TslZep.dll\"\r\nPlease reinstall ZEP");
  }
  EXPECT_FALSE(tsltest::FileExists(log_));
}

}  // namespace
