// trovix.exe: the program is the trovix loader library; this is only its
// entry.
#include <windows.h>

#include "apps/trovix/trovix_loader.h"
#include "common/controls/control_class.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  // The loader's window is made of these: without them it cannot start.
  if (!trovix::RegisterLoaderClasses(instance)) {
    ReportUnregisteredControlClass(nullptr, instance);
    trovix::UnregisterLoaderClasses(instance);
    return 1;
  }
  trovix::RunTrovixLoader(instance, commandLine, trovix::SystemEnvironment());
  trovix::UnregisterLoaderClasses(instance);
  return 0;
}
