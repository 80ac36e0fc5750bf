// Drawing on device contexts: images of the kit, bitmaps with a colour key,
// and bitmaps placed or tiled like a CSS background.
#include <algorithm>
#include <cstring>
#include <utility>

#include "common/imaging/image_files.h"
#include "common/win/handles.h"

using namespace imgkit;

static_assert(sizeof(ImageBitmapHeader) == sizeof(BITMAPINFOHEADER));
static_assert(sizeof(ImagePaletteEntry) == sizeof(RGBQUAD));

namespace {

struct DibInfo {
  BITMAPINFOHEADER header;
  RGBQUAD colors[256];
};

HPALETTE CreateImagePalette(HDC dc, const ImageDescriptor& image) {
  if (image.header.bitCount != 8) return CreateHalftonePalette(dc);
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[256];
  } log{};
  log.version = 0x300;
  log.count = static_cast<WORD>(std::clamp(image.colors, 1, 256));
  for (int i = 0; i < log.count; ++i) {
    log.entries[i] = {image.palette[i].red, image.palette[i].green, image.palette[i].blue, 0};
  }
  return CreatePalette(reinterpret_cast<LOGPALETTE*>(&log));
}

}  // namespace

extern "C" {

int TSL_API DrawImageToDc(HWND, HDC dc, HPALETTE* paletteSlot, int x, int y, ImageDescriptor* image, int scrollX,
                          int scrollY, int dither) {
  // The palette a previous call left in the slot is done with.
  if (paletteSlot) tsl::GdiObject<HPALETTE>(std::exchange(*paletteSlot, nullptr)).reset();
  if (!dc || !image || !IsAreaValid(*image)) return kImageBadRange;
  const int width = ImageWidth(*image) - std::max(0, scrollX);
  const int height = ImageHeight(*image) - std::max(0, scrollY);
  if (width <= 0 || height <= 0) return kImageOk;
  DibInfo info{};
  std::memcpy(&info.header, &image->header, sizeof(info.header));
  info.header.biSize = sizeof(BITMAPINFOHEADER);
  // The DIB handed to GDI starts at the first row drawn and holds exactly
  // the rows drawn, so no source row offset is needed: GDI implementations
  // disagree on where that offset counts from in a top-down DIB.
  const int firstRow = image->startY + std::max(0, scrollY);
  info.header.biHeight = -height;  // rows run top to bottom
  info.header.biCompression = BI_RGB;
  info.header.biSizeImage = 0;
  if (image->header.bitCount == 8) {
    std::memcpy(info.colors, image->palette, sizeof(info.colors));
    info.header.biClrUsed = 256;
  }
  HPALETTE oldPalette = nullptr;
  tsl::GdiObject<HPALETTE> palette;
  if (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) {
    palette.reset(CreateImagePalette(dc, *image));
    if (palette) {
      oldPalette = SelectPalette(dc, palette.get(), FALSE);
      RealizePalette(dc);
    }
  }
  const int oldMode = SetStretchBltMode(dc, dither && palette ? HALFTONE : COLORONCOLOR);
  const int lines = StretchDIBits(dc, x, y, width, height, image->startX + std::max(0, scrollX), 0, width, height,
                                  image->buffer + static_cast<size_t>(firstRow) * image->rowBytes,
                                  reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY);
  SetStretchBltMode(dc, oldMode);
  if (oldPalette) SelectPalette(dc, oldPalette, FALSE);
  // A caller with a slot keeps the palette (and deletes it through the
  // next call); without one it goes with this call.
  if (paletteSlot) *paletteSlot = palette.release();
  return lines <= 0 ? kImageBadRange : kImageOk;
}

int TSL_API DrawTransparentBitmap(HDC target, int x, int y, int width, int height, HDC source, int sourceX,
                                  int sourceY, COLORREF transparent) {
  const tsl::MemoryDc colorCopy(CreateCompatibleDC(target));
  const tsl::MemoryDc maskCopy(CreateCompatibleDC(target));
  if (!colorCopy || !maskCopy) return 0;
  const tsl::BitmapHandle color(CreateCompatibleBitmap(target, width, height));
  const tsl::BitmapHandle mask(CreateBitmap(width, height, 1, 1, nullptr));
  // Without them the mask would be the DCs' empty one-pixel bitmap and
  // the target would be blacked out instead of keyed.
  if (!color || !mask) return 0;
  const HDC colorDc = colorCopy.get(), maskDc = maskCopy.get();
  const tsl::SelectedObject colorSelected(colorDc, color.get());
  const tsl::SelectedObject maskSelected(maskDc, mask.get());
  BitBlt(colorDc, 0, 0, width, height, source, sourceX, sourceY, SRCCOPY);

  // Key-coloured pixels become white (1) in the mask, all others black.
  const COLORREF oldBack = SetBkColor(colorDc, transparent);
  BitBlt(maskDc, 0, 0, width, height, colorDc, 0, 0, SRCCOPY);
  SetBkColor(colorDc, oldBack);

  // The target keeps its pixels under the key and turns black elsewhere.
  const COLORREF targetBack = SetBkColor(target, RGB(255, 255, 255));
  const COLORREF targetText = SetTextColor(target, RGB(0, 0, 0));
  BitBlt(target, x, y, width, height, maskDc, 0, 0, SRCAND);
  SetBkColor(target, targetBack);
  SetTextColor(target, targetText);

  // The copy turns black under the key, then is ORed onto the target.
  BitBlt(colorDc, 0, 0, width, height, maskDc, 0, 0, 0x220326);
  BitBlt(target, x, y, width, height, colorDc, 0, 0, SRCPAINT);
  return 1;
}

void TSL_API DrawBackgroundBitmap(HDC dc, const RECT* rect, HBITMAP bitmap, int position, int repeat) {
  BITMAP info{};
  if (!dc || !rect || !bitmap || !GetObjectA(bitmap, sizeof(info), &info)) return;
  const int w = info.bmWidth, h = info.bmHeight;
  if (w <= 0 || h <= 0) return;
  const tsl::MemoryDc sourceDc(CreateCompatibleDC(dc));
  if (!sourceDc) return;
  const HDC source = sourceDc.get();
  const tsl::SelectedObject selected(source, bitmap);
  const COLORREF key = GetPixel(source, 0, 0);
  // Positions outside the grid are taken as its top left.
  if (position < 0 || position >= kBackgroundGridSide * kBackgroundGridSide) position = 0;
  const LONG left = rect->left, top = rect->top, right = rect->right, bottom = rect->bottom;
  int x = left, y = top;
  switch (static_cast<BackgroundPlace>(position % kBackgroundGridSide)) {
    case kBackgroundMiddle: x = (left + right - w) / 2; break;
    case kBackgroundEnd: x = right - w; break;
    case kBackgroundStart: break;
  }
  switch (static_cast<BackgroundPlace>(position / kBackgroundGridSide)) {
    case kBackgroundMiddle: y = (top + bottom - h) / 2; break;
    case kBackgroundEnd: y = bottom - h; break;
    case kBackgroundStart: break;
  }
  if (x < left) x = left;
  if (y < top) y = top;
  auto blit = [&](int cx, int cy) {
    const int cw = std::min<LONG>(w, right - cx), ch = std::min<LONG>(h, bottom - cy);
    if (cw > 0 && ch > 0) DrawKeyedBitmap(dc, cx, cy, cw, ch, source, 0, 0, key);
  };
  switch (repeat) {
    case kBackgroundAcross:
      for (int cx = left; cx < right; cx += w) blit(cx, y);
      break;
    case kBackgroundDown:
      for (int cy = top; cy < bottom; cy += h) blit(x, cy);
      break;
    case kBackgroundBoth:
      for (int cy = top; cy < bottom; cy += h)
        for (int cx = left; cx < right; cx += w) blit(cx, cy);
      break;
    default:
      blit(x, y);
      break;
  }
}

}  // extern "C"

void DrawKeyedBitmap(HDC target, int x, int y, int width, int height, HDC source, int sourceX, int sourceY,
                     COLORREF transparent) {
  if (DrawTransparentBitmap(target, x, y, width, height, source, sourceX, sourceY, transparent)) return;
  BitBlt(target, x, y, width, height, source, sourceX, sourceY, SRCCOPY);
}
