// Drawn bitmaps to GIF files through the imaging kit's encoder: the
// bitmap's own colours (at most 256 kept exactly) in colour tables of 2,
// 16 or 256 entries per frame, "GIF87a" for a plain image, and for
// animations the loop block and a control block per frame. The frame
// layout comes from predecessor files, so it is checked against the
// bitmap: no cell of size 0, no frame beyond the strip.
#include "kit/kyt/kyt_gif_writer.h"

#include <memory>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/imaging/image_kit.h"
#include "common/win/handles.h"

namespace kyt {
namespace {

// The bitmap's pixels as a 24-bit image, top row first.
bool ReadBitmap(HBITMAP bitmap, ImageDescriptor* image) {
  BITMAP info{};
  if (!bitmap || !GetObjectW(bitmap, sizeof info, &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return false;
  if (imgkit::AllocateImage(image, info.bmWidth, info.bmHeight, 24) != kImageOk) return false;
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  header.bmiHeader.biWidth = info.bmWidth;
  header.bmiHeader.biHeight = -info.bmHeight;
  header.bmiHeader.biPlanes = 1;
  header.bmiHeader.biBitCount = 24;
  header.bmiHeader.biCompression = BI_RGB;
  int rows = 0;
  {
    const tsl::WindowDc screen(nullptr);
    rows = GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(info.bmHeight), image->buffer, &header, DIB_RGB_COLORS);
  }
  if (rows != info.bmHeight) {
    imgkit::FreeImage(image);
    return false;
  }
  return true;
}

}  // namespace

bool WriteImageBytes(const char* path, const std::vector<uint8_t>& bytes) {
  // 16 KB: kept off the stack.
  auto file = std::make_unique<BufferedFile>();
  if (!OpenBufferedFile(file.get(), path, GENERIC_ALL)) return false;
  WriteBufferedBytes(file.get(), bytes.data(), static_cast<uint32_t>(bytes.size()));
  return CloseBufferedFile(file.get()) == 1;
}

int WriteGifFromBitmap(const GifRequest& request) {
  if (!request.path) return 0;
  ImageDescriptor pixels{};
  if (!ReadBitmap(request.bitmap, &pixels)) return 0;
  const int written = WriteGifFromImage(pixels, request);
  imgkit::FreeImage(&pixels);
  return written;
}

int WriteGifFromImage(const ImageDescriptor& pixels, const GifRequest& request) {
  if (!request.path || !pixels.buffer) return 0;
  ImageDescriptor image{};
  if (imgkit::ReduceColors(pixels, &image, 256) != kImageOk) return 0;
  const int width = image.header.width, height = image.header.height;
  const int transparentIndex = request.transparent ? *imgkit::PixelAt(image, 0, 0) : -1;

  imgkit::GifWriteOptions options{0, 0, 0, request.animated ? request.loopCount : -1};
  options.localTablesOnly = true;
  options.animation = request.animated != 0;
  std::vector<ImageDescriptor> cells;
  std::vector<imgkit::GifFrameToWrite> frames;
  bool fits = true;
  if (request.animated) {
    const int columns = request.columns, rows = request.rows;
    fits = columns >= 1 && rows >= 1 && request.frameCount >= 1 && columns <= width && rows <= height &&
           request.delay >= 0 && request.loopCount >= 0 && request.loopCount <= 65535;
    if (fits) {
      const int cellW = width / columns, cellH = height / rows;
      const int count = request.frameCount < columns * rows ? request.frameCount : columns * rows;
      options.screenWidth = cellW;
      options.screenHeight = cellH;
      cells.assign(count, image);
      for (int k = 0; k < count; ++k) {
        // Across the strip first, then down to the next row of cells.
        ImageDescriptor& cell = cells[k];
        cell.startX = (k % columns) * cellW;
        cell.startY = (k / columns) * cellH;
        cell.endX = cell.startX + cellW - 1;
        cell.endY = cell.startY + cellH - 1;
      }
      for (ImageDescriptor& cell : cells)
        frames.push_back({&cell, 0, 0, request.delay / 10, transparentIndex, request.transparent ? 2 : 0});
    }
  } else {
    frames.push_back({&image, 0, 0, 0, transparentIndex, request.transparent ? 2 : 0});
  }
  std::vector<uint8_t> bytes;
  const bool written = fits && imgkit::GifEncode(frames.data(), static_cast<int>(frames.size()), options, &bytes) == kImageOk && WriteImageBytes(request.path, bytes);
  imgkit::FreeImage(&image);
  return written ? 1 : 0;
}

}  // namespace kyt
