#include "common/tests/support/mouse_input.h"

#include <atomic>

#include "common/tests/support/settled_waits.h"

namespace tsltest {
namespace {

// The message the watched thread is to take from its queue (one watch at
// a time: the hook runs in that thread), and the event it sets then.
std::atomic<UINT> g_waitForButton{0};  // WM_LBUTTONDOWN ... or 0: a move
std::atomic<LONG> g_waitForX{0}, g_waitForY{0};
HANDLE g_taken = nullptr;

// The client-area message the button part of the input makes; 0 for none.
UINT ButtonMessage(DWORD flags) {
  if (flags & MOUSEEVENTF_RIGHTUP) return WM_RBUTTONUP;
  if (flags & MOUSEEVENTF_LEFTUP) return WM_LBUTTONUP;
  if (flags & MOUSEEVENTF_MIDDLEUP) return WM_MBUTTONUP;
  if (flags & MOUSEEVENTF_RIGHTDOWN) return WM_RBUTTONDOWN;
  if (flags & MOUSEEVENTF_LEFTDOWN) return WM_LBUTTONDOWN;
  if (flags & MOUSEEVENTF_MIDDLEDOWN) return WM_MBUTTONDOWN;
  return 0;
}

// Whether the message is the one the button makes: over the client area or
// the frame, a press also as a double click.
bool IsMessageOf(UINT message, UINT button) {
  const UINT frame = button - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
  const bool press = button == WM_LBUTTONDOWN || button == WM_RBUTTONDOWN || button == WM_MBUTTONDOWN;
  return message == button || message == frame || (press && (message == button + 2 || message == frame + 2));
}

LRESULT CALLBACK WatchTakenInput(int code, WPARAM removal, LPARAM data) {
  const auto* message = reinterpret_cast<const MSG*>(data);
  if (code == HC_ACTION && removal == PM_REMOVE) {
    const bool move = message->message == WM_MOUSEMOVE || message->message == WM_NCMOUSEMOVE;
    if (g_waitForButton ? IsMessageOf(message->message, g_waitForButton)
                        : move && message->pt.x == g_waitForX && message->pt.y == g_waitForY)
      SetEvent(g_taken);
  }
  return CallNextHookEx(nullptr, code, removal, data);
}

}  // namespace

INPUT MouseInput(DWORD flags, POINT screen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags;
  if (flags & MOUSEEVENTF_ABSOLUTE) {
    // Absolute positions run 0..65535 across the screen; rounded up so
    // that they map back onto the same pixel.
    input.mi.dx = MulDiv(screen.x, 65536, GetSystemMetrics(SM_CXSCREEN)) + 1;
    input.mi.dy = MulDiv(screen.y, 65536, GetSystemMetrics(SM_CYSCREEN)) + 1;
  }
  return input;
}

bool SendMouseInputTo(HWND window, const std::vector<INPUT>& inputs, DWORD timeoutMs) {
  if (inputs.empty()) return true;
  if (!g_taken) g_taken = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  POINT before{};
  GetCursorPos(&before);
  const DWORD lastFlags = inputs.back().mi.dwFlags;
  g_waitForButton = ButtonMessage(lastFlags);
  // The pointer is where the input puts it as soon as SendInput returns;
  // an absolute move's point is known before.
  if (!g_waitForButton && (lastFlags & MOUSEEVENTF_ABSOLUTE)) {
    g_waitForX = static_cast<LONG>((static_cast<LONGLONG>(inputs.back().mi.dx) * GetSystemMetrics(SM_CXSCREEN)) >> 16);
    g_waitForY = static_cast<LONG>((static_cast<LONGLONG>(inputs.back().mi.dy) * GetSystemMetrics(SM_CYSCREEN)) >> 16);
  }
  ResetEvent(g_taken);
  HHOOK hook = SetWindowsHookExA(WH_GETMESSAGE, WatchTakenInput, nullptr, GetWindowThreadProcessId(window, nullptr));
  if (!hook) return false;
  bool taken = SendInput(static_cast<UINT>(inputs.size()), const_cast<INPUT*>(inputs.data()), sizeof(INPUT)) ==
               inputs.size();
  POINT at{};
  GetCursorPos(&at);
  if (!g_waitForButton && (at.x != g_waitForX || at.y != g_waitForY)) {
    g_waitForX = at.x;
    g_waitForY = at.y;
  }
  // A lone move onto the point the pointer was at makes no message.
  const bool stayed = !g_waitForButton && inputs.size() == 1 && at.x == before.x && at.y == before.y;
  // Seeing the thread take the message is the quick way back; a message
  // the hook does not see (a drag's own loop, moves merged into one) is
  // waited out by the thread settling, which a handled input always ends in.
  if (taken && !stayed) (void)WaitForSingleObject(g_taken, timeoutMs);
  UnhookWindowsHookEx(hook);
  return taken && WaitForWindowThread(window, timeoutMs);
}

}  // namespace tsltest
