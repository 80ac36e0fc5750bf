// DD_HELP: hosts an HTML Help window inside a dialog (the help page of a
// property sheet, the documentation panes). The help window is made the
// first time a context is shown, as a child without title bar or toolbar
// filling the control, and follows the control's size.
#pragma once

#include <windows.h>

#define DD_HELP_CLASS "DD_HELP"

enum : UINT {
  // lParam a help context id; the same context twice in a row, or 0 once
  // the window exists, shows nothing new.
  HELPM_SHOWCONTEXT = 2039,
  // lParam the help target "file>window type" (">main" when no type is
  // given). The window stays; the next context comes from the new file.
  HELPM_SETFILE = 2057,
};

// `global` adds CS_GLOBALCLASS.
bool RegisterHelpClass(HINSTANCE instance, BOOL global);
void UnregisterHelpClass(HINSTANCE instance);
