// The messages of an engine's layout window (EXTM_CREATELAYOUTWINDOW makes
// it) and of the frame that holds it. The programs' frame pages and
// previews and the engine modules send them to each other, so their
// numbers are part of the module interface.
#pragma once

#include <windows.h>

#include <cstdint>

enum : UINT {
  // To the frame: wParam a toolbar command, lParam 1 to enable it, 0 to
  // disable it. To a layout window, wParam 0: send the frame the state of
  // its buttons as the focused pane now has it.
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

// One button of an engine's layout toolbar, laid out as the host's toolbar
// takes it: EXTM_GETTOOLBAR answers a list of them ended by a row whose
// image is -1. The image is the button's key in the host's table of
// pictures and tips (0 for a separator); data and text are pointer-sized,
// so a list written as 32-bit numbers would be read wrongly by a 64-bit
// host.
struct LayoutToolbarRow {
  int32_t image;
  int32_t command;
  uint8_t state;  // 4: enabled
  uint8_t style;  // 1: separator
  uint8_t reserved[2];
  INT_PTR data;
  INT_PTR text;  // the button's tip
};
#if !defined(_WIN64)
static_assert(sizeof(LayoutToolbarRow) == 20);
#endif
constexpr int32_t kLayoutToolbarEnd = -1;
