// The window classes of the common library (the DD_ controls), registered
// as classes local to a module while it is loaded, so that the dialogs in
// its resources can use them.
#pragma once

#include <windows.h>

// False when one could not be registered (UnregisteredControlClass names it).
[[nodiscard]] bool RegisterCommonWindowClasses(HINSTANCE instance);
void UnregisterCommonWindowClasses(HINSTANCE instance);
