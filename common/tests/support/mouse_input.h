// The mouse as tests drive it under Xvfb: inputs that SendInput plays as
// the mouse would make them, so that windows see real button presses and
// moves (drag detection, right clicks, menus).
#pragma once

#include <windows.h>

namespace tsltest {

// One mouse input: with MOUSEEVENTF_ABSOLUTE the pointer goes to the
// screen point (rounded so that it lands on that very pixel); otherwise
// the point is not used.
INPUT MouseInput(DWORD flags, POINT screen = {});

}  // namespace tsltest
