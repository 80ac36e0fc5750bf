/*
 * Posts messages to a hidden window whose procedure counts them, runs PumpMessages, then peeks at
 * the thread's queue to see what the pump left there.
 */
#include <gtest/gtest.h>

#include "common/text/text_format.h"

namespace {

int g_handled = 0;

LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    ++g_handled;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// When both tests run in one process, the second RegisterClassA fails because the class exists,
// and the window is still created from the first registration.
HWND CreateCountingWindow() {
  WNDCLASSA wc = {};
  wc.lpfnWndProc = CountingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "TslPumpTest";
  RegisterClassA(&wc);
  return CreateWindowExA(0, "TslPumpTest", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         wc.hInstance, nullptr);
}

TEST(PumpMessages, HandlesWaitingMessages) {
  HWND window = CreateCountingWindow();
  ASSERT_TRUE(window);
  g_handled = 0;
  for (int i = 0; i < 3; ++i) PostMessageA(window, WM_APP, 0, 0);
  EXPECT_EQ(PumpMessages(nullptr), 0);
  EXPECT_EQ(g_handled, 3);
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_APP, WM_APP, PM_NOREMOVE));
  DestroyWindow(window);
}

// A long operation pumping inside a program's main loop must not eat the
// quit that ends that loop.
TEST(PumpMessages, QuitReachesTheOuterLoop) {
  HWND window = CreateCountingWindow();
  g_handled = 0;
  PostMessageA(window, WM_APP, 0, 0);
  // The system yields WM_QUIT only once no posted message waits, so the WM_APP above is counted
  // first.
  PostQuitMessage(7);
  EXPECT_EQ(PumpMessages(nullptr), 1);
  EXPECT_EQ(g_handled, 1);
  MSG message;
  // PM_REMOVE also keeps the quit, with its exit code 7, from reaching a later test on this
  // thread.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(message.wParam, 7u);
  DestroyWindow(window);
}

}  // namespace
