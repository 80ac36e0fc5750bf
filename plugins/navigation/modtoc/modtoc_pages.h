// The property pages of modtoc's record types. Each answers the dialog
// messages of its page and leaves the record messages to the record code;
// false for a message the page leaves alone, else *result is the answer.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>

#include "common/win/handles.h"
#include "interfaces/modbase.h"

namespace modtoc {

// Any page of the type (dispatches to the functions below).
bool PageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);

bool ButtonGridPageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);
// The button grid's context menu (IDM_BUTTON_GRID) for the selected row:
// Delete is offered only for the author's own buttons.
tsl::MenuHandle LoadButtonGridMenu(const RecordNode* selected);
bool StyleGridPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);
bool SenseOptionsPageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);
bool SenseColorPageMessage(HWND page, UINT message, LPARAM lParam, INT_PTR* result);
bool ToolbarColorPageMessage(HWND page, UINT message, LPARAM lParam, INT_PTR* result);

// The check boxes of the button grid (shown or hidden), 15 by 15: made
// when the toolbar contents is loaded, freed when it is unloaded.
void CreateButtonStateImages();
void DestroyButtonStateImages();
HIMAGELIST ButtonStateImages();

}  // namespace modtoc
