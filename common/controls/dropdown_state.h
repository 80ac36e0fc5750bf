// State of a DD_COMBOEX field, shared by the field and its list popup.
#pragma once

#include <windows.h>

#include "common/win/handles.h"

struct ComboExField {
  BOOL tracking;           // the left button went down on the field
  BOOL pressed;            // the cursor is over the button while tracking
  HWND edit;               // inner edit
  HWND popup;              // open list popup, null when none
  tsl::BrushHandle brush;  // COLOR_WINDOW
  WNDPROC editProc;        // inner edit's own procedure
  WNDPROC listProc;        // popup list box's own procedure
  BOOL closing;            // the popup is being closed
  BOOL clicked;            // the last selection came from a mouse click
};

inline ComboExField* ComboExState(HWND field) {
  return reinterpret_cast<ComboExField*>(GetWindowLongPtrA(field, 0));
}
