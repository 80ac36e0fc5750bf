// Preview bitmaps of image files: the image at a quarter of its size, or a
// framed, lightened label with the file's name when it cannot be read.
#include <shlwapi.h>

#include <cstring>

#include "common/imaging/image_files.h"
#include "common/win/handles.h"
#include "common/controls/drawn_text.h"

namespace {

using tsl::BitmapHandle;
using tsl::BrushHandle;
using tsl::SelectedObject;

HBITMAP CreatePlaceholder(const char* path, COLORREF background) {
  const char* name = PathFindFileNameA(path ? path : "");
  const char* text = (*PathFindExtensionA(name) != 0) ? name : "image";
  const int length = lstrlenA(text);
  const tsl::WindowDc screen(nullptr);
  const tsl::MemoryDc dc(CreateCompatibleDC(screen.get()));
  const tsl::FontHandle font(
      CreateFontA(18, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial Narrow"));
  const SelectedObject fontSelected(dc.get(), font.get());
  SIZE size{};
  tsl::TextExtentUtf8(dc.get(), std::string_view(text, static_cast<size_t>(length)), &size);
  const int w = size.cx + 6, h = size.cy + 6;
  BitmapHandle bitmap(CreateCompatibleBitmap(screen.get(), w, h));
  const SelectedObject bitmapSelected(dc.get(), bitmap.get());
  RECT all{0, 0, w, h};
  FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));

  const COLORREF frame = background == RGB(0xC0, 0xC0, 0xC0) ? RGB(0x80, 0x80, 0x80) : RGB(0xC0, 0xC0, 0xC0);
  {
    const BrushHandle frameBrush(CreateSolidBrush(frame));
    RECT outer = all, inner{1, 1, w - 1, h - 1};
    FrameRect(dc.get(), &outer, frameBrush.get());
    FrameRect(dc.get(), &inner, frameBrush.get());
  }
  SetTextColor(dc.get(), frame);
  SetBkColor(dc.get(), RGB(255, 255, 255));
  RECT clip{2, 2, w - 2, h - 2};
  tsl::ExtTextOutUtf8(dc.get(), 3, 3, ETO_CLIPPED, &clip, std::string_view(text, static_cast<size_t>(length)));

  {
    // Invert, AND with a checkerboard, invert again: every other pixel white.
    const WORD pattern[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
    const BitmapHandle patternBitmap(CreateBitmap(8, 8, 1, 1, pattern));
    const BrushHandle checker(CreatePatternBrush(patternBitmap.get()));
    const SelectedObject checkerSelected(dc.get(), checker.get());
    SetTextColor(dc.get(), RGB(0, 0, 0));
    SetBkColor(dc.get(), RGB(255, 255, 255));
    PatBlt(dc.get(), 0, 0, w, h, DSTINVERT);
    PatBlt(dc.get(), 0, 0, w, h, 0x00A000C9);  // PATAND
    PatBlt(dc.get(), 0, 0, w, h, DSTINVERT);
  }

  // White top-left: background painting treats white as transparent.
  SetPixel(dc.get(), 0, 0, RGB(255, 255, 255));
  return bitmap.release();
}

}  // namespace

extern "C" HBITMAP TSL_API CreateImageThumbnail(HWND window, const char* path, COLORREF background) {
  ImageDescriptor image{};
  bool loaded = LoadImageByExtension(path, &image) != 0;
  if (loaded && ScaleImagePercent(&image, 25, 25)) {
    const int w = imgkit::ImageWidth(image), h = imgkit::ImageHeight(image);
    BitmapHandle bitmap;
    HPALETTE palette = nullptr;
    bool drawn = false;
    {
      const tsl::WindowDc screen(nullptr);
      const tsl::MemoryDc dc(CreateCompatibleDC(screen.get()));
      bitmap.reset(CreateCompatibleBitmap(screen.get(), w, h));
      const SelectedObject bitmapSelected(dc.get(), bitmap.get());
      const BrushHandle brush(CreateSolidBrush(background));
      RECT all{0, 0, w, h};
      FillRect(dc.get(), &all, brush.get());
      drawn = DrawImageToDc(window, dc.get(), &palette, 0, 0, &image, 0, 0, 1) == kImageOk;
    }
    // The palette the drawing made is the drawing's alone.
    const tsl::GdiObject<HPALETTE> drawnPalette(palette);
    ReleaseImage(&image);
    // A picture that could not be drawn is shown as one that could not
    // be loaded, not as an empty square of the background.
    if (drawn) return bitmap.release();
    return CreatePlaceholder(path, background);
  }
  if (loaded) ReleaseImage(&image);
  return CreatePlaceholder(path, background);
}
