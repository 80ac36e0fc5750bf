// Waits of window tests for what they need to see, bounded, instead of a
// fixed pause: this thread's messages handled until a condition holds,
// and the screen over a window settled before a screenshot. Header-only,
// so that only the tests that wait this way build it.
#pragma once
#include <windows.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "common/tests/support/test_support.h"

namespace tsltest {

// Handles this thread's messages as they arrive until `done` holds or the
// timeout passes; whether it held. For windows of the test's own thread,
// whose work happens only while their messages are handled.
template <typename Done>
bool PumpUntil(Done done, DWORD timeoutMs = 20000) {
  const DWORD start = GetTickCount();
  for (;;) {
    PumpPendingMessages();
    if (done()) return true;
    const DWORD spent = GetTickCount() - start;
    if (spent >= timeoutMs) return false;
    // Wakes at once for a message, and now and then to look again for
    // what no message announces (another process's window, a file).
    MsgWaitForMultipleObjects(0, nullptr, FALSE, std::min<DWORD>(20, timeoutMs - spent), QS_ALLINPUT);
  }
}

// Handles this thread's messages until none is waiting: what was posted or
// sent to its windows before, the input already queued for them and the
// paints they owe. Whether the queue ran dry within the time. A timer not
// yet due is not waited for: wait for what it does with PumpUntil.
inline bool PumpUntilIdle(DWORD timeoutMs = 10000) {
  return PumpUntil([] { return HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0; }, timeoutMs);
}

// Waits until the window's thread has handled what was sent to it before
// (a message sent to a window returns only then); whether it answered
// within the time.
inline bool WaitForWindowThread(HWND window, DWORD timeoutMs = 10000) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, timeoutMs, &ignored) != 0;
}

// Waits until what the screen shows over the window is what the window
// drew: its thread has handled what was sent to it, and three reads of the
// screen 50 ms apart agree (Wine copies a window's pixels to the X server
// a little after they were drawn). A window of this thread draws only
// while its messages are handled (its frame, for one, once the X server
// has mapped it), so they are handled between the reads. Whether it
// settled within the time.
inline bool WaitForSettledScreen(HWND window, DWORD timeoutMs = 3000) {
  const DWORD start = GetTickCount();
  const bool ownThread = GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
  if (!ownThread && !WaitForWindowThread(window, timeoutMs)) return false;
  const auto pause = [ownThread] {
    if (!ownThread) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, 0);
      return;
    }
    const DWORD from = GetTickCount();
    PumpUntil([from] { return GetTickCount() - from >= 50; }, 50);
    PumpPendingMessages();
  };
  if (ownThread) PumpPendingMessages();
  ScreenPixels before = ReadScreenOver(window);
  int agreeing = 0;
  for (;;) {
    pause();
    ScreenPixels now = ReadScreenOver(window);
    const bool same = now.width == before.width && now.height == before.height && now.rgb == before.rgb;
    agreeing = same ? agreeing + 1 : 0;
    before = std::move(now);
    if (agreeing >= 2) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
  }
}

// Whether the window or one of its children still owes a paint: an area
// invalidated that its thread has not drawn yet. The screen can hold still
// while a busy thread has not come to it, so a settled screen alone does
// not say the window drew.
inline BOOL CALLBACK FindChildOwingPaint(HWND child, LPARAM found) {
  if (!IsWindowVisible(child) || !GetUpdateRect(child, nullptr, FALSE)) return TRUE;
  *reinterpret_cast<bool*>(found) = true;
  return FALSE;
}
inline bool OwesPaint(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return true;
  bool owes = false;
  EnumChildWindows(window, FindChildOwingPaint, reinterpret_cast<LPARAM>(&owes));
  return owes;
}

// Waits until the window and its children owe no paint and the screen over
// the window then settled; whether both came within the time.
inline bool WaitForPaintedScreen(HWND window, DWORD timeoutMs = 10000) {
  const DWORD start = GetTickCount();
  for (;;) {
    const bool ownThread = GetWindowThreadProcessId(window, nullptr) == GetCurrentThreadId();
    const bool painted = ownThread ? PumpUntil([window] { return !OwesPaint(window); }, timeoutMs)
                                   : WaitForWindowThread(window, timeoutMs) && !OwesPaint(window);
    const DWORD spent = GetTickCount() - start;
    if (painted && WaitForSettledScreen(window, timeoutMs > spent ? timeoutMs - spent : 0) && !OwesPaint(window))
      return true;
    if (GetTickCount() - start >= timeoutMs) return false;
    if (!ownThread) MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, 0);
  }
}

// A screenshot of another thread's or process's window once the screen
// over it settled (this thread's windows: SaveScreenshotAfterPaint).
inline std::string SaveSettledScreenshot(HWND window, std::string_view name) {
  WaitForSettledScreen(window);
  return SaveWindowScreenshot(window, name);
}

}  // namespace tsltest
