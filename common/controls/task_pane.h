// DD_TASKPANE: a menu shown as a task pane. Each popup of the menu is a
// bold group heading, each of its commands a blue link line with an
// optional icon ("3|Open project" shows icon 3 of the image list).
// Disabled or grayed items are hidden. Clicking a command sends it to the
// parent as WM_COMMAND; the parent updates commands and supplies tooltips
// through WM_INITMENUPOPUP.
#pragma once

#include <windows.h>

#define DD_TASKPANE_CLASS "DD_TASKPANE"

enum : UINT {
  // wParam the image list (not owned), lParam the menu (owned from now on).
  TASKPANEM_SETMENU = 2057,
};

// High words of the WM_COMMAND the pane sends for its hot command.
constexpr WORD TASKPANE_LEFTCLICK = 0x0201;   // left button released
constexpr WORD TASKPANE_RIGHTCLICK = 0x0204;  // right button pressed

// WM_INITMENUPOPUP from the pane with HIWORD(lParam) 1 asks for a command's
// tooltip: wParam is a 260-byte copy of the command's text, LOWORD(lParam)
// the command id; a changed text becomes the tooltip.
constexpr WORD TASKPANE_TOOLTIPQUERY = 1;
constexpr int kTaskPaneTextBytes = 260;

[[nodiscard]] bool RegisterTaskPaneClass(HINSTANCE instance);
void UnregisterTaskPaneClass(HINSTANCE instance);
