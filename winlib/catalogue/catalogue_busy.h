// Keeps the mouse and shows the wait cursor while a catalogue file is read
// or written, as long as the object lives.
#pragma once

#include <windows.h>

class CatalogueBusyCursor {
 public:
  explicit CatalogueBusyCursor(HWND owner) : owner_(owner) {
    if (owner_) SetCapture(owner_);
    previous_ = SetCursor(LoadCursor(nullptr, IDC_WAIT));
  }
  ~CatalogueBusyCursor() {
    SetCursor(previous_);
    if (owner_ && GetCapture() == owner_) ReleaseCapture();
  }
  CatalogueBusyCursor(const CatalogueBusyCursor&) = delete;
  CatalogueBusyCursor& operator=(const CatalogueBusyCursor&) = delete;

 private:
  HWND owner_;
  HCURSOR previous_;
};
