// Reading the first picture of a segmented hypergraphics file: the
// picture's compressed header numbers, its colour table, its pixels (raw
// or run-length packed, rows bottom-up and padded to four bytes) and the
// hotspot list with its names and context texts.
#include "kit/kyt/kyt_shg.h"

#include <algorithm>
#include <cctype>

namespace kyt {
namespace {

// A cursor over the file, low byte first. A read past the end yields 0 and sets failed, which no
// later read clears, so a caller can take a run of fields and test once at the end.
class In {
 public:
  In(const uint8_t* data, size_t size, size_t at) : data_(data), size_(size), pos_(at) {}
  bool failed = false;
  uint8_t U8() {
    if (pos_ >= size_) return failed = true, 0;
    return data_[pos_++];
  }
  uint16_t U16() {
    // The low byte is read in its own statement because two U8 calls within one expression could
    // run in either order.
    const uint16_t low = U8();
    return static_cast<uint16_t>(low | (U8() << 8));
  }
  uint32_t U32() {
    const uint32_t low = U16();
    return low | (static_cast<uint32_t>(U16()) << 16);
  }
  // One or two bytes: two when the low bit of the first is set; the value
  // is the field shifted right by one.
  uint32_t Short() {
    // Looks at the first byte without moving on, since its low bit is part of the field read next.
    // Byte 0x10 gives 8; bytes 0x01 0x02 form 0x0201 and give 256. Past the end the look gives 0,
    // and the U8 call then sets failed.
    const uint8_t first = data_ && pos_ < size_ ? data_[pos_] : 0;
    return (first & 1) ? U16() >> 1 : U8() >> 1;
  }
  // Two or four bytes, the same way.
  uint32_t Long() {
    // Bytes 0x90 0x01 have the low bit clear, so they are read as 0x0190 and give 200.
    const uint8_t first = data_ && pos_ < size_ ? data_[pos_] : 0;
    return (first & 1) ? U32() >> 1 : U16() >> 1;
  }
  size_t pos() const { return pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_;
};

// Run-length packing: a count below 0x80 repeats the next byte, a count of
// 0x80 or more copies the next count - 0x80 bytes. Stops at `limit` bytes.
std::vector<uint8_t> Unpack(const uint8_t* data, size_t size, size_t limit) {
  // For example 03 41 82 42 43 unpacks to 41 41 41 42 43. Input that ends early gives a shorter
  // result, which the caller detects by its size.
  std::vector<uint8_t> out;
  size_t i = 0;
  while (i < size && out.size() < limit) {
    const uint8_t count = data[i++];
    if (count < 0x80) {
      if (i >= size) break;
      const size_t n = std::min<size_t>(count, limit - out.size());
      out.insert(out.end(), n, data[i++]);
    } else {
      // The copy is cut to what is left of both input and limit. The index still moves by the full
      // count, and if that passes the end of the input the loop stops.
      const size_t n = std::min<size_t>({static_cast<size_t>(count - 0x80), size - i, limit - out.size()});
      out.insert(out.end(), data + i, data + i + n);
      i += count - 0x80;
    }
  }
  return out;
}

// The leftmost pixel sits in the highest bits. At 1 bit, x = 10 is bit 5 of byte 1; at 4 bits, x =
// 3 is the low half of byte 1.
uint8_t IndexAt(const uint8_t* row, int x, int bits) {
  switch (bits) {
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (x & 1) ? row[x >> 1] & 0x0F : row[x >> 1] >> 4;
    default: return row[x];
  }
}

// The list is a 7-byte head with the hotspot count and the macro size, then 15 bytes a hotspot,
// then the macro bytes, then two zero-ended texts a hotspot in the same order. A length of 0 is a
// picture without hotspots and succeeds.
bool ReadHotspots(const uint8_t* data, size_t size, size_t at, size_t length, std::vector<ShgHotspot>* hotspots) {
  if (length == 0) return true;
  // Written as a subtraction after the first test, because at + length could wrap round.
  if (at > size || size - at < length) return false;
  const uint8_t* list = data + at;
  if (length < 7) return false;
  const uint16_t count = static_cast<uint16_t>(list[1] | (list[2] << 8));
  const uint32_t macroBytes = static_cast<uint32_t>(list[3] | (list[4] << 8) | (list[5] << 16)) |
                              (static_cast<uint32_t>(list[6]) << 24);
  size_t pos = 7;
  // Checked before the resize, so a count that the list cannot hold costs no memory.
  if (static_cast<uint64_t>(count) * 15 > length - pos) return false;
  hotspots->resize(count);
  for (ShgHotspot& spot : *hotspots) {
    const uint8_t* r = list + pos;
    spot.type = r[0];
    spot.x = static_cast<uint16_t>(r[3] | (r[4] << 8));
    spot.y = static_cast<uint16_t>(r[5] | (r[6] << 8));
    spot.width = static_cast<uint16_t>(r[7] | (r[8] << 8));
    spot.height = static_cast<uint16_t>(r[9] | (r[10] << 8));
    pos += 15;
  }
  if (macroBytes > length - pos) return false;
  pos += macroBytes;
  // The names and context texts, at most 256 bytes a hotspot.
  const size_t end = std::min<size_t>(length, pos + static_cast<size_t>(count) * 256);
  // Reads up to a zero byte or the end and steps over the zero. When the bytes run out, the
  // remaining texts are left short or empty and the hotspots are still kept.
  auto text = [&](std::string* out) {
    while (pos < end && list[pos]) out->push_back(static_cast<char>(list[pos++]));
    if (pos < end) ++pos;
  };
  for (ShgHotspot& spot : *hotspots) {
    text(&spot.name);
    text(&spot.context);
  }
  return true;
}

}  // namespace

bool ShgHotspot::NamesKytLink() const {
  if (!(type & 0x1) || (type & 0x8) || context.size() != 11 || context.compare(0, 3, "LNK") != 0) return false;
  return std::all_of(context.begin() + 3, context.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

// Call it only when NamesKytLink holds, as std::stoul throws on text without hex digits.
// "LNK0000002A" gives 42.
uint32_t ShgHotspot::LinkId() const { return static_cast<uint32_t>(std::stoul(context.substr(3), nullptr, 16)); }

ShgError ReadShgPicture(const uint8_t* data, size_t size, ShgPicture* picture) {
  *picture = ShgPicture();
  if (!data || size < 8) return size >= 1 && data && data[0] == 0x6C ? ShgError::kTruncated : ShgError::kNotShg;
  if (data[0] != 0x6C) return ShgError::kNotShg;
  // Bytes 4 to 7 hold the offset of the first picture. The pixel and hotspot offsets further down
  // count from this position, not from the start of the file.
  const size_t start = static_cast<uint32_t>(data[4] | (data[5] << 8) | (data[6] << 16)) |
                       (static_cast<uint32_t>(data[7]) << 24);
  In in(data, size, start);
  if (start >= size) return ShgError::kTruncated;
  const uint8_t type = in.U8();
  const uint8_t packing = in.U8();
  if (in.failed) return ShgError::kTruncated;
  if (type != 5 && type != 6) return ShgError::kPictureType;
  const uint32_t xResolution = in.Long();
  const uint32_t yResolution = in.Long();
  // Fields that are not used are still read, because their packed length varies and the next field
  // starts where they end.
  in.Short();  // planes
  const uint32_t bits = in.Short();
  const uint32_t width = in.Long();
  const uint32_t height = in.Long();
  const uint32_t colours = in.Long();
  in.Long();  // colours important
  const uint32_t dataBytes = in.Long();
  const uint32_t hotspotBytes = in.Long();
  const uint32_t dataOffset = in.U32();
  const uint32_t hotspotOffset = in.U32();
  if (in.failed) return ShgError::kTruncated;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return ShgError::kBadSize;
  if (width == 0 || height == 0 || width > static_cast<uint32_t>(kMaxImageSide) ||
      height > static_cast<uint32_t>(kMaxImageSide))
    return ShgError::kBadSize;
  if (colours > 256) return ShgError::kBadSize;
  // Bytes of a stored row, rounded up to a multiple of four: 33 pixels at 1 bit give (33 + 31) >>
  // 5 = 2 words, so 8 bytes.
  const uint64_t stride = ((static_cast<uint64_t>(bits) * width + 31) >> 5) * 4;
  const uint64_t pixelBytes = stride * height;
  // The image needs its own limit besides the stored pixels: at 1 bit a pixel, each one grows to a
  // whole byte. The products are 64-bit so that they cannot wrap before the test.
  const uint64_t imageBytes = static_cast<uint64_t>(width) * height * (bits > 8 ? 3 : 1);
  if (pixelBytes > kMaxImageBytes || imageBytes > kMaxImageBytes) return ShgError::kBadSize;

  ImagePaletteEntry palette[256] = {};
  // The colour table follows the header directly, so the same cursor goes on reading it.
  for (uint32_t i = 0; i < colours; ++i) {
    palette[i].blue = in.U8();
    palette[i].green = in.U8();
    palette[i].red = in.U8();
    palette[i].reserved = in.U8();
  }
  if (in.failed) return ShgError::kTruncated;

  const uint64_t dataAt = static_cast<uint64_t>(start) + dataOffset;
  if (dataAt > size || size - dataAt < dataBytes) return ShgError::kTruncated;
  std::vector<uint8_t> pixels;
  if (packing == 1) {
    pixels = Unpack(data + dataAt, dataBytes, static_cast<size_t>(pixelBytes));
  } else {
    pixels.assign(data + dataAt, data + dataAt + std::min<uint64_t>(dataBytes, pixelBytes));
  }
  // The copy loop below reads every row in full, so too few pixel bytes must be refused here.
  if (pixels.size() < pixelBytes) return ShgError::kTruncated;

  std::vector<ShgHotspot> hotspots;
  const uint64_t hotspotAt = static_cast<uint64_t>(start) + hotspotOffset;
  if (hotspotBytes && (hotspotAt > size || !ReadHotspots(data, size, static_cast<size_t>(hotspotAt), hotspotBytes, &hotspots)))
    return ShgError::kTruncated;

  ImageDescriptor& image = picture->image;
  // Allocated only after the last check on the file's contents, so none of the earlier returns has
  // an image to free.
  if (imgkit::AllocateImage(&image, static_cast<int>(width), static_cast<int>(height), bits > 8 ? 24 : 8) != kImageOk)
    return ShgError::kBadSize;
  image.header.xPelsPerMeter = static_cast<int32_t>(xResolution);
  image.header.yPelsPerMeter = static_cast<int32_t>(yResolution);
  if (bits <= 8) {
    // Without a table the number of entries follows from the depth. At 4 bits there are 16, and
    // entry 1 becomes 1 * 255 / 15 = 17. With a table the grey loop starts at its own end and does
    // nothing.
    const int entries = colours ? static_cast<int>(colours) : 1 << bits;
    if (colours) std::copy(palette, palette + colours, image.palette);
    // A picture without its table is shown in greys.
    for (int i = colours ? entries : 0; i < entries; ++i) {
      const uint8_t v = static_cast<uint8_t>(i * 255 / (entries - 1));
      image.palette[i] = {v, v, v, 0};
    }
    image.colors = entries;
  }
  for (uint32_t y = 0; y < height; ++y) {
    // The stored rows run bottom-up, so row 0 of the image comes from the last one: with height 3,
    // y = 0 reads stored row 2.
    const uint8_t* row = pixels.data() + (height - 1 - y) * stride;
    uint8_t* out = imgkit::PixelAt(image, 0, static_cast<int>(y));
    for (uint32_t x = 0; x < width; ++x) {
      if (bits <= 8) {
        out[x] = IndexAt(row, static_cast<int>(x), static_cast<int>(bits));
      } else {
        // A pixel is 3 or 4 bytes here, and the fourth byte at 32 bits is dropped.
        const uint8_t* p = row + x * (bits / 8);
        std::copy(p, p + 3, out + 3 * x);
      }
    }
  }
  picture->hotspots = std::move(hotspots);
  return ShgError::kNone;
}

}  // namespace kyt
