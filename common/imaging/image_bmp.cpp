// BMP reader and writer: core and info headers, 1 to 32 bits per pixel,
// bit fields, RLE8 and RLE4, bottom-up and top-down rows.
#include <algorithm>
#include <cstring>

#include "common/imaging/image_kit.h"

namespace imgkit {
namespace {

inline uint32_t Le32(const uint8_t* p) {
  // The top byte is widened to unsigned before the shift, because 128 or more shifted by 24
  // doesn't fit a signed int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

enum { kRgb = 0,
       kRle8 = 1,
       kRle4 = 2,
       kBitFields = 3 };

// What ParseBmp hands to the row decoders. The palette starts zeroed, so entries beyond the file's
// table are black.
struct BmpLayout {
  BmpInfo info{};
  bool topDown = false;
  uint32_t dataOffset = 0;
  uint32_t masks[3] = {0, 0, 0};
  ImagePaletteEntry palette[256]{};
  int colors = 0;
};

// Checks and collects headers, masks and palette without reading pixels; whether the pixel data is
// long enough is left to the decoders.
int ParseBmp(const uint8_t* data, size_t size, BmpLayout* bmp) {
  // 14 bytes of file header plus the 12 of the smallest info header. This also keeps size - 14
  // below from wrapping.
  if (!data || size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return kImageBadFormat;
  bmp->dataOffset = Le32(data + 10);
  const uint32_t headerSize = Le32(data + 14);
  if (headerSize < 12 || headerSize > size - 14) return kImageBadFormat;
  const uint8_t* h = data + 14;
  // 64 bits wide, so that negating the lowest 32-bit height can't overflow.
  int64_t width, height;
  int bits, compression = kRgb;
  uint32_t used = 0;
  // The 12-byte core header has 16-bit unsigned sizes and no compression or colour count, so those
  // keep their defaults.
  if (headerSize == 12) {
    width = Le16(h + 4);
    height = Le16(h + 6);
    bits = Le16(h + 10);
  } else {
    // Sizes between the two header kinds are refused, since the fields read below reach up to byte
    // 36 of the header.
    if (headerSize < 40) return kImageBadFormat;
    width = static_cast<int32_t>(Le32(h + 4));
    height = static_cast<int32_t>(Le32(h + 8));
    bits = Le16(h + 14);
    compression = static_cast<int>(Le32(h + 16));
    used = Le32(h + 32);
  }
  // A negative height marks rows stored top first. The sign must go before the range check, which
  // accepts only positive sides.
  if (height < 0) {
    bmp->topDown = true;
    height = -height;
  }
  if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide) return kImageBadFormat;
  switch (bits) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return kImageBadFormat;
  }
  if (compression == kBitFields) {
    if (bits != 16 && bits != 32) return kImageBadFormat;
    // Headers of 52 bytes or more hold the masks at offset 40; after a shorter one they follow
    // directly.
    const uint8_t* m = headerSize >= 52 ? h + 40 : data + 14 + headerSize;
    if (m + 12 > data + size) return kImageBadFormat;
    for (int i = 0; i < 3; ++i) bmp->masks[i] = Le32(m + 4 * i);
  } else if (compression == kRle8) {
    if (bits != 8 || bmp->topDown) return kImageBadFormat;
  } else if (compression == kRle4) {
    if (bits != 4 || bmp->topDown) return kImageBadFormat;
  } else if (compression != kRgb) {
    return kImageUnsupported;
  } else if (bits == 16) {
    // Plain 16-bit pixels have no masks in the file: five bits each of red, green and blue, with
    // the top bit unused.
    bmp->masks[0] = 0x7C00, bmp->masks[1] = 0x03E0, bmp->masks[2] = 0x001F;
  }
  if (bits <= 8) {
    // Core palettes store three bytes per colour, later ones a fourth that is dropped here.
    const size_t entry = headerSize == 12 ? 3 : 4;
    const uint32_t maxColors = 1u << bits;
    // A count of zero or one too large means the full table: a 4-bit file gives 16 colours for 0
    // and 10 for 10.
    bmp->colors = static_cast<int>(used && used < maxColors ? used : maxColors);
    const size_t tableStart = 14 + headerSize + (compression == kBitFields && headerSize < 52 ? 12 : 0);
    // The start is tested first so that the subtraction can't wrap.
    if (tableStart > size || static_cast<size_t>(bmp->colors) * entry > size - tableStart) return kImageBadFormat;
    for (int i = 0; i < bmp->colors; ++i) {
      const uint8_t* e = data + tableStart + i * entry;
      bmp->palette[i] = {e[0], e[1], e[2], 0};
    }
  }
  // The decoders subtract this offset from size, which must not go below zero.
  if (bmp->dataOffset >= size) return kImageDataDamaged;
  bmp->info.width = static_cast<int>(width);
  bmp->info.height = static_cast<int>(height);
  bmp->info.fileBitsPerPixel = bits;
  bmp->info.compression = compression;
  bmp->info.bitsPerPixel = bits <= 8 ? 8 : 24;
  return kImageOk;
}

// Expands a channel under `mask` to 8 bits.
inline uint8_t Channel(uint32_t value, uint32_t mask) {
  // Without a set bit the search for the shift would never end.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const uint32_t max = mask >> shift;
  // Scales so that a full field gives 255: under mask 0x03E0 the shift is 5 and max 31, so a field
  // of 16 becomes 16 * 255 / 31 = 131. The product is 64-bit because a wide mask would overflow 32
  // bits.
  return static_cast<uint8_t>(static_cast<uint64_t>((value & mask) >> shift) * 255 / max);
}

int DecodeRows(const uint8_t* data, size_t size, const BmpLayout& bmp, ImageDescriptor* image) {
  const int w = bmp.info.width, h = bmp.info.height, bits = bmp.info.fileBitsPerPixel;
  // File rows are padded to four bytes: 5 pixels at 24 bits take 15 bytes and are stored in 16.
  const uint64_t stride = ((static_cast<uint64_t>(w) * bits + 31) / 32) * 4;
  // This one test covers the whole pixel block, so the loops below need no checks of their own.
  if (stride * h > size - bmp.dataOffset) return kImageDataDamaged;
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = data + bmp.dataOffset + stride * y;
    uint8_t* out = PixelAt(*image, 0, bmp.topDown ? y : h - 1 - y);
    if (bits == 8 || bits == 24) {  // stored as the image keeps them
      std::memcpy(out, row, static_cast<size_t>(w) * (bits / 8));
      continue;
    }
    for (int x = 0; x < w; ++x) {
      switch (bits) {
        // The leftmost pixel sits in the highest bit, and for 4-bit rows in the upper half of the
        // byte.
        case 1: out[x] = (row[x / 8] >> (7 - x % 8)) & 1; break;
        case 4: out[x] = (row[x / 2] >> (x % 2 ? 0 : 4)) & 15; break;
        case 16:
        case 32: {
          const uint32_t v = bits == 16 ? Le16(row + 2 * x) : Le32(row + 4 * x);
          if (bits == 32 && bmp.info.compression == kRgb) {
            // Plain 32-bit pixels already start with blue, green and red; the fourth byte is left
            // out.
            std::memcpy(out + 3 * x, row + 4 * x, 3);
          } else {
            out[3 * x + 2] = Channel(v, bmp.masks[0]);
            out[3 * x + 1] = Channel(v, bmp.masks[1]);
            out[3 * x] = Channel(v, bmp.masks[2]);
          }
          break;
        }
      }
    }
  }
  return kImageOk;
}

// RLE8 and RLE4: runs and absolute spans, end of line, end of bitmap and
// deltas. Pixels past the edges are dropped; data that ends early leaves
// the rest at index 0 and is reported as damaged.
int DecodeRle(const uint8_t* data, size_t size, const BmpLayout& bmp, ImageDescriptor* image) {
  const int w = bmp.info.width, h = bmp.info.height;
  const bool four = bmp.info.compression == kRle4;
  size_t pos = bmp.dataOffset;
  int x = 0, y = 0;  // y counts from the bottom
  auto put = [&](int index) {
    if (x >= w) return;
    if (y < h) *PixelAt(*image, x, h - 1 - y) = static_cast<uint8_t>(index);
    ++x;
  };
  while (pos + 2 <= size) {
    const int count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      // In RLE4 the two halves of the value alternate: count 5 with value 0x12 gives 1, 2, 1, 2,
      // 1.
      for (int i = 0; i < count; ++i) put(four ? (i % 2 ? value & 15 : value >> 4) : value);
      continue;
    }
    // A count of zero makes the second byte a command: 0 ends the line, 1 ends the bitmap, 2 is a
    // delta and 3 or more gives the length of an absolute span.
    if (value == 0) {
      x = 0;
      // Ending the last line completes the picture even when no end-of-bitmap code follows.
      if (++y >= h) return kImageOk;
    } else if (value == 1) {
      return kImageOk;
    } else if (value == 2) {
      if (pos + 2 > size) break;
      // x is held at the right edge, where put drops pixels until the next line.
      x = std::min(x + data[pos], w);
      y += data[pos + 1];
      pos += 2;
      if (y >= h) return kImageOk;
    } else {
      const size_t bytes = four ? (value + 1) / 2 : value;
      // Absolute spans fill an even number of bytes: 5 pixels in RLE4 need 3 bytes, and 4 are
      // skipped.
      const size_t padded = (bytes + 1) & ~static_cast<size_t>(1);
      if (padded > size - pos) break;
      for (int i = 0; i < value; ++i) {
        put(four ? (i % 2 ? data[pos + i / 2] & 15 : data[pos + i / 2] >> 4) : data[pos + i]);
      }
      pos += padded;
    }
  }
  return kImageDataDamaged;
}

