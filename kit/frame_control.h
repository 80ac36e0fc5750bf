// DD_FRAME, the place of an output engine's window-layout designer on the
// kit's layout page: the engine makes the layout window, the frame gives it
// its place and passes the page's commands to it.
#pragma once

#include <windows.h>

namespace kit {

enum : UINT {
  // wParam the page's toolbar, lParam the engine's ModuleEntry: the engine
  // creates its layout window (once).
  kFrameCreateLayout = 2057,
  // wParam a toolbar command, lParam 1 to enable it, 0 to disable it.
  kFrameEnableButton = 2030,
  // Passed to the layout window: redraw the layout after a page applied;
  // the frame answers the layout window's answer.
  kFrameRedrawLayout = 2040,
};

// The layout window's place: centred in the frame, at the top.
constexpr int kLayoutWidth = 406;
constexpr int kLayoutHeight = 273;

void RegisterFrameClass(HINSTANCE instance);
void UnregisterFrameClass(HINSTANCE instance);

}  // namespace kit
