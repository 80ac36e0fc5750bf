// zep started as a user starts it, on a machine where Word is installed
// but the kit's library is not in the Windows folder: the program finds
// Word, shows the missing library in its error box and ends when the box
// is answered, without starting Word.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "apps/zeploader/tests/loader_fixtures.h"

namespace {

std::string DialogText(HWND box) {
  std::string all;
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char text[512] = "";
    GetWindowTextA(child, text, sizeof(text));
    all += text;
    all += "\n";
  }
  return all;
}

TEST(ZepProgram, AMissingKitLibraryIsShownAndTheProgramEnds) {
  char windows[MAX_PATH] = "";
  GetWindowsDirectoryA(windows, sizeof(windows));
  const std::string library = std::string(windows) + "\\TslZep.dll";
  ASSERT_FALSE(tsltest::FileExists(library)) << "this machine has the kit installed in its Windows folder";

  loadertest::ClassKeys classes({".doc", loadertest::kWordProgId});
  tsltest::TempDir folder;
  const std::string word = loadertest::InstallWord(folder);
  loadertest::RegisterWord("\"" + word + "\" /n");
  const std::string log = folder.file("word starts.log");
  SetEnvironmentVariableA("TSL_WORD_LOG", log.c_str());

  const std::string program = tsltest::TestProgramFolder() + "\\zep.exe";
  std::string line = "\"" + program + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             tsltest::TestProgramFolder().c_str(), &startup, &process));
  HWND box = loadertest::WaitForWindow(process.dwProcessId, "#32770", "ZEP loading error!", 20000);
  EXPECT_NE(box, nullptr) << "no error box";
  if (box) {
    EXPECT_NE(DialogText(box).find("Can't find \"" + library + "\"\r\nPlease reinstall ZEP"), std::string::npos)
        << DialogText(box);
    Sleep(300);
    tsltest::SaveWindowScreenshot(box, "zep_program_error.bmp");
    PostMessageA(box, WM_COMMAND, IDOK, 0);
  }
  DWORD code = ~0u;
  if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0) {
    GetExitCodeProcess(process.hProcess, &code);
  } else {
    TerminateProcess(process.hProcess, 99);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  SetEnvironmentVariableA("TSL_WORD_LOG", nullptr);
  EXPECT_EQ(code, 0u);
  EXPECT_FALSE(tsltest::FileExists(log)) << "Word was started";
}

}  // namespace
