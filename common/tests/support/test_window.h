// A top-level test window that hosts the control under test and records
// the messages it receives from it, in order, for Wine-style sequence
// comparisons. Under Xvfb without a window manager, Wine waits about two
// seconds when a top-level window goes away, so a test suite shares one
// (SetUpTestSuite) and calls Reset() between tests.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tsltest {

struct RecordedMessage {
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const RecordedMessage&) const = default;
};
void PrintTo(const RecordedMessage& m, std::ostream* os);

class TestWindow {
 public:
  // A visible, top-level window with a white background whose client area
  // is `width` x `height`.
  TestWindow(int width, int height, DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE);
  ~TestWindow();
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  HWND hwnd() const { return hwnd_; }

  // Forgets the recorded messages, the recording set and the handler, and
  // repaints the window white.
  void Reset();

  // Messages to record from now on (both sent and posted ones).
  void Record(std::set<UINT> messages) { recorded_ = std::move(messages); }
  // Handles the waiting posted messages, then returns what was recorded
  // since the last call.
  std::vector<RecordedMessage> TakeMessages();

  // Called before default handling; a value ends the message with it.
  std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> handler;

  // The window procedure's body (internal).
  static LRESULT Dispatch(HWND, UINT, WPARAM, LPARAM);

 private:
  HWND hwnd_ = nullptr;
  std::set<UINT> recorded_;
  std::vector<RecordedMessage> messages_;
};

// Colour of a pixel of a window's client area as drawn on the screen.
COLORREF ClientPixel(HWND window, int x, int y);
// Every second pixel of a window's client area as drawn on the screen,
// row by row: what tests compare to see whether the picture changed.
std::vector<COLORREF> ClientPixels(HWND window);

// Whether the system draws a window's own scroll bar (OBJID_VSCROLL or
// OBJID_HSCROLL): shown, greyed or not, as against hidden.
bool ScrollBarShown(HWND window, LONG bar);

// Saves a screenshot as BMP in the artifacts folder (SaveWindowScreenshot)
// once what was drawn has reached the screen; draws nothing itself, so a
// hot item or a drag band stays as it is.
std::string SaveScreenshotAfterPaint(HWND window, std::string_view name);

}  // namespace tsltest
