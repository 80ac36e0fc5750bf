// The small widgets every pane of the contents control uses: its fonts,
// the owner-drawn bitmap button and the list box with colours and a
// horizontal extent that follows its widest item.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "common/helpdata/color_text.h"
#include "common/win/handles.h"

namespace qrtoc {

// A font of the face at tenths of a point on the screen, default
// character set; the caption font is Helvetica at 9 points.
HFONT MakeFont(std::string_view face, int tenths);
HFONT MakeCaptionFont();
// Owns one font; replacing it deletes the old one.
class FontHolder {
 public:
  void Reset(HFONT font) { font_.reset(font); }
  HFONT Get() const { return font_.get(); }

 private:
  tsl::FontHandle font_;
};

void SetWindowFont(HWND window, HFONT font);
std::string WindowText(HWND window, size_t limit);

// An owner-drawn push button with a 16 by 16 picture beside its caption.
class BitmapButton {
 public:
  BitmapButton() = default;
  ~BitmapButton();
  BitmapButton(const BitmapButton&) = delete;
  BitmapButton& operator=(const BitmapButton&) = delete;

  bool Create(HWND parent, int id, const std::string& caption, int bitmap, const RECT& place);
  HWND Handle() const { return window_; }
  // Caption and picture together, as the buttons switch between two uses.
  void SetFace(const std::string& caption, int bitmap);
  // The parent hands on its WM_DRAWITEM for the button.
  void Draw(const DRAWITEMSTRUCT& item) const;
  // A double click reaches the parent as a command; it counts as another
  // press, so two quick clicks act twice.
  void OnDoubleClick();

  bool Pressed() const { return pressed_; }

 private:
  static LRESULT CALLBACK Subclass(HWND, UINT, WPARAM, LPARAM, UINT_PTR, DWORD_PTR);
  LRESULT OnMouse(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  tsl::BitmapHandle image_;  // lent to the button, which keeps none
  bool tracking_ = false;
  bool pressed_ = false;
};

// A list box with its text and background colour (kNoColor: the
// system's), whose horizontal extent grows with the widest item added.
class ColourList {
 public:
  ColourList() = default;
  ~ColourList();
  ColourList(const ColourList&) = delete;
  ColourList& operator=(const ColourList&) = delete;

  bool Create(HWND parent, int id, DWORD style, const RECT& place, bool horizontalExtent = true);
  HWND Handle() const { return window_; }
  void SetColours(COLORREF text, COLORREF background);
  // The parent hands on its WM_CTLCOLORLISTBOX for the list.
  HBRUSH OnColour(HDC dc);
  int AddString(std::string_view text, LPARAM data);
  // After the model filled the list directly: the extent takes in every
  // item there is.
  void FitExtent();
  void Reset();

 private:
  HWND window_ = nullptr;
  COLORREF text_ = kNoColor;
  COLORREF background_ = kNoColor;
  tsl::BrushHandle brush_;
  bool extentOption_ = true;
  int widest_ = 0;
};

}  // namespace qrtoc
