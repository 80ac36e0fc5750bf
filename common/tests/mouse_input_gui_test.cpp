// The tests' mouse: input played at another thread's window comes back
// once that thread has handled it, also when the thread's own loop takes
// it (drag detection), and input that never reaches the thread is reported
// as not handled instead of being waited out and called done.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <vector>

#include "common/tests/support/mouse_input.h"
#include "common/tests/support/settled_waits.h"
#include "common/win/handles.h"

namespace {

// What the window of the other thread has handled, written by that thread.
std::atomic<UINT> g_lastMessage{0};
std::atomic<LONG> g_lastX{-1}, g_lastY{-1};
std::atomic<int> g_releasesHandled{0}, g_dragLoopsEnded{0};
std::atomic<bool> g_detectDrag{false};

LRESULT CALLBACK TargetProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    g_lastMessage = message;
    g_lastX = static_cast<short>(LOWORD(lParam));
    g_lastY = static_cast<short>(HIWORD(lParam));
  }
  if (message == WM_LBUTTONDOWN && g_detectDrag) {
    // As a tree view does: a loop of the window's own takes the mouse's
    // messages until the button is released or the pointer leaves.
    POINT at{g_lastX.load(), g_lastY.load()};
    ClientToScreen(window, &at);
    DragDetect(window, at);
    ++g_dragLoopsEnded;
    return 0;
  }
  if (message == WM_LBUTTONUP) ++g_releasesHandled;
  if (message == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcA(window, message, wParam, lParam);
}

struct TargetThread {
  RECT place{200, 200, 400, 350};
  std::atomic<HWND> window{nullptr};
};

DWORD WINAPI RunTarget(void* parameter) {
  auto* target = static_cast<TargetThread*>(parameter);
  WNDCLASSA wc{};
  wc.lpfnWndProc = TargetProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.lpszClassName = "TslMouseTarget";
  RegisterClassA(&wc);
  const RECT& r = target->place;
  HWND window = CreateWindowExA(WS_EX_TOPMOST, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, r.left, r.top,
                                r.right - r.left, r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  target->window = window;
  if (!window) return 1;
  MSG message;
  while (GetMessageA(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return 0;
}

class MouseInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    thread_.reset(CreateThread(nullptr, 0, RunTarget, &target_, 0, nullptr));
    ASSERT_TRUE(thread_);
    ASSERT_TRUE(tsltest::WaitUntil([&] { return target_.window.load() && IsWindowVisible(target_.window.load()); }));
    ASSERT_TRUE(tsltest::WaitForWindowThread(target_.window.load()));
    g_detectDrag = false;
  }
  void TearDown() override {
    if (HWND window = target_.window.load()) PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(WaitForSingleObject(thread_.get(), 20000), WAIT_OBJECT_0);
  }
  POINT Inside(int dx, int dy) const { return {target_.place.left + dx, target_.place.top + dy}; }

  TargetThread target_;
  tsl::KernelHandle thread_;
};

TEST_F(MouseInputTest, InputComesBackHandledByTheWindowsThread) {
  using tsltest::MouseInput;
  struct Case {
    const char* name;
    std::vector<INPUT> inputs;
    UINT handled;  // the window's last mouse message once the call is back
    POINT at;      // in the window
  };
  const POINT first = Inside(40, 30), second = Inside(120, 90);
  const Case cases[] = {
      {"a move onto the window", {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, first)}, WM_MOUSEMOVE, {40, 30}},
      {"a move onto the point the pointer is at", {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, first)}, WM_MOUSEMOVE, {40, 30}},
      {"moves in steps: the last counts",
       {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Inside(60, 50)),
        MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, second)},
       WM_MOUSEMOVE,
       {120, 90}},
      {"a click", {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)}, WM_LBUTTONUP, {120, 90}},
      {"a right click", {MouseInput(MOUSEEVENTF_RIGHTDOWN), MouseInput(MOUSEEVENTF_RIGHTUP)}, WM_RBUTTONUP, {120, 90}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(tsltest::SendMouseInputTo(target_.window.load(), c.inputs));
    EXPECT_EQ(g_lastMessage.load(), c.handled);
    EXPECT_EQ(g_lastX.load(), c.at.x);
    EXPECT_EQ(g_lastY.load(), c.at.y);
  }
}

// The release that ends a drag detection is taken by the window's own
// loop, not by the thread's message loop: the call still comes back once
// the loop has ended and the press has been handled.
TEST_F(MouseInputTest, AReleaseTakenByTheWindowsOwnLoopIsWaitedFor) {
  using tsltest::MouseInput;
  g_detectDrag = true;
  const int ended = g_dragLoopsEnded.load();
  ASSERT_TRUE(tsltest::SendMouseInputTo(target_.window.load(),
                                        {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Inside(50, 50)),
                                         MouseInput(MOUSEEVENTF_LEFTDOWN)}));
  EXPECT_EQ(g_dragLoopsEnded.load(), ended) << "the loop ended before the release";
  const int releases = g_releasesHandled.load();
  ASSERT_TRUE(tsltest::SendMouseInputTo(target_.window.load(), {MouseInput(MOUSEEVENTF_LEFTUP)}));
  EXPECT_EQ(g_dragLoopsEnded.load(), ended + 1);
  EXPECT_EQ(g_releasesHandled.load(), releases) << "the loop took the release, not the window";
}

// A click beside the window goes to whatever is there, never to the
// window's thread: the call says so once its time is up.
TEST_F(MouseInputTest, InputThatNeverReachesTheThreadIsNotHandled) {
  using tsltest::MouseInput;
  const POINT beside{target_.place.right + 100, target_.place.bottom + 100};
  const int releases = g_releasesHandled.load();
  EXPECT_FALSE(tsltest::SendMouseInputTo(target_.window.load(),
                                         {MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, beside),
                                          MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)},
                                         1000));
  EXPECT_EQ(g_releasesHandled.load(), releases);
}

}  // namespace
