// Drawing pieces of the contents styles' previews in the frames designer,
// shared by the plug-ins built on modtoc: an off-screen bitmap at the
// pane's size, the 7-pixel sample font, fills and the module's bitmaps.
#pragma once

#include <windows.h>

#include "common/win/handles.h"

namespace modtoc {

// What a preview draws on, at the pane's size (the target's clip box
// without a pane); copied into the target in one piece when it goes.
class OffScreen {
 public:
  OffScreen(HWND pane, HDC target);
  ~OffScreen();
  OffScreen(const OffScreen&) = delete;
  OffScreen& operator=(const OffScreen&) = delete;

  HDC dc() const { return dc_.get(); }
  int Width() const { return area_.right - area_.left; }
  int Height() const { return area_.bottom - area_.top; }

 private:
  static RECT AreaOf(HWND pane, HDC target);

  // In this order: the bitmap is selected out before it and the context go.
  HDC target_;
  RECT area_;
  tsl::MemoryDc dc_;
  tsl::BitmapHandle bitmap_;
  tsl::SelectedObject selected_;
};

// The "Small Fonts" face at a pixel height, selected while it lives.
class SmallFont {
 public:
  SmallFont(HDC dc, int height);

 private:
  // In this order: the font is selected out before it is deleted.
  tsl::FontHandle font_;
  tsl::SelectedObject selected_;
};

void Fill(HDC dc, const RECT& area, COLORREF color);
// A bitmap resource of the module (Instance()) at its own size; nothing
// when the module lacks it.
void DrawBitmap(HDC dc, UINT id, int x, int y);
int BitmapWidth(UINT id);
// The same with its magenta pixels left out (the page shows through).
void DrawMaskedBitmap(HDC dc, UINT id, int x, int y);
// The colour, or the system colour when it is automatic (kNoColor).
COLORREF OrSystem(COLORREF color, int systemColor);
void DrawTextAt(HDC dc, int x, int y, const char* text, COLORREF color);

}  // namespace modtoc
