// helpdesk.exe: the program is the helpdesk library; this is only its
// entry.
#include <windows.h>

#include <string>

#include "common/settings/program_command_line.h"
#include "apps/helpdesk/helpdesk.h"
#include "common/controls/control_class.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  // The command line read wide and held as UTF-8, as every path of the
  // suite is: the ANSI one WinMain gets holds a name in another script as
  // a row of '?'.
  const std::string commandLine = tsl::ProgramCommandLineTail();
  // The form is of this class: without it there is nothing to show.
  if (!helpdesk::RegisterFormClass(instance)) {
    ReportUnregisteredControlClass(nullptr, instance);
    return 1;
  }
  HWND form = helpdesk::CreateSupportForm(instance, commandLine.c_str());
  const int code = form ? helpdesk::RunFormLoop(form) : 1;
  helpdesk::UnregisterFormClass(instance);
  return code;
}
