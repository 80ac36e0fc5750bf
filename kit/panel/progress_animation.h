// The animation of the kit's progress windows: the control is opened on the
// kit's AVI resource and played from the window's start until it is
// destroyed.
#pragma once

#include <windows.h>

namespace kit {

// Call from the window's dialog procedure with each message; it acts on
// WM_INITDIALOG and WM_DESTROY.
void AnimateProgress(HWND window, UINT message, int control, int resource);

}  // namespace kit
