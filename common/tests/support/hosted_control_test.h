// Base fixture for tests of the DD_ input controls: the controls live in the
// suite's shared TestWindow, which records every WM_COMMAND and
// WM_PARENTNOTIFY they send in order and hands other messages to `handler`;
// plus synthetic mouse and dialog-manager input.
#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "common/tests/support/test_window.h"

namespace tsltest {

class HostedControlTest : public testing::Test {
 public:
  // Answers a message sent to the host; set *handled to end it with the result.
  using Handler = std::function<LRESULT(UINT message, WPARAM wParam, LPARAM lParam, bool* handled)>;

  static void SetUpTestSuite();
  static void TearDownTestSuite();

 protected:
  void SetUp() override;
  void TearDown() override;

  HWND Host() const;
  // A visible child of the host with the control id `id`, painted.
  HWND Create(const char* className, const char* text, DWORD style, int x, int y, int width, int height, int id,
              DWORD exStyle = 0);
  // Everything recorded since the last ClearReceived (after pumping).
  const std::vector<RecordedMessage>& Received();
  void ClearReceived();
  // The client pixel once the window has painted.
  COLORREF Pixel(HWND window, int x, int y);

  Handler handler;

 private:
  std::vector<RecordedMessage> received_;
};

inline LPARAM MousePoint(int x, int y) { return MAKELPARAM(x, y); }

// Left button down and up at a client point, then pumping.
void ClickAt(HWND window, int x, int y);

// A key as the dialog manager delivers it: WM_GETDLGCODE with the key-down
// message (the answer is returned), then WM_KEYDOWN when the answer claims it.
LRESULT DialogKey(HWND window, WPARAM key);

}  // namespace tsltest
