// TslZep's start-up as a host program meets it: the library loaded by a
// program of its own (kit_loader) with the program folder the test names.
// Without modbase.dll there, or with a modbase of another version, the
// author sees why in a message box and the load fails with nothing left
// behind; a modbase without the binding export fails without a box; the
// outside batch builder (a program named builder.exe) gets the library
// without modbase or any window class; the real program folder starts the
// kit whole.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <map>
#include <string>

#include "common/tests/support/test_support.h"
#include "kit/tests/library_version.h"
#include "kit/tests/program_answers.h"
#include "kit/tests/user_settings_key.h"

namespace {

constexpr DWORD kRunMs = 60000;

using kittest::ProgramFolder;

struct Box {
  HWND window = nullptr;
  DWORD process = 0;
};

BOOL CALLBACK FindBox(HWND window, LPARAM lParam) {
  auto* box = reinterpret_cast<Box*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char name[16] = "";
  GetClassNameA(window, name, sizeof(name));
  if (process == box->process && IsWindowVisible(window) && lstrcmpA(name, "#32770") == 0) {
    box->window = window;
    return FALSE;
  }
  return TRUE;
}

std::string WindowText(HWND window) {
  char text[512] = "";
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

// The message text of a message box: its static control with text.
std::string BoxText(HWND box) {
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char name[16] = "";
    GetClassNameA(child, name, sizeof(name));
    if (lstrcmpiA(name, "Static") == 0 && !WindowText(child).empty()) return WindowText(child);
  }
  return "";
}

struct LoaderRun {
  bool ended = false;
  std::string boxCaption;
  std::string boxText;
  std::map<std::string, int> answers;
};

// Starts the loader, answers a message box it shows with OK (noting its
// caption and text) and reads its answers once it ended.
LoaderRun RunLoader(const std::string& program, const std::string& settingsKey, const std::string& library,
                    const std::string& answersPath) {
  LoaderRun run;
  std::string line = "\"" + program + "\" \"" + settingsKey + "\" \"" + library + "\" \"" + answersPath + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return run;
  const DWORD until = GetTickCount() + kRunMs;
  while (WaitForSingleObject(process.hProcess, 50) == WAIT_TIMEOUT && GetTickCount() < until) {
    Box box{nullptr, process.dwProcessId};
    EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
    if (!box.window) continue;
    run.boxCaption = WindowText(box.window);
    run.boxText = BoxText(box.window);
    PostMessageA(box.window, WM_COMMAND, IDOK, 0);
    tsltest::WaitUntil([&] {
      return !IsWindow(box.window) || WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
    },
                       kRunMs);
  }
  DWORD code = ~0u;
  if (WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  else TerminateProcess(process.hProcess, 99);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  run.ended = code == 0;
  run.answers = kittest::ReadAnswers(answersPath);
  return run;
}

// A copy of modbase.dll whose file version differs from the suite's in its
// low double word, as an older or newer installation's would.
bool WriteOtherVersionOfModbase(const std::string& to) {
  std::string bytes = tsltest::ReadFileBytes(ProgramFolder() + "\\modbase.dll");
  const size_t info = bytes.find(std::string("\xBD\x04\xEF\xFE", 4));
  if (bytes.empty() || info == std::string::npos || info + 16 > bytes.size()) return false;
  // The fixed version block: signature, structure version, file version
  // high and low double words.
  bytes[info + 12] = static_cast<char>(bytes[info + 12] + 1);
  return tsltest::WriteFileBytes(to, bytes);
}

class KitStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    library_ = ProgramFolder() + "\\TslZep.dll";
    product_ = kittest::VersionString(library_, "ProductName");
    ASSERT_FALSE(product_.empty());
    empty_ = folder_.path() + "\\empty";
    ASSERT_TRUE(CreateDirectoryA(empty_.c_str(), nullptr));
  }
  LoaderRun Load(const std::string& programDir, const std::string& program = "") {
    kittest::UserSettingsKey settings("loader");
    EXPECT_TRUE(settings.Set("ProgramDir", programDir));
    return RunLoader(program.empty() ? ProgramFolder() + "\\kit_loader.exe" : program, settings.path(), library_,
                     folder_.file("answers.txt"));
  }

