// DD_SPLASH: the splash picture the loaders and Trovix show while Word
// starts. The creation parameter is a bitmap resource id of the module
// that creates the window; the window takes the bitmap's size, centred in
// the work area and topmost, shows the module's product name and version
// in its corner, and closes itself after 3 seconds or on a click.
#pragma once

#include <windows.h>

#define DD_SPLASH_CLASS "DD_SPLASH"

namespace winlib {
// How far the version text keeps from the picture's right and bottom
// edges: inside the frame the splash pictures draw around themselves.
inline constexpr int kSplashTextInset = 12;
}  // namespace winlib

namespace winlib {

// False when it could not be registered (UnregisteredControlClass names it).
[[nodiscard]] bool RegisterSplashClass(HINSTANCE module);
void UnregisterSplashClass(HINSTANCE module);
LRESULT CALLBACK SplashWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace winlib
