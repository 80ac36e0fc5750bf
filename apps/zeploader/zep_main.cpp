// zep.exe: the program is the zep loader library; this is only its entry.
#include <windows.h>

#include "apps/zeploader/zep_loader.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  zep::RunZepLoader(instance, commandLine, zep::SystemEnvironment());
  PostQuitMessage(0);
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) DispatchMessageA(&message);
  return 0;
}