void PutLe32(std::vector<uint8_t>* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutLe16(std::vector<uint8_t>* out, uint16_t v) {
  out->push_back(static_cast<uint8_t>(v));
  out->push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

int BmpReadInfo(const uint8_t* data, size_t size, BmpInfo* info) {
  BmpLayout bmp;
  const int status = ParseBmp(data, size, &bmp);
  // info may be null when only the status is wanted, and it is left alone on failure.
  if (status == kImageOk && info) *info = bmp.info;
  return status;
}

int BmpDecode(const uint8_t* data, size_t size, ImageDescriptor* image) {
  if (!image) return kImageBadRange;
  BmpLayout bmp;
  int status = ParseBmp(data, size, &bmp);
  if (status != kImageOk) return status;
  // Decoding goes into a local image, so a damaged file leaves the caller's descriptor untouched.
  ImageDescriptor work{};
  status = AllocateImage(&work, bmp.info.width, bmp.info.height, bmp.info.bitsPerPixel);
  if (status != kImageOk) return status;
  if (bmp.info.bitsPerPixel == 8) {
    // Replaces the grey ramp that AllocateImage puts into each 8-bit image.
    std::memcpy(work.palette, bmp.palette, sizeof(bmp.palette));
    work.colors = bmp.colors;
    work.header.clrUsed = static_cast<uint32_t>(bmp.colors);
  }
  status = bmp.info.compression == kRle8 || bmp.info.compression == kRle4 ? DecodeRle(data, size, bmp, &work)
                                                                          : DecodeRows(data, size, bmp, &work);
  if (status != kImageOk) {
    FreeImage(&work);
    return status;
  }
  *image = work;  // an out parameter: whatever it held is not ours to free
  return kImageOk;
}

// Writes only the image's active area, uncompressed and with a 40-byte info header. The checks
// come before the clear, so a refused image leaves *out as it was.
int BmpEncode(const ImageDescriptor& image, std::vector<uint8_t>* out) {
  if (!out || !IsAreaValid(image)) return kImageBadRange;
  const int bits = image.header.bitCount;
  if (bits != 8 && bits != 24 && bits != 32) return kImageBadBits;
  const int w = ImageWidth(image), h = ImageHeight(image), bpp = bits / 8;
  // At least one colour is written, because a count of 0 in the header would be read as a full
  // table of 256.
  const int colors = bits == 8 ? std::clamp(image.colors, 1, 256) : 0;
  const uint32_t stride = ((static_cast<uint32_t>(w) * bits + 31) / 32) * 4;
  // Pixels follow both headers and the palette: 54 bytes in for 24 bits, 54 + 1024 = 1078 for 256
  // colours.
  const uint32_t offset = 14 + 40 + colors * 4;
  const uint64_t fileSize = offset + static_cast<uint64_t>(stride) * h;
  // The header's size field has only 32 bits.
  if (fileSize > 0xFFFFFFFFu) return kImageBadRange;
  out->clear();
  out->reserve(static_cast<size_t>(fileSize));
  out->push_back('B');
  out->push_back('M');
  PutLe32(out, static_cast<uint32_t>(fileSize));
  PutLe32(out, 0);
  PutLe32(out, offset);
  PutLe32(out, 40);
  PutLe32(out, static_cast<uint32_t>(w));
  PutLe32(out, static_cast<uint32_t>(h));
  PutLe16(out, 1);
  PutLe16(out, static_cast<uint16_t>(bits));
  PutLe32(out, 0);
  PutLe32(out, static_cast<uint32_t>(stride) * h);
  PutLe32(out, 2835);
  PutLe32(out, 2835);
  PutLe32(out, static_cast<uint32_t>(colors));
  PutLe32(out, 0);
  for (int i = 0; i < colors; ++i) {
    const ImagePaletteEntry& e = image.palette[i];
    out->push_back(e.blue);
    out->push_back(e.green);
    out->push_back(e.red);
    out->push_back(0);
  }
  // The positive height written above promises rows from the bottom up.
  for (int y = h - 1; y >= 0; --y) {
    const uint8_t* row = PixelAt(image, image.startX, image.startY + y);
    out->insert(out->end(), row, row + static_cast<size_t>(w) * bpp);
    out->insert(out->end(), stride - static_cast<size_t>(w) * bpp, 0);
  }
  return kImageOk;
}

}  // namespace imgkit
