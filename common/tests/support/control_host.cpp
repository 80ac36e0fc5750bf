/*
 * One top-level window of the process serves each ControlHost in turn: the constructor creates or
 * resizes it and stores its own address in the window's user data, where Proc looks up the object
 * a message belongs to. There is one such slot, so a host must be gone before the next is made.
 * ClickAt and DialogKey send their messages straight to a control and then pump, so that what it
 * posted is handled before they return.
 */
#include "common/tests/support/control_host.h"

#include "common/tests/support/test_support.h"


namespace tsltest {

namespace {
constexpr char kHostClass[] = "TslTestControlHost";
}

// GoogleTest finds this by argument-dependent lookup when it prints a value: WM_COMMAND with
// wParam 0x00010005 reads "message 0x111, id 5, code 1".
void PrintTo(const HostMessage& m, std::ostream* os) {
  *os << "{message 0x" << std::hex << m.message << ", id " << std::dec << LOWORD(m.wParam) << ", code "
      << HIWORD(m.wParam) << ", lParam 0x" << std::hex << static_cast<long long>(m.lParam) << std::dec << "}";
}

ControlHost::ControlHost(int width, int height) {
  static bool registered = false;
  if (!registered) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = Proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = kHostClass;
    RegisterClassA(&wc);
    registered = true;
  }
  // Creating and destroying a top-level window costs Wine about a second,
  // so the tests of one process share one host window.
  static HWND shared = nullptr;
  if (!shared || !IsWindow(shared)) {
    shared = CreateWindowExA(0, kHostClass, "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, width, height,
                             nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  } else {
    SetWindowPos(shared, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
  }
  window_ = shared;
  // Messages sent while a new window was being created found no address here and took the default
  // handling; from now on they reach this object.
  SetWindowLongPtrA(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetForegroundWindow(window_);
  SetFocus(window_);
  PumpPendingMessages();
}

ControlHost::~ControlHost() {
  if (!window_) return;
  while (HWND child = GetWindow(window_, GW_CHILD)) DestroyWindow(child);
  PumpPendingMessages();
  // Cleared only after the children are gone and the queue is pumped, so their last messages still
  // reach this host and later ones do not touch a destroyed object.
  SetWindowLongPtrA(window_, GWLP_USERDATA, 0);
  InvalidateRect(window_, nullptr, TRUE);
}

HWND ControlHost::Create(const char* className, const char* text, DWORD style, int x, int y,
                         int width, int height, int id, DWORD exStyle) {
  HWND control = CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y,
                                 width, height, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                 GetModuleHandleA(nullptr), nullptr);
  UpdateWindow(window_);
  PumpPendingMessages();
  return control;
}

LRESULT CALLBACK ControlHost::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* host = reinterpret_cast<ControlHost*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (host) {
    if (message == WM_COMMAND || message == WM_PARENTNOTIFY) {
      // Child creation and destruction are not what the tests watch.
      if (message != WM_PARENTNOTIFY || (LOWORD(wParam) != WM_CREATE && LOWORD(wParam) != WM_DESTROY))
        host->received.push_back({message, wParam, lParam});
    }
    // The message is recorded before the handler sees it, so setting handled does not keep it out
    // of received.
    if (host->handler) {
      bool handled = false;
      LRESULT result = host->handler(message, wParam, lParam, &handled);
      if (handled) return result;
    }
    if (message == WM_DESTROY) host->window_ = nullptr;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

std::string SaveScreenshotAfterPaint(HWND window, std::string_view name) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpPendingMessages();
  return SaveWindowScreenshot(window, name);
}

COLORREF ClientPixel(HWND window, int x, int y) {
  UpdateWindow(window);
  HDC dc = GetDC(window);
  COLORREF color = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return color;
}

void ClickAt(HWND window, int x, int y) {
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MousePoint(x, y));
  SendMessageA(window, WM_LBUTTONUP, 0, MousePoint(x, y));
  PumpPendingMessages();
}

LRESULT DialogKey(HWND window, WPARAM key) {
  MSG msg = {window, WM_KEYDOWN, key, 0, 0, {0, 0}};
  LRESULT code = SendMessageA(window, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&msg));
  // Both flags have the value 4, so a control that answers only DLGC_WANTARROWS (1) gets no
  // WM_KEYDOWN.
  if (code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) SendMessageA(window, WM_KEYDOWN, key, 0);
  PumpPendingMessages();
  return code;
}

}  // namespace tsltest
