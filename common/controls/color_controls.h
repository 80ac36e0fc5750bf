// Colour controls: the plain swatch DD_COLOR256, the colour field
// DD_COLORDLG with its "..." button and modal colour dialog (IDD_COLOR),
// and the 4 by 4 grid of standard colours DD_PURE. Colour values follow
// common/color_text.h.
#pragma once

#include <windows.h>

#include "common/helpdata/color_text.h"

// DD_COLOR256: wParam = colour-set flag, lParam = colour; repaints.
#define COLOR256M_SETCOLOR 2031
#define COLOR256M_GETCOLOR 2032

// DD_COLORDLG: lParam = colour or kNoColor; repaints.
#define COLORDLGM_SETCOLOR 2031
#define COLORDLGM_GETCOLOR 2032
// Runs the colour dialog below the field.
#define COLORDLGM_OPENDIALOG 2057
// Code of the WM_COMMAND the field posts before EN_CHANGE when the dialog
// returned another colour.
#define COLORDLGN_COLORCHANGED 1

// Private message of the colour dialog: refresh its controls from the
// working colour; wParam 1 also rewrites the three edits.
#define COLORDLGM_REFRESH 2035

extern "C" {

[[nodiscard]] ATOM TSL_API RegisterColor256Class(HINSTANCE instance, BOOL global);
void TSL_API UnregisterColor256Class(HINSTANCE instance);
[[nodiscard]] ATOM TSL_API RegisterColorDlgClass(HINSTANCE instance, BOOL global);
void TSL_API UnregisterColorDlgClass(HINSTANCE instance);
[[nodiscard]] ATOM TSL_API RegisterPureClass(HINSTANCE instance, BOOL global);
void TSL_API UnregisterPureClass(HINSTANCE instance);

// Dialog procedure of the colour dialog (IDD_COLOR); lParam of WM_INITDIALOG is the
// DD_COLORDLG field. Ends with the working colour.
INT_PTR CALLBACK DoColorDialogMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
