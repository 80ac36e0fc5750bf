// Tessapress.exe: the program is the tessapress library; this is only its
// entry.
#include <windows.h>

#include <string>

#include "common/settings/program_command_line.h"
#include "apps/tessapress/tessapress.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  // The command line read wide and held as UTF-8, as every path of the
  // suite is: the ANSI one WinMain gets holds a name in another script as
  // a row of '?'.
  const std::string commandLine = tsl::ProgramCommandLineTail();
  HWND main = press::StartTessapress(instance, commandLine.c_str());
  if (!main) return 1;
  // The main window is made hidden so that it is laid out, centred and the
  // project opened before anyone sees it; then it shows as the starting
  // program was asked to show.
  ShowWindow(main, show);
  UpdateWindow(main);
  const int code = press::RunMessageLoop();
  press::EndTessapress();
  return code;
}
