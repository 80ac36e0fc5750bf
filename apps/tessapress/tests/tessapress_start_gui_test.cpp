// Tessapress started as an author starts it: the program run with a
// project on its command line, in a process of its own. Its main window
// must come up visible with the project open, and the keys its menu shows
// (Ctrl+N, Ctrl+O, Ctrl+S) must do what the menu items do, typed as a user
// types them.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "apps/tessapress/tessapress_ids.h"
#include "common/dialogs/window_text.h"
#include "common/files/utf8_files.h"
#include "common/settings/settings.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace {

using tsltest::WaitUntil;

struct FoundWindow {
  DWORD process;
  const char* className;
  HWND found;
};

BOOL CALLBACK FindProcessWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<FoundWindow*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[64] = "";
  GetClassNameA(window, name, sizeof(name));
  if (owner != search->process || lstrcmpiA(name, search->className) != 0) return TRUE;
  search->found = window;
  return FALSE;
}

// The process's first visible top-level window of the class, waiting up to
// the timeout for it.
HWND WaitForVisibleWindow(DWORD process, const char* className, DWORD timeoutMs) {
  HWND found = nullptr;
  tsltest::WaitUntil([&] {
    FoundWindow search{process, className, nullptr};
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&search));
    found = search.found && IsWindowVisible(search.found) ? search.found : nullptr;
    return found != nullptr;
  },
                     timeoutMs);
  return found;
}

// As the screen shows it, read wide: a name in another script must show
// as itself.
std::string WindowText(HWND window) { return tsl::WindowTextUtf8(window); }

class Started {
 public:
  explicit Started(const std::string& commandLine) {
    // Started wide, as Explorer starts a program: a project's path in
    // another script reaches it whole.
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    std::wstring line = tsl::Utf8ToWide(commandLine);
    ok_ = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                         &process_) != 0;
  }
  ~Started() {
    if (!ok_) return;
    if (WaitForSingleObject(process_.hProcess, 0) != WAIT_OBJECT_0) TerminateProcess(process_.hProcess, 1);
    WaitForSingleObject(process_.hProcess, 10000);
    const tsl::KernelHandle thread(process_.hThread), program(process_.hProcess);
  }
  bool ok() const { return ok_; }
  DWORD id() const { return process_.dwProcessId; }
  HANDLE handle() const { return process_.hProcess; }

 private:
  PROCESS_INFORMATION process_{};
  bool ok_ = false;
};

TEST(TessapressStarted, ShowsItsWindowWithTheProjectAndAnswersItsMenuKeys) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  const std::string project = manual + "\\manual.tsl";
  ASSERT_TRUE(tsltest::FileExists(project));

  Started press("Tessapress.exe \"" + project + "\"");
  ASSERT_TRUE(press.ok());
  HWND main = WaitForVisibleWindow(press.id(), "TESSALINE_TESSAPRESS", 30000);
  ASSERT_NE(main, nullptr) << "Tessapress showed no main window";
  EXPECT_EQ(WindowText(main), "Tessaline Tessapress - manual.tsl");
  RECT shown{};
  GetWindowRect(main, &shown);
  EXPECT_GT(shown.right - shown.left, 200);
  EXPECT_GT(shown.bottom - shown.top, 200);
  EXPECT_FALSE(IsIconic(main));
  // Once the program waits for input it has drawn what it shows.
  WaitForInputIdle(press.handle(), 10000);
  RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  tsltest::SaveSettledScreenshot(main, "tessapress_started.bmp");

  SetForegroundWindow(main);
  ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == main; }));

  // Ctrl+S saves the open project under its name.
  const FILETIME old{0x10000000, 0x01D00000};
  {
    const tsl::FileHandle file(CreateFileA(project.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                           nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(file);
    SetFileTime(file.get(), nullptr, nullptr, &old);
  }
  auto written = [&] {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return GetFileAttributesExA(project.c_str(), GetFileExInfoStandard, &data) &&
           CompareFileTime(&data.ftLastWriteTime, &old) > 0;
  };
  tsltest::TypeControlKey('S');
  EXPECT_TRUE(WaitUntil(written)) << "Ctrl+S did not save the project";

  // Ctrl+O asks for a project to open.
  tsltest::TypeControlKey('O');
  HWND open = nullptr;
  EXPECT_TRUE(WaitUntil([&] {
    open = GetLastActivePopup(main);
    return open && open != main && IsWindowVisible(open);
  })) << "Ctrl+O showed no file dialog";
  if (open && open != main) {
    PostMessageA(open, WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(open) || !IsWindowVisible(open); }));
  }

  // Ctrl+N starts a new, untitled project.
  SetForegroundWindow(main);
  tsltest::TypeControlKey('N');
  EXPECT_TRUE(WaitUntil([&] { return WindowText(main) == "Tessaline Tessapress - untitled"; }))
      << WindowText(main);

  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(press.handle(), 20000), WAIT_OBJECT_0);
}

// A project in a folder named in another script, under its folder's name,
// opened from the command line and built: the program reads its command
// line whole (the ANSI one holds "Обзор" as "?????", which names no file,
// and Tessapress then starts untitled) and builds beside the project.
TEST(TessapressStarted, OpensAndBuildsAProjectInAFolderOfAnotherScript) {
  tsltest::TempDir folder;
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr) << "TSL_EXAMPLES names no examples folder";
  const std::string name = "\xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80";  // Обзор
  const std::string manual = folder.file(name);
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), manual.c_str()), 0);
  const std::string project = manual + "\\" + name + ".tsl";
  ASSERT_TRUE(tsl::MoveFileTo((manual + "\\manual.tsl").c_str(), project.c_str()));

  Started press("Tessapress.exe \"" + project + "\"");
  ASSERT_TRUE(press.ok());
  HWND main = WaitForVisibleWindow(press.id(), "TESSALINE_TESSAPRESS", 30000);
  ASSERT_NE(main, nullptr) << "Tessapress showed no main window";
  EXPECT_EQ(WindowText(main), "Tessaline Tessapress - " + name + ".tsl");
  WaitForInputIdle(press.handle(), 10000);

  // Build > Compile with the project's own engine.
  PostMessageA(main, WM_COMMAND, IDM_BUILD_COMPILE, 0);
  const std::string page = manual + "\\manual output\\default.htm";
  EXPECT_TRUE(WaitUntil([&] { return tsl::PathExists(page); }, 60000)) << "no " << page;

  PostMessageA(main, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(press.handle(), 20000), WAIT_OBJECT_0);
}

}  // namespace
