// PNG reader: chunk walk with CRC checks, inflate through zlib, the five
// row filters, Adam7 interlace and conversion to 8-, 24- or 32-bit images.
#include <zlib.h>

#include <algorithm>
#include <cstring>

#include "common/imaging/image_kit.h"
#include "common/imaging/image_png_common.h"

namespace imgkit {
namespace {

// Turns a PNG held in memory into an image in two stages. ParsePng checks the chunks and fills a
// PngLayout with the header, the palette and the positions of the compressed pieces. DecodePixels
// then pulls one row at a time from IdatStream, undoes its filter against the row above and has
// StoreRow place the pixels. The layout refers to the compressed pieces by offset and does not
// copy them, so the caller's buffer must stay unchanged until decoding ends. PngReadInfo runs the
// first stage alone.
inline uint32_t Be32(const uint8_t* p) {
  return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}
inline uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

struct PngLayout {
  PngInfo info{};
  int channels = 0;
  ImagePaletteEntry palette[256]{};
  int paletteColors = 0;
  uint8_t paletteAlpha[256];
  // Kept in file order, since the pieces joined together form a single zlib stream. Offsets count
  // from the start of the file data.
  std::vector<std::pair<size_t, size_t>> idat;  // offset, length
};

bool ValidDepth(int colorType, int depth) {
  switch (colorType) {
    case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:
    case 4:
    case 6: return depth == 8 || depth == 16;
    // Rejecting every other type here also keeps the channel table lookup in ParsePng within its
    // seven entries.
    default: return false;
  }
}

// Walks the chunks up to IEND (or, for information only, the first IDAT).
int ParsePng(const uint8_t* data, size_t size, PngLayout* png, bool wantData) {
  // 33 bytes are the least that hold the signature and an IHDR chunk: 8, then 4 for the length, 4
  // for the type, 13 for the body and 4 for the CRC.
  if (!data || size < 8 + 25 || std::memcmp(data, kPngSignature, 8) != 0) return kImageBadFormat;
  std::fill(std::begin(png->paletteAlpha), std::end(png->paletteAlpha), 255);
  size_t pos = 8;
  bool header = false, sawData = false, sawEnd = false;
  PngInfo& info = png->info;
  // A chunk takes 12 bytes besides its body. pos never passes size, so the subtraction cannot
  // wrap, and a tail shorter than 12 bytes just ends the walk.
  while (size - pos >= 12) {
    const uint32_t length = Be32(data + pos);
    const uint8_t* type = data + pos + 4;
    // Compares with what is left instead of adding to pos, so a huge length cannot overflow. After
    // this check the body and its CRC are known to lie inside the buffer.
    if (length > 0x7FFFFFFF || length > size - pos - 12) return kImageDataDamaged;
    const uint8_t* body = data + pos + 8;
    // A lower-case first letter (bit 0x20 set) marks a chunk that a reader may ignore. Such a
    // chunk is skipped when its CRC is wrong, while a damaged critical one ends the parse.
    const bool critical = !(type[0] & 0x20);
    // The CRC covers the four type bytes and the body but not the length field, hence length + 4
    // counted from type.
    const uint32_t crc = static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), type, length + 4));
    if (crc != Be32(body + length)) {
      if (critical) return kImageDataDamaged;
      pos += 12 + length;
      continue;
    }
    if (!header) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length != 13) return kImageBadFormat;
      const uint32_t w = Be32(body), h = Be32(body + 4);
      info.bitDepth = body[8];
      info.colorType = body[9];
      info.interlaced = body[12];
      if (w == 0 || h == 0 || w > static_cast<uint32_t>(kMaxImageSide) || h > static_cast<uint32_t>(kMaxImageSide))
        return kImageBadFormat;
      if (!ValidDepth(info.colorType, info.bitDepth) || body[10] != 0 || body[11] != 0 || info.interlaced > 1)
        return kImageBadFormat;
      info.width = static_cast<int>(w);
      info.height = static_cast<int>(h);
      static const int kChannels[7] = {1, 0, 3, 1, 2, 0, 4};
      png->channels = kChannels[info.colorType];
      // This is the depth of the decoded image, not of the file: 1-bit grey becomes 8 bits per
      // pixel, and 16-bit RGB becomes 24.
      info.bitsPerPixel = (info.colorType == 4 || info.colorType == 6) ? 32 : info.colorType == 2 ? 24
                                                                                                  : 8;
      header = true;
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
      if (length % 3 || length / 3 > 256 || length == 0) return kImageBadFormat;
      png->paletteColors = static_cast<int>(length / 3);
      for (int i = 0; i < png->paletteColors; ++i) {
        // The file stores red, green, blue; the entry is filled in the opposite order.
        png->palette[i] = {body[3 * i + 2], body[3 * i + 1], body[3 * i], 0};
      }
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
      if (info.colorType == 3 && length <= 256) {
        std::memcpy(png->paletteAlpha, body, length);
        // Only the first fully transparent entry is reported. Alphas 255, 128, 0 give index 2; a
        // table without a zero leaves the transparency fields as they were.
        for (uint32_t i = 0; i < length; ++i) {
          if (body[i] == 0) {
            info.transparency = kPngTransparentIndex;
            info.transparentIndex = static_cast<int>(i);
            break;
          }
        }
      } else if (info.colorType == 0 && length >= 2) {
        info.transparency = kPngTransparentGrey;
        info.transparentGrey = Be16(body);
      } else if (info.colorType == 2 && length >= 6) {
        info.transparency = kPngTransparentRgb;
        for (int c = 0; c < 3; ++c) info.transparentRgb[c] = Be16(body + 2 * c);
      }
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      if (!wantData) return kImageOk;
      png->idat.emplace_back(pos + 8, length);
      sawData = true;
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      sawEnd = true;
      break;
    } else if (critical) {
      // An unknown critical chunk may change what the pixels mean, so the file is refused rather
      // than decoded wrongly.
      return kImageUnsupported;
    }
    pos += 12 + length;
  }
  if (!header) return kImageBadFormat;
  if (info.colorType == 3 && png->paletteColors == 0) return kImageBadFormat;
  if (!wantData) return kImageOk;
  if (!sawData) return kImageDataDamaged;
  (void)sawEnd;  // a missing IEND after complete image data is tolerated
  return kImageOk;
}

