// Images in memory: allocation, area checks, index fill, resize and colour
// reduction.
#include "common/imaging/image_kit.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace imgkit {

// Clears the descriptor without freeing it, so a buffer it still owns must be released first.
// After any failure on a non-null descriptor, its buffer is null.
int AllocateImage(ImageDescriptor* image, int width, int height, int bitsPerPixel) {
  if (!image) return kImageBadRange;
  std::memset(image, 0, sizeof(*image));
  if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32) return kImageBadBits;
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide * 16)
    return kImageBadRange;
  const uint64_t rowBytes = ((static_cast<uint64_t>(width) * bitsPerPixel + 31) / 32) * 4;
  // Computed in 64 bits so that the limit is tested against the true size, not a wrapped one.
  const uint64_t total = rowBytes * static_cast<uint64_t>(height);
  if (total > kMaxImageBytes) return kImageNoMemory;
  // Zeroed memory matters: DecodeRle leaves skipped pixels unwritten and counts on their being
  // index 0.
  image->buffer = static_cast<uint8_t*>(std::calloc(1, static_cast<size_t>(total)));
  if (!image->buffer) return kImageNoMemory;
  // The active area starts as the whole image; its end coordinates are inclusive, hence the - 1.
  image->endX = width - 1;
  image->endY = height - 1;
  image->rowBytes = static_cast<uint32_t>(rowBytes);
  image->header.size = sizeof(ImageBitmapHeader);
  image->header.width = width;
  image->header.height = height;
  image->header.planes = 1;
  image->header.bitCount = static_cast<uint16_t>(bitsPerPixel);
  image->header.sizeImage = static_cast<uint32_t>(total);
  // A new 8-bit image gets a grey ramp, each index being its own brightness, until a caller sets
  // another palette.
  if (bitsPerPixel == 8) {
    for (int i = 0; i < 256; ++i) {
      image->palette[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
    }
    image->colors = 256;
    image->header.clrUsed = 256;
  }
  return kImageOk;
}

void FreeImage(ImageDescriptor* image) {
  if (!image) return;
  std::free(image->buffer);
  // With the pointer cleared, a second call does no harm; the other fields keep their values.
  image->buffer = nullptr;
}

// Moves ownership of the buffer: the target's old pixels are freed, and the source must give up
// its pointer or both would free the same block.
void TakeOverImage(ImageDescriptor* target, ImageDescriptor* source) {
  FreeImage(target);
  std::memcpy(target, source, sizeof(*target));
  source->buffer = nullptr;
}

// The pixel loops in this namespace index without checks of their own, so an area must lie wholly
// inside the bitmap before they run.
bool IsAreaValid(const ImageDescriptor& image) {
  return image.buffer && image.startX >= 0 && image.startY >= 0 && image.startX <= image.endX &&
         image.startY <= image.endY && image.endX < image.header.width &&
         image.endY < image.header.height;
}

int FillImageIndex(ImageDescriptor* image, int index) {
  if (!image || !IsAreaValid(*image)) return kImageBadRange;
  if (image->header.bitCount != 8) return kImageBadBits;
  for (int y = image->startY; y <= image->endY; ++y) {
    std::memset(PixelAt(*image, image->startX, y), index & 0xFF, ImageWidth(*image));
  }
  return kImageOk;
}

// True when each index equals its grey level, which lets ResizeImage average indexes as if they
// were brightness.
bool IsGreyRamp(const ImageDescriptor& image) {
  if (image.colors != 256) return false;
  for (int i = 0; i < 256; ++i) {
    const ImagePaletteEntry& e = image.palette[i];
    if (e.red != i || e.green != i || e.blue != i) return false;
  }
  return true;
}

