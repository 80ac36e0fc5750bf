// A dialog's own state, kept in the dialog's user slot for as long as the
// dialog stands: made at WM_INITDIALOG and freed at WM_NCDESTROY, so that
// what a window keeps goes with the window, not with the library.
#pragma once

#include <windows.h>

#include <new>

namespace kit {

template <typename State>
State* DialogStateOf(HWND dialog) {
  return dialog ? reinterpret_cast<State*>(GetWindowLongPtrA(dialog, DWLP_USER)) : nullptr;
}

// The state a message to the dialog's procedure works on: new at
// WM_INITDIALOG (null when memory is out), freed at WM_NCDESTROY (null
// then), else the one kept; null before WM_INITDIALOG.
template <typename State>
State* DialogStateFor(HWND dialog, UINT message) {
  if (message == WM_INITDIALOG) {
    auto* made = new (std::nothrow) State{};
    if (made) SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(made));
    return made;
  }
  State* state = DialogStateOf<State>(dialog);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrA(dialog, DWLP_USER, 0);
    delete state;
    return nullptr;
  }
  return state;
}

}  // namespace kit
