// DD_HELP: hosts an HTML Help window inside a dialog (the help page of a
// property sheet, the documentation panes). The help window is made the
// first time a context is shown, as a child without title bar or toolbar
// filling the control, and follows the control's size.
#pragma once

#include <windows.h>

#include "interfaces/help_messages.h"

#define DD_HELP_CLASS "DD_HELP"

// `global` adds CS_GLOBALCLASS.
[[nodiscard]] bool RegisterHelpClass(HINSTANCE instance, BOOL global);
void UnregisterHelpClass(HINSTANCE instance);
