// Preview bitmaps of image files: the image at a quarter of its size, or a
// framed, lightened label with the file's name when it cannot be read.
#include <shlwapi.h>

#include <cstring>

#include "common/imaging/image_files.h"

namespace {

HBITMAP CreatePlaceholder(const char* path, COLORREF background) {
  const char* name = PathFindFileNameA(path ? path : "");
  const char* text = (*PathFindExtensionA(name) != 0) ? name : "image";
  const int length = lstrlenA(text);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HFONT font = CreateFontA(18, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial Narrow");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32A(dc, text, length, &size);
  const int w = size.cx + 6, h = size.cy + 6;
  HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
  ReleaseDC(nullptr, screen);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  RECT all{0, 0, w, h};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  const COLORREF frame = background == RGB(0xC0, 0xC0, 0xC0) ? RGB(0x80, 0x80, 0x80) : RGB(0xC0, 0xC0, 0xC0);
  HBRUSH frameBrush = CreateSolidBrush(frame);
  RECT outer = all, inner{1, 1, w - 1, h - 1};
  FrameRect(dc, &outer, frameBrush);
  FrameRect(dc, &inner, frameBrush);
  DeleteObject(frameBrush);
  SetTextColor(dc, frame);
  SetBkColor(dc, RGB(255, 255, 255));
  RECT clip{2, 2, w - 2, h - 2};
  ExtTextOutA(dc, 3, 3, ETO_CLIPPED, &clip, text, length, nullptr);

  // Invert, AND with a checkerboard, invert again: every other pixel white.
  const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
  HBITMAP patternBitmap = CreateBitmap(8, 8, 1, 1, pattern);
  HBRUSH checker = CreatePatternBrush(patternBitmap);
  HGDIOBJ oldBrush = SelectObject(dc, checker);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  PatBlt(dc, 0, 0, w, h, DSTINVERT);
  PatBlt(dc, 0, 0, w, h, 0x00A000C9);  // PATAND
  PatBlt(dc, 0, 0, w, h, DSTINVERT);
  SelectObject(dc, oldBrush);
  DeleteObject(checker);
  DeleteObject(patternBitmap);

  // White top-left: background painting treats white as transparent.
  SetPixel(dc, 0, 0, RGB(255, 255, 255));
  SelectObject(dc, oldFont);
  DeleteObject(font);
  SelectObject(dc, oldBitmap);
  DeleteDC(dc);
  return bitmap;
}

}  // namespace

extern "C" HBITMAP TSL_API CreateImageThumbnail(HWND window, const char* path, COLORREF background) {
  ImageDescriptor image{};
  bool loaded = LoadImageByExtension(path, &image) != 0;
  if (loaded && ScaleImagePercent(&image, 25, 25)) {
    const int w = imgkit::ImageWidth(image), h = imgkit::ImageHeight(image);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(background);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    HPALETTE palette = nullptr;
    DrawImageToDc(window, dc, &palette, 0, 0, &image, 0, 0, 1);
    SelectObject(dc, old);
    DeleteDC(dc);
    if (palette) DeleteObject(palette);
    ReleaseImage(&image);
    return bitmap;
  }
  if (loaded) ReleaseImage(&image);
  return CreatePlaceholder(path, background);
}
