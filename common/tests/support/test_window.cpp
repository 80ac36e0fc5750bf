/*
 * Runs a top-level window whose messages a test can record or answer. The constructor hands the
 * object to window creation, and the window procedure stores it in the window's extra bytes at
 * WM_NCCREATE. From then on a message goes to the record if its number is wanted, then to the
 * handler, and to default handling unless the handler gave a value. The other functions read
 * scroll bar state and pixels, or let the screen settle before a screenshot.
 */
#include "common/tests/support/test_window.h"

#include "common/tests/support/settled_waits.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace tsltest {

namespace {
constexpr char kClassName[] = "TslTestWindow";

LRESULT CALLBACK TestWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp);

void RegisterOnce() {
  static bool done = false;
  if (done) return;
  WNDCLASSA wc{};
  wc.lpfnWndProc = TestWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kClassName;
  // Room for the TestWindow pointer at offset 0. The system fills it with zero, so Dispatch finds
  // null for messages that come before WM_NCCREATE.
  wc.cbWndExtra = sizeof(void*);
  RegisterClassA(&wc);
  done = true;
}
}  // namespace

void PrintTo(const RecordedMessage& m, std::ostream* os) {
  *os << "{msg " << m.msg << ", wParam " << static_cast<long long>(m.wParam) << ", lParam "
      << static_cast<long long>(m.lParam) << "}";
}

TestWindow::TestWindow(int width, int height, DWORD style) {
  RegisterOnce();
  RECT r{0, 0, width, height};
  // Grows the rectangle by frame and caption so that the client area gets the size asked for. Left
  // and top turn negative, so the size is taken from the differences.
  AdjustWindowRect(&r, style, FALSE);
  hwnd_ = CreateWindowExA(0, kClassName, "Test", style, 40, 40, r.right - r.left, r.bottom - r.top,
                          nullptr, nullptr, GetModuleHandleA(nullptr), this);
  SetForegroundWindow(hwnd_);
  UpdateWindow(hwnd_);
  PumpPendingMessages();
}

TestWindow::~TestWindow() {
  // A test may have destroyed the window itself.
  if (IsWindow(hwnd_)) {
    // The messages of destruction then find no object and go to default handling, not to a handler
    // whose test is over.
    SetWindowLongPtrA(hwnd_, 0, 0);
    DestroyWindow(hwnd_);
  }
  PumpPendingMessages();
}

void TestWindow::Reset() {
  // Messages still waiting belong to the test before and must arrive before the record is cleared.
  // The repaint comes last, when no handler can interfere.
  PumpPendingMessages();
  recorded_.clear();
  messages_.clear();
  handler = nullptr;
  RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

std::vector<RecordedMessage> TestWindow::TakeMessages() {
  PumpPendingMessages();
  std::vector<RecordedMessage> out;
  out.swap(messages_);
  return out;
}

namespace {
LRESULT CALLBACK TestWindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_NCCREATE) {
    auto* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
    SetWindowLongPtrA(w, 0, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
  }
  return TestWindow::Dispatch(w, m, wp, lp);
}
}  // namespace

LRESULT TestWindow::Dispatch(HWND w, UINT m, WPARAM wp, LPARAM lp) {
  auto* self = reinterpret_cast<TestWindow*>(GetWindowLongPtrA(w, 0));
  if (self) {
    // Recorded ahead of the handler, so a message the handler answers counts too.
    if (self->recorded_.count(m)) self->messages_.push_back({m, wp, lp});
    if (self->handler) {
      if (auto result = self->handler(w, m, wp, lp)) return *result;
    }
  }
  return DefWindowProcA(w, m, wp, lp);
}

bool ScrollBarShown(HWND window, LONG bar) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  if (!GetScrollBarInfo(window, bar, &info)) return false;
  // Entry 0 is the state of the bar as a whole. A greyed bar carries a different flag and so
  // counts as shown.
  return (info.rgstate[0] & STATE_SYSTEM_INVISIBLE) == 0;
}

COLORREF ClientPixel(HWND window, int x, int y) {
  const tsl::WindowDc dc(window);
  return GetPixel(dc.get(), x, y);
}

std::vector<COLORREF> ClientPixels(HWND window) {
  RECT client{};
  GetClientRect(window, &client);
  std::vector<COLORREF> pixels;
  const tsl::WindowDc dc(window);
  // A client area of 5 x 3 gives columns 0, 2, 4 of rows 0 and 2: six values.
  for (int y = 0; y < client.bottom; y += 2)
    for (int x = 0; x < client.right; x += 2) pixels.push_back(GetPixel(dc.get(), x, y));
  return pixels;
}

std::string SaveScreenshotAfterPaint(HWND window, std::string_view name) {
  // Wine copies a window's pixels to the X server a little later; the
  // screenshot reads the screen once what it shows over the window settled.
  PumpUntilIdle(3000);
  GdiFlush();
  WaitForSettledScreen(window);
  return SaveWindowScreenshot(window, name);
}

}  // namespace tsltest
