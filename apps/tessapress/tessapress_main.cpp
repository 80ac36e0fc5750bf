// Tessapress.exe: the program is the tessapress library; this is only its
// entry.
#include <windows.h>
#include "apps/tessapress/tessapress.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  if (!press::StartTessapress(instance, commandLine)) return 1;
  const int code = press::RunMessageLoop();
  press::EndTessapress();
  return code;
}
