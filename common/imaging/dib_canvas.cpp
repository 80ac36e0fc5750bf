/*
 * Keeps one block of pixel memory reachable in two ways: GDI draws on it through the memory DC,
 * while the methods read and write its bytes directly. The constructor makes the DC, the section
 * and the selection in that order, and a failure leaves the bits pointer null, which the drawing
 * and copying methods test through ok() first. GDI may batch its calls, so methods that touch the
 * bytes flush it beforehand.
 */
#include "common/imaging/dib_canvas.h"

#include <algorithm>
#include <cstring>

namespace imgkit {

namespace {

HBITMAP CreateTopDownSection(HDC dc, int width, int height, void** bits) {
  // The constructor passes a null DC for a size of zero or less; stopping here leaves the bits
  // pointer null, so ok() stays false.
  if (!dc) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  return CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
}

}  // namespace

DibCanvas::DibCanvas(int width, int height)
    : width_(width),
      height_(height),
      dc_(width > 0 && height > 0 ? CreateCompatibleDC(nullptr) : nullptr),
      bitmap_(CreateTopDownSection(dc_.get(), width, height, &bits_)),
      selected_(dc_.get(), bitmap_.get()) {}

uint8_t* DibCanvas::PixelPointer(int x, int y) const {
  return static_cast<uint8_t*>(bits_) + static_cast<size_t>(y) * rowBytes() + static_cast<size_t>(x) * 3;
}

void DibCanvas::Fill(int left, int top, int right, int bottom, COLORREF colour) {
  if (!ok()) return;
  GdiFlush();
  RECT r{left, top, right, bottom};
  const tsl::BrushHandle brush(CreateSolidBrush(colour));
  FillRect(dc_.get(), &r, brush.get());
}

void DibCanvas::Set(int x, int y, COLORREF colour) {
  // PixelPointer checks nothing, so the bounds must be settled here.
  if (!ok() || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  GdiFlush();
  uint8_t* p = PixelPointer(x, y);
  p[0] = GetBValue(colour);
  p[1] = GetGValue(colour);
  p[2] = GetRValue(colour);
}

void DibCanvas::Blit(const ImageDescriptor& image, int sx, int sy, int w, int h, int x, int y, bool keyed,
                     COLORREF key) {
  if (!ok() || image.header.bitCount != 24) return;
  GdiFlush();
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < w; ++col) {
      const int tx = x + col, ty = y + row, fx = sx + col, fy = sy + row;
      // Clipping is done per pixel on both sides: with x = -2 the first two columns are skipped
      // and column 2 lands on canvas column 0.
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_ || fx < 0 || fy < 0 || fx >= image.header.width ||
          fy >= image.header.height)
        continue;
      const uint8_t* p = PixelAt(image, fx, fy);
      if (keyed && RGB(p[2], p[1], p[0]) == key) continue;
      std::copy(p, p + 3, PixelPointer(tx, ty));
    }
  }
}

RECT DibCanvas::Ink(COLORREF paper) const {
  // The box starts inside out, so the first inked pixel sets all four sides; a blank 10 x 10
  // canvas returns left 10 and right -1.
  RECT box{width_, height_, -1, -1};
  if (!ok()) return box;
  GdiFlush();
  for (int y = 0; y < height_; ++y) {
    const uint8_t* row = PixelPointer(0, y);
    for (int x = 0; x < width_; ++x) {
      if (RGB(row[3 * x + 2], row[3 * x + 1], row[3 * x]) == paper) continue;
      box.left = std::min<LONG>(box.left, x);
      box.top = std::min<LONG>(box.top, y);
      box.right = std::max<LONG>(box.right, x);
      box.bottom = std::max<LONG>(box.bottom, y);
    }
  }
  return box;
}

int DibCanvas::CopyToImage(ImageDescriptor* image) const {
  if (!ok()) return kImageBadRange;
  GdiFlush();
  const int status = AllocateImage(image, width_, height_, 24);
  if (status != kImageOk) return status;
  for (int row = 0; row < height_; ++row)
    memcpy(PixelAt(*image, 0, row), PixelPointer(0, row), static_cast<size_t>(width_) * 3);
  return kImageOk;
}

}  // namespace imgkit
