// The window classes the add-in's dialogs name, registered as classes local
// to the library at load and removed at unload, and the state record's
// settings read at load.
#pragma once

#include <windows.h>

namespace author {

#define AUTHOR_DIALOG_CLASS "DD_AUTHORDIALOG"

// False when one of the library's control classes could not be registered
// (UnregisteredControlClass names it).
[[nodiscard]] bool RegisterAuthorClasses(HINSTANCE instance);
void UnregisterAuthorClasses(HINSTANCE instance);
// Options User and Company, the help file, the accelerators.
void LoadAuthorSettings(HINSTANCE instance);
void SetAuthorInstance(HINSTANCE instance);

}  // namespace author
