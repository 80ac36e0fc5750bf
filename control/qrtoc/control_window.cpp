#include "control/qrtoc/control_window.h"

#include <commctrl.h>

#include "control/qrtoc/qrtoc_module.h"

namespace qrtoc {

namespace {

constexpr char kWindowClass[] = "TessalineContentsControl";

// The control's class redraws nothing whole on resize: its tab window
// covers it and repaints itself.
bool RegisterWindowClass(WNDPROC procedure) {
  WNDCLASSEXA windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (GetClassInfoExA(ModuleInstance(), kWindowClass, &windowClass)) return true;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = ModuleInstance();
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  return RegisterClassExA(&windowClass) != 0;
}

}  // namespace

ControlWindow::ControlWindow() : help_(fetcher_, view_) {}

ControlWindow::~ControlWindow() { Destroy(); }

void ControlWindow::SetTargetFrame(const std::string& name) { targetFrame_ = name.empty() ? "SCR" : name; }

bool ControlWindow::Create(HWND parent, const RECT& rect, IOleClientSite*) {
  if (window_) return true;
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TREEVIEW_CLASSES | ICC_TAB_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  if (!RegisterWindowClass(&ControlWindow::Procedure)) return false;
  window_ = CreateWindowExA(0, kWindowClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                            rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, parent, nullptr,
                            ModuleInstance(), this);
  return window_ != nullptr;
}

void ControlWindow::Destroy() {
  if (window_) DestroyWindow(window_);
  window_ = nullptr;
}

void ControlWindow::Move(const RECT& rect) {
  if (window_) {
    MoveWindow(window_, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
  }
}

bool ControlWindow::PreTranslate(const MSG&) { return false; }

void ControlWindow::ShowLocation(std::string_view) {}

LRESULT CALLBACK ControlWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<ControlWindow*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcA(window, message, wParam, lParam);
  }
  if (!self->window_) self->window_ = window;
  return self->OnMessage(message, wParam, lParam);
}

LRESULT ControlWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window_, message, wParam, lParam);
}

}  // namespace qrtoc
