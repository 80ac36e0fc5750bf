// helpdesk started as the kit's Help menu starts it: the program with the
// engine, the contents system and the kit's path on its command line. Its
// form comes up filled from them; Cancel ends the program.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "apps/helpdesk/helpdesk_ids.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

// Starts the real helpdesk.exe, finds its window from outside, reads the fields and ends it with
// Cancel. Search carries the process id into the window enumeration and the found window back out.
// The test polls for the form, then waits for the exit code, each for up to 20 seconds.
struct Search {
  DWORD process;
  HWND found;
};
BOOL CALLBACK FindForm(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  char name[64] = "";
  GetClassNameA(window, name, sizeof(name));
  // The process id keeps out a helpdesk form that someone else has open, and the visibility check
  // waits until the form is shown.
  if (owner == search->process && lstrcmpA(name, "DD_TECHSUPPORT") == 0 && IsWindowVisible(window)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}

TEST(HelpdeskProgram, TheFormShowsFilledFromTheCommandLineAndCancelEndsIt) {
  const std::string line = "\"" + tsltest::TestProgramFolder() + "\\helpdesk.exe\" -e\"Kit HTML Help\" -t\"Not applicable\" \"" +
                           tsltest::TestProgramFolder() + "\\TslZep.dll\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  // CreateProcessA takes a writable text, so it gets a copy.
  std::string commandLine = line;
  ASSERT_TRUE(CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, tsltest::TestProgramFolder().c_str(),
                             &startup, &process));
  Search search{process.dwProcessId, nullptr};
  tsltest::WaitUntil([&] {
    EnumWindows(FindForm, reinterpret_cast<LPARAM>(&search));
    return search.found != nullptr;
  },
                     20000);
  HWND form = search.found;
  // Not an assertion that returns: the process must still be waited for or ended and its handles
  // closed.
  EXPECT_NE(form, nullptr) << "the form did not show";
  if (form) {
    char text[128] = "";
    GetWindowTextA(form, text, sizeof(text));
    EXPECT_STREQ(text, "Hollenbrake helpdesk request form");
    GetDlgItemTextA(form, IDC_SUPPORT_BUILDING, text, sizeof(text));
    EXPECT_STREQ(text, "Kit HTML Help");
    GetDlgItemTextA(form, IDC_SUPPORT_CONTENTS, text, sizeof(text));
    EXPECT_STREQ(text, "Not applicable");
    GetDlgItemTextA(form, IDC_SUPPORT_PRODUCT, text, sizeof(text));
    EXPECT_STREQ(text, "Tessaline 5.2.2026.1212");
    tsltest::SaveSettledScreenshot(form, "helpdesk_program.bmp");
    // Cancel, as a user clicks it.
    PostMessageA(form, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(form, IDCANCEL)));
  }
  // Stays nonzero when the wait runs out, so the check below fails then; the 99 is never read
  // back.
  DWORD code = ~0u;
  if (WaitForSingleObject(process.hProcess, 20000) == WAIT_OBJECT_0) GetExitCodeProcess(process.hProcess, &code);
  else TerminateProcess(process.hProcess, 99);
  EXPECT_EQ(code, 0u);
  // Take over both handles to close them at the end of the test.
  const tsl::KernelHandle thread(process.hThread), program(process.hProcess);
}

}  // namespace