namespace {

void ResizeNearest(const ImageDescriptor& s, ImageDescriptor* t) {
  const int sw = ImageWidth(s), sh = ImageHeight(s), tw = ImageWidth(*t), th = ImageHeight(*t);
  const int bpp = BytesPerPixel(s);
  // Source columns are the same for each row, so they are worked out once.
  std::vector<int> columns(tw);
  for (int x = 0; x < tw; ++x) {
    // Takes the source pixel under the centre of the target pixel: shrinking 4 columns to 2 picks
    // (1 * 4) / 4 = 1 and (3 * 4) / 4 = 3. The result stays below sw.
    columns[x] = s.startX + static_cast<int>((static_cast<int64_t>(x) * 2 + 1) * sw / (2 * tw));
  }
  for (int y = 0; y < th; ++y) {
    const int sy = s.startY + static_cast<int>((static_cast<int64_t>(y) * 2 + 1) * sh / (2 * th));
    uint8_t* out = PixelAt(*t, t->startX, t->startY + y);
    for (int x = 0; x < tw; ++x) {
      std::memcpy(out + x * bpp, PixelAt(s, columns[x], sy), bpp);
    }
  }
}

// Bilinear sampling at pixel centres, in 8-bit fixed point.
void ResizeBilinear(const ImageDescriptor& s, ImageDescriptor* t) {
  const int sw = ImageWidth(s), sh = ImageHeight(s), tw = ImageWidth(*t), th = ImageHeight(*t);
  const int bpp = BytesPerPixel(s);
  struct Tap {
    int a, b, w;  // source columns (already * bpp) and weight of b (0-256)
  };
  auto taps = [](int target, int source, int count) {
    std::vector<Tap> v(count);
    // Example: 2 source pixels spread over 4. The positions are -64, 64, 192 and 320, so the first
    // clamps to pixel 0, the next two mix in 64/256 and 192/256 of pixel 1, and the last is pixel
    // 1 alone.
    for (int i = 0; i < count; ++i) {
      // position = (i + 0.5) * source / target - 0.5, in 1/256
      int64_t pos = ((2 * static_cast<int64_t>(i) + 1) * source * 256) / (2 * static_cast<int64_t>(target)) - 128;
      // Left of the first pixel's centre there is nothing to blend with, so that pixel is used as
      // it is.
      if (pos < 0) pos = 0;
      int a = static_cast<int>(pos >> 8);
      int w = static_cast<int>(pos & 255);
      // Past the last centre the second tap would lie outside the source, so its weight is
      // dropped.
      if (a >= source - 1) {
        a = source - 1;
        w = 0;
      }
      v[i] = {a, std::min(a + 1, source - 1), w};
    }
    return v;
  };
  const std::vector<Tap> xs = taps(tw, sw, tw);
  const std::vector<Tap> ys = taps(th, sh, th);
  for (int y = 0; y < th; ++y) {
    const uint8_t* r0 = PixelAt(s, s.startX, s.startY + ys[y].a);
    const uint8_t* r1 = PixelAt(s, s.startX, s.startY + ys[y].b);
    const int wy = ys[y].w;
    uint8_t* out = PixelAt(*t, t->startX, t->startY + y);
    for (int x = 0; x < tw; ++x) {
      const int a = xs[x].a * bpp, b = xs[x].b * bpp, wx = xs[x].w;
      for (int c = 0; c < bpp; ++c) {
        const int top = r0[a + c] * (256 - wx) + r0[b + c] * wx;
        const int bottom = r1[a + c] * (256 - wx) + r1[b + c] * wx;
        // Weights add up to 256 on each axis, 65536 together; adding half of that rounds to
        // nearest before the shift. The largest sum, 255 * 65536 + 32768, fits an int.
        out[x * bpp + c] = static_cast<uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
      }
    }
  }
}

}  // namespace

// The target must already be allocated with the source's bit depth; the sizes of the two active
// areas set the scale, and neither image is reallocated.
int ResizeImage(const ImageDescriptor& source, ImageDescriptor* target) {
  if (!target || !IsAreaValid(source) || !IsAreaValid(*target)) return kImageBadRange;
  if (source.header.bitCount != target->header.bitCount) return kImageBadBits;
  if (source.header.bitCount == 8) {
    std::memcpy(target->palette, source.palette, sizeof(source.palette));
    target->colors = source.colors;
    // Blending palette indexes would yield unrelated colours, so only a grey ramp goes on to the
    // bilinear path.
    if (!IsGreyRamp(source)) {
      ResizeNearest(source, target);
      return kImageOk;
    }
  }
  ResizeBilinear(source, target);
  return kImageOk;
}

