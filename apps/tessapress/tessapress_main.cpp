// Tessapress.exe: the program is the tessapress library; this is only its
// entry.
#include <windows.h>
#include "apps/tessapress/tessapress.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int show) {
  HWND main = press::StartTessapress(instance, commandLine);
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
