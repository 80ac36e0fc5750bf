// DD_COMBOEX: an editable field with a square "..." button that opens the
// list popup (IDD_DROPDOWN_LIST) under the field; the parent fills the list
// and a choice is copied into the field (the parent hears of it as the
// field's EN_CHANGE).
#pragma once

#include <windows.h>

#include "interfaces/records.h"

// To the field: open the list popup (any wParam).
#define COMBOEXM_OPENLIST 2057
// From the popup to the field's parent: wParam kFillListChoices, lParam the
// list box to fill with LB_ADDSTRING. The answer is not read.
#define COMBOEXM_FILLLIST 2035
constexpr WPARAM kFillListChoices = 7;

extern "C" {

[[nodiscard]] ATOM TSL_API RegisterComboExClass(HINSTANCE instance, BOOL global);
void TSL_API UnregisterComboExClass(HINSTANCE instance);

// Dialog procedure of the list popup (IDD_DROPDOWN_LIST); lParam of
// WM_INITDIALOG is the field.
INT_PTR CALLBACK DoComboExPopupMsgs(HWND popup, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