// Undoes the filter of one row in place; `prior` is the row above (zeros
// for the first row of a pass).
bool Unfilter(int filter, uint8_t* row, const uint8_t* prior, size_t bytes, int bpp) {
  switch (filter) {
    case 0: return true;
    case 1:
      // The first pixel has no left neighbour and stays as it is. The loop must run upwards,
      // because row[i - bpp] has to be restored already when it is added.
      for (size_t i = bpp; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + row[i - bpp]);
      return true;
    case 2:
      for (size_t i = 0; i < bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + prior[i]);
      return true;
    case 3:
      for (size_t i = 0; i < bytes; ++i) {
        const int left = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
        // The sum is formed in int, so it keeps its ninth bit: left 200 and above 100 add 150, and
        // only the final result wraps to a byte.
        row[i] = static_cast<uint8_t>(row[i] + ((left + prior[i]) >> 1));
      }
      return true;
    case 4:
      for (size_t i = 0; i < bytes; ++i) {
        const int left = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
        const int upLeft = i >= static_cast<size_t>(bpp) ? prior[i - bpp] : 0;
        row[i] = static_cast<uint8_t>(row[i] + Paeth(left, prior[i], upLeft));
      }
      return true;
    default: return false;
  }
}

// Sample `index` of a row of `depth`-bit samples, scaled to 8 bits.
inline int Sample(const uint8_t* row, size_t index, int depth, bool scale) {
  switch (depth) {
    // Samples are big-endian, so the first byte is the high one; the low byte is dropped.
    case 16: return row[index * 2];
    case 8: return row[index];
    default: {
      const size_t bit = index * depth;
      // Samples are packed from the high bit down. At depth 2, index 5 starts at bit 10, so byte 1
      // is shifted right by 4 and masked with 3; a value of 2 scales to 2 * 255 / 3 = 170.
      const int v = (row[bit / 8] >> (8 - depth - bit % 8)) & ((1 << depth) - 1);
      return scale ? v * 255 / ((1 << depth) - 1) : v;
    }
  }
}

// Pixel i of the row goes to column x0 + i * dx, which spreads the rows of an interlaced pass over
// the full image. Colour is stored blue first, the reverse of the file.
void StoreRow(const PngLayout& png, const uint8_t* row, int width, ImageDescriptor* image, int y,
              int x0, int dx) {
  const PngInfo& info = png.info;
  const int depth = info.bitDepth;
  const bool indexed = info.colorType == 3;
  for (int i = 0; i < width; ++i) {
    uint8_t* out = PixelAt(*image, x0 + i * dx, y);
    const size_t s = static_cast<size_t>(i) * png.channels;
    switch (info.colorType) {
      case 0:
      case 3:
        // Palette indexes must keep their value; scaling them as grey levels would select other
        // entries.
        out[0] = static_cast<uint8_t>(Sample(row, s, depth, !indexed));
        break;
      case 2:
        out[2] = static_cast<uint8_t>(Sample(row, s, depth, true));
        out[1] = static_cast<uint8_t>(Sample(row, s + 1, depth, true));
        out[0] = static_cast<uint8_t>(Sample(row, s + 2, depth, true));
        break;
      case 4:
        out[0] = out[1] = out[2] = static_cast<uint8_t>(Sample(row, s, depth, true));
        out[3] = static_cast<uint8_t>(Sample(row, s + 1, depth, true));
        break;
      case 6:
        out[2] = static_cast<uint8_t>(Sample(row, s, depth, true));
        out[1] = static_cast<uint8_t>(Sample(row, s + 1, depth, true));
        out[0] = static_cast<uint8_t>(Sample(row, s + 2, depth, true));
        out[3] = static_cast<uint8_t>(Sample(row, s + 3, depth, true));
        break;
    }
  }
}

