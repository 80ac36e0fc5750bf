// Single-line value fields: DD_GENERICEDIT (a text with up to two square
// buttons whose presses go to the parent), DD_FILE (a file or folder path:
// "..." browses, "X" clears, a read-only field shows the path shortened
// with "...\") and DD_EDITSPIN (a number with an up-down control).
#pragma once

#include <windows.h>

#include "interfaces/records.h"

// Style bits of DD_GENERICEDIT and DD_FILE.
#define EFS_READONLY 0x1  // no inner edit: the field paints its text itself
#define EFS_BROWSE 0x10   // "..." button, number 1
#define EFS_CLEAR 0x20    // "X" button, number 0

// DD_GENERICEDIT: lParam = the owner's item; the text is asked from the
// parent with WM_NOTIFY TVN_GETDISPINFOA.
#define GENERICEDITM_SETITEM 2031
#define GENERICEDITM_GETITEM 2032
// wParam = button number; the field posts WM_COMMAND code 2033 with the
// button number as lParam to its parent.
#define GENERICEDITM_PRESSBUTTON 2033
// wParam = first string id, lParam = module instance: one tooltip per button.
#define GENERICEDITM_SETTIPS 2036

// DD_FILE: wParam 1 browses, 0 clears.
#define FILEM_PRESSBUTTON 2033
#define FILEM_SETTIPS 2036

// DD_EDITSPIN: wParam = new value or -1 to keep the shown one, lParam =
// MAKELONG(maximum, minimum) or 0 to keep the range.
#define EDITSPINM_SETVALUE 2058
// Style bits of DD_EDITSPIN.
#define ESS_READONLY 0x1
#define ESS_FLAT 0x2

extern "C" {

[[nodiscard]] ATOM TSL_API RegisterGenericEditClass(HINSTANCE instance, BOOL global);
void TSL_API UnregisterGenericEditClass(HINSTANCE instance);
[[nodiscard]] ATOM TSL_API RegisterFileClass(HINSTANCE instance, BOOL global);
void TSL_API UnregisterFileClass(HINSTANCE instance);
[[nodiscard]] ATOM TSL_API RegisterEditSpinClass(HINSTANCE instance);
void TSL_API UnregisterEditSpinClass(HINSTANCE instance);

// Writes `path` into `out` (at least MAX_PATH bytes), shortened to the
// width of `rect` in the font selected into `dc`: leading folders after
// the first "\" give way to "...\"; the last component is never cut.
void TSL_API ShortenPathToWidth(HDC dc, const char* path, char* out, const RECT* rect);

}  // extern "C"
