// The module's dialogs, made from its templates: one that cannot be made
// because a window class it needs is missing says which class, and why,
// instead of opening nothing without a word.
#pragma once

#include <windows.h>

#include <cstddef>

// A modal dialog of `module`'s template `name`. -1 when it could not be
// made (as the system answers), after a box (owner's) said why
// (ReportDialogNotMade); no caller takes -1 for a button.
INT_PTR RunModalDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM parameter);

// A modeless dialog of `module`'s template `name`; null when it could not
// be made, after a box (owner's) said why (ReportDialogNotMade).
HWND CreateModelessDialog(HINSTANCE module, const char* name, HWND owner, DLGPROC proc, LPARAM parameter);

// A dialog of `module` made from `dialogTemplate` (`size` bytes) could not
// be made; `error` is what the system answered then. A box (owner's)
// names the first class the template needs that is missing (the dialog's
// own class, then its controls' in their order) with its reason; when
// none is, the module's first class that could not be registered; when
// every class is there, or there is no template, the system's text for
// `error` (nothing when it is 0). A template that does not hold together
// names no class.
void ReportDialogNotMade(HWND owner, HINSTANCE module, const void* dialogTemplate, size_t size, DWORD error);
// The same for the module's template `name`.
void ReportDialogNotMade(HWND owner, HINSTANCE module, const char* name, DWORD error);