int ConvertTo24Bits(const ImageDescriptor& source, ImageDescriptor* target) {
  if (!target || !IsAreaValid(source)) return kImageBadRange;
  const int w = ImageWidth(source), h = ImageHeight(source);
  // Allocation overwrites the descriptor, so the target must not own a buffer on entry, nor be the
  // source itself.
  int status = AllocateImage(target, w, h, 24);
  if (status != kImageOk) return status;
  const int bpp = BytesPerPixel(source);
  for (int y = 0; y < h; ++y) {
    const uint8_t* in = PixelAt(source, source.startX, source.startY + y);
    uint8_t* out = PixelAt(*target, 0, y);
    for (int x = 0; x < w; ++x, out += 3) {
      if (bpp == 1) {
        const ImagePaletteEntry& e = source.palette[in[x]];
        out[0] = e.blue;
        out[1] = e.green;
        out[2] = e.red;
      } else {
        // 24-bit and 32-bit pixels both begin with blue, green and red; a fourth byte is dropped.
        std::memcpy(out, in + x * bpp, 3);
      }
    }
  }
  return kImageOk;
}

int ReduceColors(const ImageDescriptor& source, ImageDescriptor* target, int maxColors) {
  if (!target || !IsAreaValid(source)) return kImageBadRange;
  if (source.header.bitCount < 24) return kImageBadBits;
  // The upper limit of 256 keeps each index within one byte.
  maxColors = std::clamp(maxColors, 2, 256);
  const int w = ImageWidth(source), h = ImageHeight(source), bpp = BytesPerPixel(source);
  int status = AllocateImage(target, w, h, 8);
  if (status != kImageOk) return status;
  // Packs blue into the lowest byte and ignores a fourth byte, so 32-bit pixels that differ only
  // there share one entry.
  auto key = [](const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8) | (p[2] << 16)); };

  // Exact colours first; most images saved as GIF have few.
  std::unordered_map<uint32_t, uint8_t> exact;
  bool fits = true;
  for (int y = 0; y < h && fits; ++y) {
    const uint8_t* in = PixelAt(source, source.startX, source.startY + y);
    for (int x = 0; x < w; ++x) {
      const uint32_t k = key(in + x * bpp);
      if (exact.find(k) != exact.end()) continue;
      // Reached only for a colour not yet in the table; one more than allowed ends the exact
      // attempt.
      if (static_cast<int>(exact.size()) == maxColors) {
        fits = false;
        break;
      }
      const uint8_t index = static_cast<uint8_t>(exact.size());
      exact.emplace(k, index);
      // The palette is filled as colours are found, in the order they first appear from the top
      // left.
      target->palette[index] = {static_cast<uint8_t>(k), static_cast<uint8_t>(k >> 8),
                                static_cast<uint8_t>(k >> 16), 0};
    }
  }
  if (fits) {
    target->colors = static_cast<int>(exact.size());
    for (int y = 0; y < h; ++y) {
      const uint8_t* in = PixelAt(source, source.startX, source.startY + y);
      uint8_t* out = PixelAt(*target, 0, y);
      // The first pass saw each of these pixels, so the lookup finds its key and adds nothing.
      for (int x = 0; x < w; ++x) out[x] = exact[key(in + x * bpp)];
    }
  } else {
    // A 6x6x6 cube: 216 colours, each channel rounded to the nearest level.
    int n = 0;
    // Blue runs fastest, which is the order the index r * 36 + g * 6 + b below depends on.
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b)
          target->palette[n++] = {static_cast<uint8_t>(b * 51), static_cast<uint8_t>(g * 51),
                                  static_cast<uint8_t>(r * 51), 0};
    target->colors = 216;
    for (int y = 0; y < h; ++y) {
      const uint8_t* in = PixelAt(source, source.startX, source.startY + y);
      uint8_t* out = PixelAt(*target, 0, y);
      for (int x = 0; x < w; ++x) {
        const uint8_t* p = in + x * bpp;
        // Levels are 51 apart, so adding 25 rounds to the nearest: 100 gives 125 / 51 = 2, shown
        // as 102. A pixel with blue 100, green 0 and red 255 gets index 5 * 36 + 0 + 2 = 182.
        const int b = (p[0] + 25) / 51, g = (p[1] + 25) / 51, r = (p[2] + 25) / 51;
        out[x] = static_cast<uint8_t>(r * 36 + g * 6 + b);
      }
    }
  }
  target->header.clrUsed = static_cast<uint32_t>(target->colors);
  return kImageOk;
}

}  // namespace imgkit
