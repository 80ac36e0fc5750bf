// A drawing surface for pictures made at run time: a top-down 24-bit DIB
// section selected into a memory DC, so that GDI can draw on it and its
// pixels can be read and written directly (rows laid out as the imaging
// kit's 24-bit images).
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/imaging/image_kit.h"
#include "common/win/handles.h"

namespace imgkit {

class DibCanvas {
 public:
  DibCanvas(int width, int height);
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  // False when the bitmap could not be made (a size of 0 or too large).
  bool ok() const { return bits_ != nullptr; }
  HDC dc() const { return dc_.get(); }
  HBITMAP bitmap() const { return bitmap_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t rowBytes() const { return (static_cast<uint32_t>(width_) * 3 + 3) & ~3u; }
  // Blue, green, red of (x, y); the caller keeps inside the canvas and
  // flushes GDI first (GdiFlush) when it drew through the DC.
  uint8_t* PixelPointer(int x, int y) const;

  // Fills the rectangle [left, right) x [top, bottom).
  void Fill(int left, int top, int right, int bottom, COLORREF colour);
  void FillAll(COLORREF colour) { Fill(0, 0, width_, height_, colour); }
  // A horizontal or vertical line, both end points included.
  void Line(int x0, int y0, int x1, int y1, COLORREF colour) { Fill(x0, y0, x1 + 1, y1 + 1, colour); }
  // One pixel; outside the canvas nothing happens.
  void Set(int x, int y, COLORREF colour);
  // Copies an area of a 24-bit image to (x, y), clipped to both, leaving
  // out pixels of the key colour when `keyed`.
  void Blit(const ImageDescriptor& image, int sx, int sy, int w, int h, int x, int y, bool keyed, COLORREF key);
  // The bounding box of pixels that differ from `paper` (right and bottom
  // included); left > right when every pixel is paper.
  RECT Ink(COLORREF paper) const;
  // A 24-bit copy of the pixels for the imaging kit's writers.
  [[nodiscard]] int CopyToImage(ImageDescriptor* image) const;

 private:
  int width_;
  int height_;
  void* bits_ = nullptr;  // set while the bitmap is made, so declared before it
  tsl::MemoryDc dc_;
  tsl::BitmapHandle bitmap_;
  tsl::SelectedObject selected_;  // the bitmap, until the canvas ends
};

}  // namespace imgkit
