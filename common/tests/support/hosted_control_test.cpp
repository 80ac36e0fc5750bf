/*
 * Runs the tests of a suite in one shared host window, made before the first test and deleted
 * after the last. Each test starts with a reset host that records the controls' notifications and
 * passes messages on to the test's handler. The controls are children of that host, and input is
 * sent to them directly, without the real mouse or keyboard.
 */
#include "common/tests/support/hosted_control_test.h"

#include "common/tests/support/test_support.h"

namespace tsltest {

namespace {
TestWindow* g_host = nullptr;
}

void HostedControlTest::SetUpTestSuite() {
  if (!g_host) g_host = new TestWindow(420, 320);
}

void HostedControlTest::TearDownTestSuite() {
  delete g_host;
  g_host = nullptr;
}

void HostedControlTest::SetUp() {
  g_host->Reset();
  g_host->Record({WM_COMMAND, WM_PARENTNOTIFY});
  // The handler is looked up at each message, so a test may set or change it after SetUp. Without
  // one, or when it leaves handled false, the empty optional says that the message was not
  // answered here.
  g_host->handler = [this](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (!handler) return std::nullopt;
    bool handled = false;
    LRESULT result = handler(message, wParam, lParam, &handled);
    if (handled) return result;
    return std::nullopt;
  };
  SetFocus(g_host->hwnd());
}

// Destroying a child takes it out of the host's list, so asking for the first child again reaches
// each in turn.
void HostedControlTest::TearDown() {
  while (HWND child = GetWindow(g_host->hwnd(), GW_CHILD)) DestroyWindow(child);
  g_host->Reset();
}

HWND HostedControlTest::Host() const { return g_host->hwnd(); }

HWND HostedControlTest::Create(const char* className, const char* text, DWORD style, int x, int y, int width,
                               int height, int id, DWORD exStyle) {
  // No WM_PARENTNOTIFY for creation: the tests watch what the controls send.
  HWND control = CreateWindowExA(exStyle | WS_EX_NOPARENTNOTIFY, className, text, WS_CHILD | WS_VISIBLE | style,
                                 x, y, width, height, Host(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
  UpdateWindow(Host());
  PumpPendingMessages();
  return control;
}

// The returned reference is to the fixture's own list: a later call adds to it, and ClearReceived
// empties it.
const std::vector<RecordedMessage>& HostedControlTest::Received() {
  for (const RecordedMessage& m : g_host->TakeMessages()) received_.push_back(m);
  return received_;
}

void HostedControlTest::ClearReceived() {
  // Messages still with the host go too, or the next Received would bring them back.
  g_host->TakeMessages();
  received_.clear();
}

COLORREF HostedControlTest::Pixel(HWND window, int x, int y) {
  // Without RDW_INVALIDATE only areas already marked invalid are painted, so a control that forgot
  // to invalidate itself still shows its old pixels.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  return ClientPixel(window, x, y);
}

void ClickAt(HWND window, int x, int y) {
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MousePoint(x, y));
  SendMessageA(window, WM_LBUTTONUP, 0, MousePoint(x, y));
  PumpPendingMessages();
}

LRESULT DialogKey(HWND window, WPARAM key) {
  MSG msg = {window, WM_KEYDOWN, key, 0, 0, {0, 0}};
  LRESULT code = SendMessageA(window, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg));
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) SendMessageA(window, WM_KEYDOWN, key, 0);
  PumpPendingMessages();
  return code;
}

}  // namespace tsltest
