// The module's dialogs, made from its templates: one that cannot be made
// because a window class it needs is missing says which class, and why,
// instead of opening nothing without a word.
#pragma once

#include <windows.h>

// A modal dialog of `module`'s template `name`. -1 when it could not be
// made (as the system answers), after a box (owner's) named the class
// that could not be registered; no caller takes -1 for a button.
INT_PTR RunModalDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM parameter);

// A modeless dialog of `module`'s template `name`; null when it could not
// be made, after a box (owner's) named the class that could not be
// registered.
HWND CreateModelessDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM parameter);
