// The drawing surface of imported pictures: a 24-bit device-independent
// bitmap with a memory DC, saved through the kit's GIF writer.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/imaging/image_kit.h"
#include "kit/kyt_gif_writer.h"

namespace kyt {

// A 24-bit drawing surface.
class Canvas {
 public:
  Canvas(int width, int height) : width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // The negative height makes the bitmap top-down, so row 0 is the top one, as PixelPointer and
    // Ink assume.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    dc_ = CreateCompatibleDC(nullptr);
    // The pixel memory behind bits_ belongs to the bitmap and goes with it. If creation fails,
    // ok() is false and the pixel methods must not be used.
    bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, nullptr, 0);
    if (bitmap_) old_ = SelectObject(dc_, bitmap_);
  }
  // A copy would hold the same handles, and both destructors would release them.
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;
  ~Canvas() {
    // GDI does not delete a bitmap that is still selected into a DC, so the former one is put back
    // first.
    if (old_) SelectObject(dc_, old_);
    if (bitmap_) DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  bool ok() const { return bitmap_ != nullptr; }
  HDC dc() const { return dc_; }
  void Fill(int left, int top, int right, int bottom, COLORREF colour) {
    GdiFlush();
    RECT r{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
  }
  // FillRect leaves out the right and bottom edges, so one is added to include the end point: (2,
  // 5) to (6, 5) fills columns 2 to 6 of row 5. Meant for horizontal and vertical lines, since it
  // fills the whole rectangle between the points.
  void Line(int x0, int y0, int x1, int y1, COLORREF colour) { Fill(x0, y0, x1 + 1, y1 + 1, colour); }
  int width() const { return width_; }
  int height() const { return height_; }
  // Rows are padded to four bytes: at width 5 a row takes 16 bytes, and pixel (2, 1) starts at 16
  // + 6 = 22. Nothing is checked here, so callers keep x and y within the surface.
  uint8_t* PixelPointer(int x, int y) const {
    return static_cast<uint8_t*>(bits_) + static_cast<size_t>(y) * ((width_ * 3 + 3) & ~3) + 3 * x;
  }
  void Set(int x, int y, COLORREF colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // GDI may hold drawing calls back in a batch; flushing makes earlier fills land before the
    // pixel is written directly.
    GdiFlush();
    uint8_t* p = PixelPointer(x, y);
    p[0] = GetBValue(colour);
    p[1] = GetGValue(colour);
    p[2] = GetRValue(colour);
  }
  // Copies an area of a 24-bit image to (x, y), leaving out pixels of the
  // key colour when one is given.
  void Blit(const ImageDescriptor& image, int sx, int sy, int w, int h, int x, int y, bool keyed, COLORREF key) {
    GdiFlush();
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        const int tx = x + col, ty = y + row, fx = sx + col, fy = sy + row;
        // Clipped pixel by pixel against both the surface and the image, so the area may hang over
        // any edge of either.
        if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_ || fx < 0 || fy < 0 || fx >= image.header.width ||
            fy >= image.header.height)
          continue;
        const uint8_t* p = imgkit::PixelAt(image, fx, fy);
        // Three bytes a pixel are read in blue, green, red order, hence the 24-bit source and the
        // reversed order for RGB.
        if (keyed && RGB(p[2], p[1], p[0]) == key) continue;
        std::copy(p, p + 3, PixelPointer(tx, ty));
      }
    }
  }
  bool Save(const std::string& path, bool transparent) {
    GdiFlush();
    GifRequest request{path.c_str(), bitmap_, transparent ? 1 : 0, 0, 0, 0, 0, 0, 0};
    return WriteGifFromBitmap(request) == 1;
  }
  bool SaveAnimation(const std::string& path, int frames, int delay, int loops) {
    GdiFlush();
    GifRequest request{path.c_str(), bitmap_, 0, 1, 1, frames, frames, delay, loops};
    return WriteGifFromBitmap(request) == 1;
  }
  // The bounding box of pixels that differ from `paper`.
  RECT Ink(COLORREF paper) const {
    GdiFlush();
    RECT box{width_, height_, -1, -1};
    const int stride = (width_ * 3 + 3) & ~3;
    for (int y = 0; y < height_; ++y) {
      const uint8_t* row = static_cast<const uint8_t*>(bits_) + static_cast<size_t>(y) * stride;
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

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ old_ = nullptr;
  void* bits_ = nullptr;
};

}  // namespace kyt
