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

// Has the thread of `window` (another thread of this process) play the
// inputs, and waits until that thread has taken from its queue the mouse
// message the last of them makes, whichever loop of the thread takes it
// (its own, a menu's, a drag's), and has then answered a message sent to
// it: the input was handled. False when the input could not be played or
// the thread did not take it within the time (it went to another thread's
// window, or the thread is stuck). The test's own thread handles its input
// with PumpUntilIdle instead.
bool SendMouseInputTo(HWND window, const std::vector<INPUT>& inputs, DWORD timeoutMs = 20000);

}  // namespace tsltest
