// DD_SIZEWINDOW: a miniature monitor on whose 4:3 screen the author drags
// and sizes a target window (DD_SIZEWINDOWCHILD). The page that holds it
// sets and reads the rectangle in screen-area coordinates and hears of the
// author's changes as WM_COMMAND with notification 1.
#pragma once

#include <windows.h>

#define DD_SIZEWINDOW_CLASS "DD_SIZEWINDOW"
#define DD_SIZEWINDOWCHILD_CLASS "DD_SIZEWINDOWCHILD"

// Pictures of the monitor and of the child's caption, in each module that
// shows the window (plugins/shared/layout_designer/resources/size_window.rc).
#define IDB_SIZE_SYSMENU 10006
#define IDB_SIZE_FOOT_RIGHT 10007
#define IDB_SIZE_BUTTONS_MAXIMIZED 10008
#define IDB_SIZE_BUTTONS 10009
#define IDB_SIZE_FOOT_LEFT 10010

enum : UINT {
  SIZEWM_SETCOLOR = 2031,    // lParam the child's background colour
  SIZEWM_SETPICTURE = 2057,  // wParam LOWORD position, HIWORD repeat mode; lParam path or 0
  SIZEWM_GETRECT = 2066,     // wParam int* maximized out or 0; lParam int[4] out
  SIZEWM_SETRECT = 2067,     // wParam 1 to maximize; lParam int[4] in and out
};
constexpr WORD SIZEWN_CHANGED = 1;

namespace tsldesigner {

// Registers both classes in `instance` (global classes when asked); the
// module calls it when it is loaded and the unregister when unloaded.
// False when one could not be registered (UnregisteredControlClass names
// it); both are tried.
[[nodiscard]] bool RegisterSizeWindowClasses(HINSTANCE instance, BOOL global);
void UnregisterSizeWindowClasses(HINSTANCE instance);

}  // namespace tsldesigner
