// helpdesk.exe: the program is the helpdesk library; this is only its
// entry.
#include <windows.h>

#include "apps/helpdesk/helpdesk.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  helpdesk::RegisterFormClass(instance);
  HWND form = helpdesk::CreateSupportForm(instance, commandLine);
  const int code = form ? helpdesk::RunFormLoop(form) : 1;
  helpdesk::UnregisterFormClass(instance);
  return code;
}
