// The mouse as tests drive it under Xvfb: inputs that SendInput plays as
// the mouse would make them, so that windows see real button presses and
// moves (drag detection, right clicks, menus).
#pragma once

#include <windows.h>

#include <vector>

namespace tsltest {

// One mouse input: with MOUSEEVENTF_ABSOLUTE the pointer goes to the
// screen point (rounded so that it lands on that very pixel); otherwise
// the point is not used.
INPUT MouseInput(DWORD flags, POINT screen = {});

// Plays the inputs and waits until the thread of `window` (another thread
// of this process) has taken from its queue the mouse message the last of
// them makes, and has handled it (a message it is not seen taking, as in a
// drag's own loop, is waited out until that thread is idle). Whether the
// input was played and the thread settled within the time. The
// test's own thread handles its input with PumpUntilIdle instead.
bool SendMouseInputTo(HWND window, const std::vector<INPUT>& inputs, DWORD timeoutMs = 10000);

}  // namespace tsltest
