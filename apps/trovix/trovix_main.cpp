// trovix.exe: the program is the trovix loader library; this is only its
// entry.
#include <windows.h>

#include <string>

#include "common/settings/program_command_line.h"
#include "apps/trovix/trovix_loader.h"
#include "common/controls/control_class.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The command line read wide and held as UTF-8, as every path of the
  // suite is: the ANSI one WinMain gets holds a name in another script as
  // a row of '?'.
  const std::string commandLine = tsl::ProgramCommandLineTail();
  // The loader's window is made of these: without them it cannot start.
  if (!trovix::RegisterLoaderClasses(instance)) {
    ReportUnregisteredControlClass(nullptr, instance);
    trovix::UnregisterLoaderClasses(instance);
    return 1;
  }
  trovix::RunTrovixLoader(instance, commandLine.c_str(), trovix::SystemEnvironment());
  trovix::UnregisterLoaderClasses(instance);
  return 0;
}
