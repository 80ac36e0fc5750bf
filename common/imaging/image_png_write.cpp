// PNG writer: grey, palette, colour or colour with alpha, 8 bits per
// sample, an adaptive row filter and deflate through zlib.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/imaging/image_kit.h"
#include "common/imaging/image_png_common.h"

namespace imgkit {
namespace {

// Builds a complete PNG in a byte vector, chunk by chunk. PngEncode writes the signature, header,
// palette and transparency, then turns each row into file order, has FilterRow choose its filter
// and passes the result to deflate, whose output PutChunk wraps as IDAT chunks. The rows share one
// deflate stream, so they must be fed from top to bottom and the stream finished before IEND is
// written.
void PutBe32(std::vector<uint8_t>* out, uint32_t v) {
  out->push_back(static_cast<uint8_t>(v >> 24));
  out->push_back(static_cast<uint8_t>(v >> 16));
  out->push_back(static_cast<uint8_t>(v >> 8));
  out->push_back(static_cast<uint8_t>(v));
}

void PutChunk(std::vector<uint8_t>* out, const char* type, const uint8_t* body, size_t length) {
  PutBe32(out, static_cast<uint32_t>(length));
  const size_t start = out->size();
  out->insert(out->end(), type, type + 4);
  if (length) out->insert(out->end(), body, body + length);
  // The type and body are already in the vector, so the CRC runs over them there, from start; the
  // length field before start is left out.
  PutBe32(out, static_cast<uint32_t>(crc32(crc32(0, nullptr, 0), out->data() + start, static_cast<uInt>(length + 4))));
}

// Writes the filtered row with the filter whose bytes, taken as signed,
// sum smallest (the usual heuristic); palette rows are not filtered.
void FilterRow(const uint8_t* row, const uint8_t* prior, size_t bytes, int bpp, bool indexed,
               std::vector<uint8_t>* trial, uint8_t* out) {
  if (indexed) {
    out[0] = 0;
    std::memcpy(out + 1, row, bytes);
    return;
  }
  // Any real cost is below this, so filter 0 is taken at first and out is filled in every case. On
  // a tie the lower filter number stays.
  uint64_t best = UINT64_MAX;
  for (int f = 0; f < 5; ++f) {
    uint8_t* t = trial->data();
    uint64_t cost = 0;
    for (size_t i = 0; i < bytes; ++i) {
      const int left = i >= static_cast<size_t>(bpp) ? row[i - bpp] : 0;
      // A null prior stands for the row above the first one, which counts as zeros.
      const int up = prior ? prior[i] : 0;
      const int upLeft = (prior && i >= static_cast<size_t>(bpp)) ? prior[i - bpp] : 0;
      int pred = 0;
      switch (f) {
        case 1: pred = left; break;
        case 2: pred = up; break;
        case 3: pred = (left + up) >> 1; break;
        case 4: pred = Paeth(left, up, upLeft); break;
      }
      const uint8_t v = static_cast<uint8_t>(row[i] - pred);
      t[i] = v;
      // Measures the distance from zero as a signed byte: 3 costs 3 and 250, which is -6, costs 6.
      // Small values either way tend to compress well.
      cost += v < 128 ? v : 256 - v;
    }
    if (cost < best) {
      best = cost;
      out[0] = static_cast<uint8_t>(f);
      std::memcpy(out + 1, t, bytes);
    }
  }
}

}  // namespace

// The contents of out count only when kImageOk is returned: it is cleared early, and a later
// failure leaves the chunks written so far.
int PngEncode(const ImageDescriptor& image, const PngWriteOptions* options, std::vector<uint8_t>* out) {
  if (!out || !IsAreaValid(image)) return kImageBadRange;
  const int bits = image.header.bitCount;
  if (bits != 8 && bits != 24 && bits != 32) return kImageBadBits;
  const int w = ImageWidth(image), h = ImageHeight(image);
  // An 8-bit image whose palette is a plain grey ramp is written as grey, which needs no PLTE
  // chunk.
  const bool grey = bits == 8 && IsGreyRamp(image);
  const int colorType = bits == 32 ? 6 : bits == 24 ? 2
                                     : grey         ? 0
                                                    : 3;
  const int channels = bits / 8;

  out->clear();
  out->insert(out->end(), kPngSignature, kPngSignature + 8);
  uint8_t ihdr[13] = {static_cast<uint8_t>(w >> 24), static_cast<uint8_t>(w >> 16), static_cast<uint8_t>(w >> 8),
                      static_cast<uint8_t>(w), static_cast<uint8_t>(h >> 24), static_cast<uint8_t>(h >> 16),
                      static_cast<uint8_t>(h >> 8), static_cast<uint8_t>(h), 8, static_cast<uint8_t>(colorType),
                      0, 0, 0};
  PutChunk(out, "IHDR", ihdr, sizeof(ihdr));
  if (colorType == 3) {
    const int colors = std::clamp(image.colors, 1, 256);
    std::vector<uint8_t> plte;
    for (int i = 0; i < colors; ++i) {
      plte.push_back(image.palette[i].red);
      plte.push_back(image.palette[i].green);
      plte.push_back(image.palette[i].blue);
    }
    PutChunk(out, "PLTE", plte.data(), plte.size());
  }
  if (options && options->transparency != kPngNoTransparency) {
    std::vector<uint8_t> trns;
    if (options->transparency == kPngTransparentIndex && colorType == 3 && options->transparentIndex >= 0 &&
        options->transparentIndex < 256) {
      // Entries before the transparent one need an explicit 255, as the table is read from index
      // 0: index 2 gives 255, 255, 0. Entries after it may be left out and count as opaque.
      trns.assign(options->transparentIndex + 1, 255);
      trns.back() = 0;
    } else if (options->transparency == kPngTransparentGrey && colorType == 0) {
      trns = {static_cast<uint8_t>(options->transparentGrey >> 8), static_cast<uint8_t>(options->transparentGrey)};
    } else if (options->transparency == kPngTransparentRgb && colorType == 2) {
      for (uint16_t v : options->transparentRgb) {
        trns.push_back(static_cast<uint8_t>(v >> 8));
        trns.push_back(static_cast<uint8_t>(v));
      }
    } else {
      // The kind of transparency must match the colour type chosen above; a grey value for a
      // palette image, for example, is refused.
      return kImageBadRange;
    }
    PutChunk(out, "tRNS", trns.data(), trns.size());
  }

  // Rows in file order (red first), filtered, deflated into IDAT chunks.
  const size_t rowBytes = static_cast<size_t>(w) * channels;
  std::vector<uint8_t> row(rowBytes), prior(rowBytes), trial(rowBytes), filtered(rowBytes + 1);
  z_stream z;
  std::memset(&z, 0, sizeof(z));
  // Missing options or a negative level select zlib's default, and levels above 9 are cut to 9.
  const int level = options && options->compressionLevel >= 0 ? std::min(options->compressionLevel, 9)
                                                              : Z_DEFAULT_COMPRESSION;
  if (deflateInit(&z, level) != Z_OK) return kImageNoMemory;
  std::vector<uint8_t> chunk(65536);
  bool ok = true;
  // Runs deflate until it leaves room in the buffer, the sign that it has taken all input and has
  // no more output waiting. So filtered can be reused for the next row. A buffer filled exactly
  // costs one more call, which may produce nothing; then no empty chunk is written.
  auto pump = [&](int flush) {
    do {
      z.next_out = chunk.data();
      z.avail_out = static_cast<uInt>(chunk.size());
      const int r = deflate(&z, flush);
      if (r == Z_STREAM_ERROR) {
        ok = false;
        return;
      }
      const size_t produced = chunk.size() - z.avail_out;
      if (produced) PutChunk(out, "IDAT", chunk.data(), produced);
    } while (z.avail_out == 0);
  };
  for (int y = 0; y < h && ok; ++y) {
    const uint8_t* src = PixelAt(image, image.startX, image.startY + y);
    if (channels == 1) {
      std::memcpy(row.data(), src, rowBytes);
    } else {
      for (int x = 0; x < w; ++x) {
        row[x * channels] = src[x * channels + 2];
        row[x * channels + 1] = src[x * channels + 1];
        row[x * channels + 2] = src[x * channels];
        if (channels == 4) row[x * channels + 3] = src[x * channels + 3];
      }
    }
    // Both rows passed here are unfiltered, since the predictors work on original bytes; the
    // filtered copy goes only to deflate.
    FilterRow(row.data(), y ? prior.data() : nullptr, rowBytes, channels, colorType == 3, &trial, filtered.data());
    z.next_in = filtered.data();
    z.avail_in = static_cast<uInt>(filtered.size());
    pump(Z_NO_FLUSH);
    std::swap(row, prior);
  }
  if (ok) {
    z.next_in = nullptr;
    z.avail_in = 0;
    // Rows may still be held inside deflate; finishing writes them out together with the checksum
    // that ends the stream.
    pump(Z_FINISH);
  }
  // Comes before the check of ok, so that the deflate state is released after a failure too.
  deflateEnd(&z);
  if (!ok) return kImageNoMemory;
  PutChunk(out, "IEND", nullptr, 0);
  return kImageOk;
}

}  // namespace imgkit
