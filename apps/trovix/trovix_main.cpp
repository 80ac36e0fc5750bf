// trovix.exe: the program is the trovix loader library; this is only its
// entry.
#include <windows.h>

#include "apps/trovix/trovix_loader.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  trovix::RegisterLoaderClasses(instance);
  trovix::RunTrovixLoader(instance, commandLine, trovix::SystemEnvironment());
  trovix::UnregisterLoaderClasses(instance);
  return 0;
}