// Feeds the IDAT chunks to inflate, handing out exactly the bytes asked.
class IdatStream {
 public:
  IdatStream(const uint8_t* data, const std::vector<std::pair<size_t, size_t>>& chunks)
      : data_(data), chunks_(chunks) {
    std::memset(&z_, 0, sizeof(z_));
    ok_ = inflateInit(&z_) == Z_OK;
  }
  ~IdatStream() {
    if (ok_) inflateEnd(&z_);
  }
  // Returns true only when the whole request was filled. Input left over from one call stays in z_
  // for the next, so rows may straddle chunk borders.
  bool Read(uint8_t* out, size_t bytes) {
    if (!ok_) return false;
    z_.next_out = out;
    z_.avail_out = static_cast<uInt>(bytes);
    while (z_.avail_out > 0) {
      if (z_.avail_in == 0) {
        if (next_ >= chunks_.size()) return false;
        z_.next_in = const_cast<Bytef*>(data_ + chunks_[next_].first);
        z_.avail_in = static_cast<uInt>(chunks_[next_].second);
        ++next_;
        continue;
      }
      const int r = inflate(&z_, Z_NO_FLUSH);
      // The stream may end exactly with the last byte asked for; ending earlier means that rows
      // are missing.
      if (r == Z_STREAM_END) return z_.avail_out == 0;
      if (r != Z_OK && r != Z_BUF_ERROR) return false;
      if (r == Z_BUF_ERROR && z_.avail_in > 0) return false;
    }
    return true;
  }

 private:
  const uint8_t* data_;
  const std::vector<std::pair<size_t, size_t>>& chunks_;
  z_stream z_;
  size_t next_ = 0;
  bool ok_ = false;
};

int DecodePixels(const uint8_t* data, const PngLayout& png, ImageDescriptor* image) {
  const PngInfo& info = png.info;
  const int bitsPerPixel = png.channels * info.bitDepth;
  // Filters work on whole bytes, so depths below 8 use a distance of 1, while 16-bit RGB uses 6.
  const int filterBpp = std::max(1, bitsPerPixel / 8);
  IdatStream stream(data, png.idat);
  struct Pass {
    int x0, y0, dx, dy;
  };
  static const Pass kAdam7[7] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
  static const Pass kWhole[1] = {{0, 0, 1, 1}};
  const Pass* passes = info.interlaced ? kAdam7 : kWhole;
  const int passCount = info.interlaced ? 7 : 1;
  const size_t maxRowBytes = (static_cast<size_t>(info.width) * bitsPerPixel + 7) / 8;
  std::vector<uint8_t> row(maxRowBytes + 1), prior(maxRowBytes + 1);
  for (int p = 0; p < passCount; ++p) {
    const Pass& pass = passes[p];
    // A small image leaves some passes empty, and these have no bytes in the stream, not even
    // filter bytes. Reading a row for one would shift all that follows.
    if (pass.x0 >= info.width || pass.y0 >= info.height) continue;
    // Rounds up to count the columns the pass touches: width 10 in the second pass gives (10 - 4 +
    // 7) / 8 = 1, column 4 alone.
    const int w = (info.width - pass.x0 + pass.dx - 1) / pass.dx;
    const size_t rowBytes = (static_cast<size_t>(w) * bitsPerPixel + 7) / 8;
    // Each pass is filtered as an image of its own, so the last row of the pass before must not
    // serve as its prior row.
    std::fill(prior.begin(), prior.end(), 0);
    for (int y = pass.y0; y < info.height; y += pass.dy) {
      if (!stream.Read(row.data(), rowBytes + 1)) return kImageDataDamaged;
      if (!Unfilter(row[0], row.data() + 1, prior.data() + 1, rowBytes, filterBpp)) return kImageDataDamaged;
      StoreRow(png, row.data() + 1, w, image, y, pass.x0, pass.dx);
      // The restored row becomes the one above, and the older buffer is overwritten by the next
      // read.
      std::swap(row, prior);
    }
  }
  return kImageOk;
}

}  // namespace

int PngReadInfo(const uint8_t* data, size_t size, PngInfo* info) {
  PngLayout png;
  // The transparency chunk comes before the image data, so the walk can
  // stop at the first IDAT.
  const int status = ParsePng(data, size, &png, false);
  if (status == kImageOk && info) *info = png.info;
  return status;
}

int PngDecode(const uint8_t* data, size_t size, ImageDescriptor* image) {
  if (!image) return kImageBadRange;
  PngLayout png;
  int status = ParsePng(data, size, &png, true);
  if (status != kImageOk) return status;
  // Decoding goes into a local image, so the caller's descriptor is changed only on success.
  ImageDescriptor work{};
  status = AllocateImage(&work, png.info.width, png.info.height, png.info.bitsPerPixel);
  if (status != kImageOk) return status;
  if (png.info.colorType == 3) {
    std::memcpy(work.palette, png.palette, sizeof(png.palette));
    work.colors = png.paletteColors;
    work.header.clrUsed = static_cast<uint32_t>(png.paletteColors);
  }
  status = DecodePixels(data, png, &work);
  if (status != kImageOk) {
    FreeImage(&work);
    return status;
  }
  *image = work;  // an out parameter: whatever it held is not ours to free
  return kImageOk;
}

}  // namespace imgkit
