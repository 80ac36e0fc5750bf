// The control's own window classes: each window carries the C++ object
// that created it (passed as the creation parameter) and hands it every
// message after WM_NCCREATE. The object gets its handle before WM_CREATE
// and loses it after WM_NCDESTROY.
#pragma once

#include <windows.h>

namespace qrtoc {

// Registers the class in the DLL once; true when it is there.
bool RegisterObjectClass(const char* name, WNDPROC procedure);

// T has a member `HWND window_` and `LRESULT OnMessage(UINT, WPARAM, LPARAM)`
// this procedure may reach (a friend).
template <typename T>
LRESULT CALLBACK ObjectProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* created = static_cast<T*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    created->window_ = window;
  }
  auto* self = reinterpret_cast<T*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (!self) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcA(window, message, wParam, lParam);
  }
  return self->OnMessage(message, wParam, lParam);
}

}  // namespace qrtoc
