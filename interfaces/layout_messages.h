// The messages of an engine's layout window (EXTM_CREATELAYOUTWINDOW makes
// it) and of the frame that holds it. The programs' frame pages and
// previews and the engine modules send them to each other, so their
// numbers are part of the module interface.
#pragma once

#include <windows.h>

enum : UINT {
  // To the frame: wParam a toolbar command, lParam 1 to enable it, 0 to
  // disable it.
  LAYOUTWM_ENABLEBUTTON = 2030,
  // Recompute the layout and repaint it (after a page applied).
  LAYOUTWM_REDRAW = 2040,
  // wParam a pane: answers the frame's pane before (after) it, or 0.
  LAYOUTWM_PREVIOUSPANE = 2043,
  LAYOUTWM_NEXTPANE = 2044,
  // Destroy every pane; then make the default panes again.
  LAYOUTWM_CLEAR = 2045,
  LAYOUTWM_RESET = 2046,
};
