// The GIF files the import draws for predecessor pictures and buttons: one
// image, or an animation whose frames are cells of one bitmap strip.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "common/imaging/image_kit.h"

namespace kyt {

struct GifRequest {
  const char* path;
  HBITMAP bitmap;
  int transparent;  // non-zero: the colour of the top-left pixel is transparent
  int animated;     // non-zero: frames cut from the bitmap
  int columns;      // frames side by side
  int rows;         // frames one below the other
  int frameCount;
  int delay;      // per frame, in milliseconds
  int loopCount;  // 0: for ever
};

// Writes the file under a temporary name and moves it into place. 1 on
// success; 0 when the bitmap cannot be read, the frame layout does not fit
// the bitmap, or the file cannot be written (an old file stays as it was).
[[nodiscard]] int WriteGifFromBitmap(const GifRequest& request);
// The same from an image of 24 bits (the request's bitmap is not used).
[[nodiscard]] int WriteGifFromImage(const ImageDescriptor& pixels, const GifRequest& request);
// Writes bytes under a temporary name and moves them over path; false
// leaves an old file as it was.
[[nodiscard]] bool WriteImageBytes(const char* path, const std::vector<uint8_t>& bytes);

}  // namespace kyt
