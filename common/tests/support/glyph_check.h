// Whether a font draws a letter as itself or as the box a font draws for a
// letter it lacks: the letter's ink is compared with that of a code point
// no font has (U+0378, unassigned). A window that shows a Japanese name in
// a font without Japanese letters shows such boxes. Header-only, so that
// only the tests that check this build it.
#pragma once
#include <windows.h>

#include <vector>

namespace tsltest {

// The dark pixels of one letter drawn black on white in `font`, as a map.
inline std::vector<bool> LetterInk(HFONT font, wchar_t letter) {
  constexpr int kSide = 48;
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, kSide, kSide);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldPicture = SelectObject(dc, picture);
  HGDIOBJ oldFont = SelectObject(dc, font ? static_cast<HGDIOBJ>(font) : GetStockObject(DEFAULT_GUI_FONT));
  RECT all{0, 0, kSide, kSide};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  TextOutW(dc, 4, 4, &letter, 1);
  std::vector<bool> ink(kSide * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) ink[y * kSide + x] = GetRValue(GetPixel(dc, x, y)) < 128;
  SelectObject(dc, oldFont);
  SelectObject(dc, oldPicture);
  DeleteObject(picture);
  DeleteDC(dc);
  return ink;
}

// True when `font` draws `letter` with ink of its own, not the box of a
// letter it lacks.
inline bool DrawsLetter(HFONT font, wchar_t letter) {
  const std::vector<bool> ink = LetterInk(font, letter);
  bool any = false;
  for (bool dark : ink) any = any || dark;
  return any && ink != LetterInk(font, L'\u0378');
}

}  // namespace tsltest
