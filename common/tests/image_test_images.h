// Small images for the imaging tests, made in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/imaging/image_kit.h"

namespace imagetest {

// An image that frees itself.
struct OwnedImage {
  ImageDescriptor d{};
  OwnedImage() = default;
  OwnedImage(int w, int h, int bits) { EXPECT_EQ(imgkit::AllocateImage(&d, w, h, bits), kImageOk); }
  ~OwnedImage() { imgkit::FreeImage(&d); }
  OwnedImage(const OwnedImage&) = delete;
  OwnedImage& operator=(const OwnedImage&) = delete;
  ImageDescriptor* operator->() { return &d; }
  int width() const { return imgkit::ImageWidth(d); }
  int height() const { return imgkit::ImageHeight(d); }
  uint8_t* at(int x, int y) { return imgkit::PixelAt(d, x, y); }
};

// Deterministic noise, so failures repeat.
inline uint32_t Noise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

// Fills every pixel with noise; 8-bit images get `colors` palette entries
// of distinct colours and indices below that.
inline void FillNoise(ImageDescriptor* image, uint32_t seed, int colors = 256) {
  uint32_t s = seed;
  const int bpp = image->header.bitCount / 8;
  for (int y = 0; y < image->header.height; ++y) {
    uint8_t* row = imgkit::PixelAt(*image, 0, y);
    for (int x = 0; x < image->header.width * bpp; ++x) {
      row[x] = static_cast<uint8_t>(bpp == 1 ? Noise(s) % colors : Noise(s));
    }
  }
  if (bpp == 1) {
    for (int i = 0; i < colors; ++i) {
      image->palette[i] = {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 3 + 1),
                           0};
    }
    image->colors = colors;
  }
}

// Pixels (of the whole buffers, row by row) equal.
inline bool SamePixels(const ImageDescriptor& a, const ImageDescriptor& b) {
  if (a.header.width != b.header.width || a.header.height != b.header.height ||
      a.header.bitCount != b.header.bitCount)
    return false;
  const size_t bytes = static_cast<size_t>(a.header.width) * (a.header.bitCount / 8);
  for (int y = 0; y < a.header.height; ++y) {
    if (std::memcmp(imgkit::PixelAt(a, 0, y), imgkit::PixelAt(b, 0, y), bytes) != 0) return false;
  }
  return true;
}

inline std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

}  // namespace imagetest
