// Registration and painting helpers shared by the DD_ controls.
#pragma once

#include <windows.h>

// Registers a control class with one pointer of window data; `cursor` and
// `background` may be null. Makes sure the common controls the DD_
// controls build on (tooltips, image lists) are registered too.
bool RegisterControlClass(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, HCURSOR cursor,
                          HBRUSH background);
// The same with `extraBytes` of window data and the arrow cursor; returns
// the class atom (0 on failure).
ATOM RegisterControlClassAtom(HINSTANCE instance, const char* name, WNDPROC proc, UINT style, int extraBytes,
                              HBRUSH background);

// A copy of the dialog class ("#32770") under another name, with the
// program's icon and menu (either may be null), for a program whose main
// window is a dialog. Returns the class atom (0 on failure).
ATOM RegisterDialogClassCopy(HINSTANCE instance, const char* name, HICON icon, const char* menu);

// A memory picture compatible with `target` that a control draws on and
// then copies to the window in one step, so nothing flickers.
class MemoryPicture {
 public:
  MemoryPicture(HDC target, int width, int height);
  ~MemoryPicture();
  MemoryPicture(const MemoryPicture&) = delete;
  MemoryPicture& operator=(const MemoryPicture&) = delete;

  HDC dc() const { return dc_; }
  // Copies the whole picture to `target` with its top-left corner at x, y.
  void CopyTo(HDC target, int x, int y) const;

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  int width_, height_;
};
