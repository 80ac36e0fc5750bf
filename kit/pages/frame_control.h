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
};

// The layout window's place: centred in the frame, at the top.
constexpr int kLayoutWidth = 406;
constexpr int kLayoutHeight = 273;

[[nodiscard]] bool RegisterFrameClass(HINSTANCE instance);
void UnregisterFrameClass(HINSTANCE instance);

}  // namespace kit
