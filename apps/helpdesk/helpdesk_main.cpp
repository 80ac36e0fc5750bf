// helpdesk.exe: the program is the helpdesk library; this is only its
// entry.
#include <windows.h>

#include "apps/helpdesk/helpdesk.h"
#include "common/controls/control_class.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  // The form is of this class: without it there is nothing to show.
  if (!helpdesk::RegisterFormClass(instance)) {
    ReportUnregisteredControlClass(nullptr, instance);
    return 1;
  }
  HWND form = helpdesk::CreateSupportForm(instance, commandLine);
  const int code = form ? helpdesk::RunFormLoop(form) : 1;
  helpdesk::UnregisterFormClass(instance);
  return code;
}