  tsltest::TempDir folder_;
  std::string library_;
  std::string product_;
  std::string empty_;
};

TEST_F(KitStartup, WithoutModbaseTheAuthorIsToldToReinstall) {
  const LoaderRun run = Load(empty_);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.boxCaption, product_);
  EXPECT_EQ(run.boxText, "No modbase.dll found.\r\nPlease reinstall " + product_ + ".");
  EXPECT_EQ(run.answers.at("loaded"), 0);
  EXPECT_EQ(run.answers.at("modbase"), 0);
}

// A program folder too long to be held whole is named with the reason:
// reinstalling into it would not help, and no modbase of another folder
// is taken in its place.
TEST_F(KitStartup, AProgramFolderTooLongToBeHeldIsNamedWithTheReason) {
  const std::string tooLong = folder_.file(std::string(MAX_PATH, 'p'));
  const LoaderRun run = Load(tooLong);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.boxCaption, product_);
  EXPECT_EQ(run.boxText, "Can't look for \"modbase.dll\" in the program folder \"" + tooLong +
                             "\": its path is longer than the 259 characters a path can hold");
  EXPECT_EQ(run.answers.at("loaded"), 0);
  EXPECT_EQ(run.answers.at("modbase"), 0);
}

TEST_F(KitStartup, AModbaseOfAnotherVersionIsRefusedAndLetGo) {
  const std::string other = folder_.path() + "\\other";
  ASSERT_TRUE(CreateDirectoryA(other.c_str(), nullptr));
  ASSERT_TRUE(WriteOtherVersionOfModbase(other + "\\modbase.dll"));
  const LoaderRun run = Load(other);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.boxText, "modbase.dll is not the correct version for this application.");
  EXPECT_EQ(run.answers.at("loaded"), 0);
  EXPECT_EQ(run.answers.at("modbase"), 0);
}

TEST_F(KitStartup, AModbaseWithoutItsBindingFailsWithoutABox) {
  // A plug-in of the suite stands in: a library of the right kind that
  // does not export ExtCallBacks.
  const std::string bare = folder_.path() + "\\bare";
  ASSERT_TRUE(CreateDirectoryA(bare.c_str(), nullptr));
  ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\modtrail.dll").c_str(), (bare + "\\modbase.dll").c_str(), FALSE));
  const LoaderRun run = Load(bare);
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.boxText, "");
  EXPECT_EQ(run.answers.at("loaded"), 0);
  EXPECT_EQ(run.answers.at("modbase"), 0);
}

TEST_F(KitStartup, TheBatchBuilderGetsTheLibraryWithNothingStarted) {
  // The program folder names no modbase: the builder must not look for one.
  for (const char* name : {"builder.exe", "BUILDER.EXE"}) {
    SCOPED_TRACE(name);
    const std::string builder = folder_.path() + "\\" + name;
    ASSERT_TRUE(CopyFileA((ProgramFolder() + "\\kit_loader.exe").c_str(), builder.c_str(), FALSE));
    const LoaderRun run = Load(empty_, builder);
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.boxText, "");
    EXPECT_EQ(run.answers.at("loaded"), 1);
    EXPECT_EQ(run.answers.at("modbase"), 0);
    EXPECT_EQ(run.answers.at("classes"), 0);
    EXPECT_EQ(run.answers.at("freed"), 1);
    DeleteFileA(builder.c_str());
  }
}

TEST_F(KitStartup, TheProgramFolderStartsTheKitWhole) {
  const LoaderRun run = Load(ProgramFolder());
  ASSERT_TRUE(run.ended);
  EXPECT_EQ(run.boxText, "");
  EXPECT_EQ(run.answers.at("loaded"), 1);
  EXPECT_EQ(run.answers.at("modbase"), 1);
  EXPECT_EQ(run.answers.at("classes"), 1);
  EXPECT_EQ(run.answers.at("freed"), 1);
}

}  // namespace
