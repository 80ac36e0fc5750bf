#include "common/tests/support/mouse_input.h"

#include <atomic>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/tests/support/settled_waits.h"
#include "common/win/handles.h"

namespace tsltest {
namespace {

// What the watched thread is to take from its queue (one watch at a time:
// the hook runs in that thread). The inputs of a call carry its mark as
// their extra information, which the message keeps: the pointer moves
// Wine passes on from the X server (reports of earlier moves among them)
// carry none, so the mark tells the call's own input from those.
struct Watch {
  std::atomic<ULONG_PTR> mark{0};
  std::atomic<UINT> message{0};  // WM_LBUTTONDOWN ... or WM_MOUSEMOVE
  std::atomic<LONG> x{0}, y{0};  // where a move leaves the pointer
  // A move the thread took that was not the call's, and where it left the
  // pointer: the pointer went elsewhere since.
  std::atomic<bool> matched{false}, strayMove{false};
  tsl::KernelHandle taken{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  // The inputs the thread is to play when it is sent `play` with the mark.
  const UINT play = RegisterWindowMessageA("TslTestPlayMouseInput");
  std::vector<INPUT> inputs;
  std::atomic<bool> played{false};
};
Watch& TheWatch() {
  static Watch watch;
  return watch;
}

// Marks that no other input carries: the high word names the tests. The
// inputs before the last carry the mark with its earlier bit: the thread
// may take them one by one, and only the last one's message ends the wait.
constexpr ULONG_PTR kEarlierInput = 0x8000u;
ULONG_PTR NextMark() {
  static std::atomic<ULONG_PTR> count{0};
  return 0x75310000u | (++count & 0x7FFFu);
}

// The client-area message the button part of the input makes; a move's
// for none.
UINT MessageOf(DWORD flags) {
  if (flags & MOUSEEVENTF_RIGHTUP) return WM_RBUTTONUP;
  if (flags & MOUSEEVENTF_LEFTUP) return WM_LBUTTONUP;
  if (flags & MOUSEEVENTF_MIDDLEUP) return WM_MBUTTONUP;
  if (flags & MOUSEEVENTF_RIGHTDOWN) return WM_RBUTTONDOWN;
  if (flags & MOUSEEVENTF_LEFTDOWN) return WM_LBUTTONDOWN;
  if (flags & MOUSEEVENTF_MIDDLEDOWN) return WM_MBUTTONDOWN;
  return WM_MOUSEMOVE;
}

// Whether the message is the one the input makes: over the client area or
// the frame, a press also as a double click.
bool IsMessageOf(UINT message, UINT expected) {
  const UINT frame = expected - WM_LBUTTONDOWN + WM_NCLBUTTONDOWN;
  const bool press = expected == WM_LBUTTONDOWN || expected == WM_RBUTTONDOWN || expected == WM_MBUTTONDOWN;
  return message == expected || message == frame || (press && (message == expected + 2 || message == frame + 2));
}

// Runs in the watched thread each time it takes a mouse message from its
// queue, whichever loop takes it (its own, a menu's, a drag's).
LRESULT CALLBACK WatchTakenInput(int code, WPARAM message, LPARAM data) {
  Watch& watch = TheWatch();
  const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(data);
  if (code == HC_ACTION && mouse && IsMessageOf(static_cast<UINT>(message), watch.message)) {
    const bool ours = mouse->dwExtraInfo == watch.mark;
    const bool earlier = mouse->dwExtraInfo == (watch.mark | kEarlierInput);
    // Moves of one queue merge into the last: a report of the X server's
    // that follows the call's move at once may take its place, carrying
    // the same point.
    const bool there = mouse->pt.x == watch.x && mouse->pt.y == watch.y;
    if (ours || (watch.message == WM_MOUSEMOVE && there)) {
      watch.matched = true;
      SetEvent(watch.taken.get());
    } else if (watch.message == WM_MOUSEMOVE && !earlier) {
      watch.strayMove = true;
      SetEvent(watch.taken.get());
    }
  }
  return CallNextHookEx(nullptr, code, message, data);
}

using HookHandle = std::unique_ptr<std::remove_pointer_t<HHOOK>, decltype(&UnhookWindowsHookEx)>;

// The window's own thread plays the inputs. Wine moves the X server's
// pointer for each move played, and the thread of the window under it
// hears of each such move later from the X server, as a move of its own:
// played by another thread, such a late report of an earlier move took the
// pointer back there after the last one. Played by the window's thread,
// Wine passes on only the reports of its latest move.
LRESULT CALLBACK PlayInWindowThread(int code, WPARAM sent, LPARAM data) {
  Watch& watch = TheWatch();
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(data);
  if (code == HC_ACTION && call && call->message == watch.play && static_cast<ULONG_PTR>(call->lParam) == watch.mark) {
    watch.played = SendInput(static_cast<UINT>(watch.inputs.size()), watch.inputs.data(), sizeof(INPUT)) ==
                   watch.inputs.size();
  }
  return CallNextHookEx(nullptr, code, sent, data);
}

bool PlayInThreadOf(HWND window, std::vector<INPUT> inputs, DWORD timeoutMs) {
  Watch& watch = TheWatch();
  watch.inputs = std::move(inputs);
  watch.played = false;
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutA(window, watch.play, 0, static_cast<LPARAM>(watch.mark), SMTO_NORMAL, timeoutMs,
                             &ignored) != 0 &&
         watch.played;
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
  Watch& watch = TheWatch();
  if (!watch.taken) return false;
  const DWORD start = GetTickCount();
  const auto left = [&] {
    const DWORD spent = GetTickCount() - start;
    return spent < timeoutMs ? timeoutMs - spent : 0;
  };
  std::vector<INPUT> marked = inputs;
  const ULONG_PTR mark = NextMark();
  for (INPUT& input : marked) input.mi.dwExtraInfo = mark | kEarlierInput;
  marked.back().mi.dwExtraInfo = mark;
  POINT before{};
  GetCursorPos(&before);
  watch.mark = mark;
  watch.message = MessageOf(marked.back().mi.dwFlags);
  watch.matched = watch.strayMove = false;
  watch.x = watch.y = -1;
  ResetEvent(watch.taken.get());
  const DWORD thread = GetWindowThreadProcessId(window, nullptr);
  const HookHandle watching(SetWindowsHookExA(WH_MOUSE, WatchTakenInput, nullptr, thread), UnhookWindowsHookEx);
  const HookHandle playing(SetWindowsHookExA(WH_CALLWNDPROC, PlayInWindowThread, nullptr, thread),
                           UnhookWindowsHookEx);
  if (!watching || !playing) return false;
  if (!PlayInThreadOf(window, std::move(marked), left())) return false;
  // The pointer is where the input put it once SendInput has returned.
  POINT at{};
  GetCursorPos(&at);
  watch.x = at.x;
  watch.y = at.y;
  // A lone move onto the point the pointer was at moves nothing: there is
  // no message to wait for, only what the thread was given before.
  const bool move = watch.message == WM_MOUSEMOVE;
  if (move && inputs.size() == 1 && at.x == before.x && at.y == before.y)
    return WaitForWindowThread(window, timeoutMs);
  while (!watch.matched) {
    if (WaitForSingleObject(watch.taken.get(), left()) != WAIT_OBJECT_0) return false;
    ResetEvent(watch.taken.get());
    if (watch.matched) break;
    // The thread took a move elsewhere and the pointer is no longer where
    // the input put it: a late report of an earlier move (one played
    // before this call) took the move's place. The move is played again.
    POINT now{};
    GetCursorPos(&now);
    if (watch.strayMove.exchange(false) && (now.x != at.x || now.y != at.y)) {
      std::vector<INPUT> again{MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at)};
      again.back().mi.dwExtraInfo = mark;
      if (!PlayInThreadOf(window, std::move(again), left())) return false;
    }
  }
  // Taken; handled once the thread answers what was sent after it.
  return WaitForWindowThread(window, left());
}

}  // namespace tsltest
