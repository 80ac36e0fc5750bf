// GIF writer: GIF89a with graphic control blocks, the NETSCAPE2.0 loop
// block for animations and an LZW encoder with a hashed string table.
#include <algorithm>
#include <cstring>

#include "common/imaging/image_kit.h"

namespace imgkit {
namespace {

// Low byte first, as GIF stores its words. Only the low 16 bits are kept, so GifEncode checks
// sizes and clamps offsets and delays first.
void PutWord(std::vector<uint8_t>* out, int value) {
  out->push_back(static_cast<uint8_t>(value & 0xFF));
  out->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// Bits of the smallest colour table holding `colors` entries (1-8).
int TableBits(int colors) {
  int bits = 1;
  while ((1 << bits) < colors && bits < 8) ++bits;
  return bits;
}

// Writes exactly 2^bits entries, since a reader takes the table's length from the packed size
// field alone; entries past the palette are black.
void PutColorTable(std::vector<uint8_t>* out, const ImageDescriptor& image, int bits) {
  for (int i = 0; i < (1 << bits); ++i) {
    if (i < image.colors) {
      out->push_back(image.palette[i].red);
      out->push_back(image.palette[i].green);
      out->push_back(image.palette[i].blue);
    } else {
      out->insert(out->end(), 3, 0);
    }
  }
}

// Packs codes into 255-byte sub-blocks.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<uint8_t>* out) : out_(out) {}
  // A code goes in above the bits still waiting, lowest bit first. At most 7 bits wait and a code
  // has at most 12, so 32 bits are enough. Code 256 in 9 bits on an empty buffer emits byte 0 and
  // leaves one set bit.
  void Write(int code, int width) {
    bits_ |= static_cast<uint32_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      Byte(static_cast<uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  // Must be the last call: it pads the partial byte with zero bits and ends the data with a zero
  // length. Flushing an empty block would write that zero length too early, hence the test of
  // fill_.
  void Finish() {
    if (count_ > 0) Byte(static_cast<uint8_t>(bits_));
    if (fill_) Flush();
    out_->push_back(0);
  }

 private:
  void Byte(uint8_t b) {
    block_[fill_++] = b;
    if (fill_ == 255) Flush();
  }
  void Flush() {
    out_->push_back(static_cast<uint8_t>(fill_));
    out_->insert(out_->end(), block_, block_ + fill_);
    fill_ = 0;
  }
  std::vector<uint8_t>* out_;
  uint32_t bits_ = 0;
  int count_ = 0;
  uint8_t block_[255];
  int fill_ = 0;
};

// Extends the string prev for as long as the table knows prev plus the next pixel. When it does
// not, prev is written, the longer string gets the next free code and matching restarts from that
// pixel. Strings run on across row ends.
void EncodeLzw(const ImageDescriptor& image, int minCode, std::vector<uint8_t>* out) {
  out->push_back(static_cast<uint8_t>(minCode));
  CodeWriter writer(out);
  // With minCode 2, clear is 4, end is 5 and new strings start at 6. The mask keeps pixels below
  // clear; GifEncode picks tables wide enough that it changes no index.
  const int clear = 1 << minCode, end = clear + 1, mask = clear - 1;
  // Open-addressed table of (prefix << 8 | byte) -> code.
  constexpr int kSlots = 8192;
  std::vector<int32_t> keys(kSlots), codes(kSlots);
  auto reset = [&] { std::fill(keys.begin(), keys.end(), -1); };
  reset();
  int width = minCode + 1, next = clear + 2, prev = -1;
  writer.Write(clear, width);
  const int w = ImageWidth(image), h = ImageHeight(image);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = PixelAt(image, image.startX, image.startY + y);
    for (int x = 0; x < w; ++x) {
      const int c = row[x] & mask;
      if (prev < 0) {
        prev = c;
        continue;
      }
      const int32_t key = (prev << 8) | c;
      // The top 13 bits of the product pick one of the 8192 slots. Codes stay below 4096, so at
      // least half the slots are free and the probing ends.
      int slot = static_cast<int>((static_cast<uint32_t>(key) * 2654435761u) >> 19) & (kSlots - 1);
      while (keys[slot] >= 0 && keys[slot] != key) slot = (slot + 1) & (kSlots - 1);
      if (keys[slot] == key) {
        prev = codes[slot];
        continue;
      }
      writer.Write(prev, width);
      keys[slot] = key;
      codes[slot] = next++;
      // The reader's table lags one entry behind, so the width grows only once next has passed the
      // power of two. At width 3, assigning code 7 makes next 8 and changes nothing; assigning 8
      // makes it 9, and the following code takes 4 bits.
      if (next > (1 << width) && width < 12) ++width;
      // Codes have at most 12 bits, so the table starts over once 4095 is assigned. The clear code
      // must go out before the width drops, as the reader still expects the old one.
      if (next == 4096) {
        writer.Write(clear, width);
        reset();
        width = minCode + 1;
        next = clear + 2;
      }
      prev = c;
    }
  }
  if (prev >= 0) {
    writer.Write(prev, width);
    // The reader adds one more entry after this code before reading the end.
    if (next < 4096 && next == (1 << width) && width < 12) ++width;
  }
  writer.Write(end, width);
  writer.Finish();
}

// Entries a frame needs in its colour table: its palette's, or more when
// pixels use indices beyond it (they are kept, not folded into the table).
int ColorsNeeded(const ImageDescriptor& image) {
  // Only the area is scanned. A 16-colour palette with a pixel of index 200 gives 201, and so an
  // 8-bit table.
  int highest = 0;
  for (int y = image.startY; y <= image.endY; ++y) {
    const uint8_t* row = PixelAt(image, image.startX, y);
    for (int x = 0; x < ImageWidth(image); ++x) highest = std::max<int>(highest, row[x]);
  }
  return std::max(image.colors, highest + 1);
}

bool SamePalette(const ImageDescriptor& a, const ImageDescriptor& b) {
  return a.colors == b.colors &&
         std::memcmp(a.palette, b.palette, sizeof(ImagePaletteEntry) * std::clamp(a.colors, 0, 256)) == 0;
}

}  // namespace

namespace {

// Colour table bits of a frame written with local tables only: 1, 4 or 8.
int LocalTableBits(int colors) { return colors <= 2 ? 1 : colors <= 16 ? 4
                                                                       : 8; }

bool NeedsControlBlock(const GifFrameToWrite& frame, int count, const GifWriteOptions& options) {
  return count > 1 || options.animation || frame.transparentIndex >= 0 || frame.delay > 0 || frame.disposal > 0;
}

}  // namespace

int GifEncode(const GifFrameToWrite* frames, int count, const GifWriteOptions& options,
              std::vector<uint8_t>* out) {
  if (!frames || count < 1 || !out) return kImageBadRange;
  // Every frame is checked before the first byte is written, so a refused call leaves out as it
  // was.
  for (int i = 0; i < count; ++i) {
    if (!frames[i].image || !IsAreaValid(*frames[i].image)) return kImageBadRange;
    if (frames[i].image->header.bitCount != 8) return kImageBadBits;
    if (ImageWidth(*frames[i].image) > 65535 || ImageHeight(*frames[i].image) > 65535) return kImageBadRange;
  }
  const ImageDescriptor& firstImage = *frames[0].image;
  const int screenW = options.screenWidth > 0 ? options.screenWidth : ImageWidth(firstImage);
  const int screenH = options.screenHeight > 0 ? options.screenHeight : ImageHeight(firstImage);
  if (screenW > 65535 || screenH > 65535) return kImageBadRange;
  const bool loopBlock = (count > 1 || options.animation) && options.loopCount >= 0;
  bool controlBlocks = false;
  for (int i = 0; i < count; ++i) controlBlocks = controlBlocks || NeedsControlBlock(frames[i], count, options);
  const bool plain = options.localTablesOnly && !loopBlock && !controlBlocks;
  const uint8_t signature[6] = {'G', 'I', 'F', '8', static_cast<uint8_t>(plain ? '7' : '9'), 'a'};
  out->assign(signature, signature + 6);
  PutWord(out, screenW);
  PutWord(out, screenH);
  std::vector<int> needed(count);
  int globalColors = 0;
  for (int i = 0; i < count; ++i) {
    needed[i] = ColorsNeeded(*frames[i].image);
    // Frames with the first frame's palette share the global table, so it must cover their indices
    // too: needs of 4 and 10 entries give a table of 16.
    if (i == 0 || SamePalette(*frames[i].image, firstImage)) globalColors = std::max(globalColors, needed[i]);
  }
  int globalBits = 0;
  if (options.localTablesOnly) {
    const int bits = LocalTableBits(needed[0]);
    out->push_back(static_cast<uint8_t>(((bits - 1) << 4) | (bits - 1)));
    out->push_back(0);
    out->push_back(0);
  } else {
    globalBits = TableBits(globalColors);
    out->push_back(static_cast<uint8_t>(0x80 | ((globalBits - 1) << 4) | (globalBits - 1)));
    out->push_back(static_cast<uint8_t>(options.backgroundIndex & 0xFF));
    out->push_back(0);
    PutColorTable(out, firstImage, globalBits);
  }

  if (loopBlock) {
    const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 0x03, 0x01};
    out->insert(out->end(), loop, loop + sizeof(loop));
    PutWord(out, options.loopCount);
    out->push_back(0);
  }

  for (int i = 0; i < count; ++i) {
    const GifFrameToWrite& f = frames[i];
    const ImageDescriptor& image = *f.image;
    if (NeedsControlBlock(f, count, options)) {
      // Disposal sits in bits 2 to 4 and the transparency flag in bit 0: disposal 2 with a
      // transparent index gives 9.
      const uint8_t gce[] = {0x21, 0xF9, 0x04,
                             static_cast<uint8_t>(((f.disposal & 7) << 2) | (f.transparentIndex >= 0 ? 1 : 0))};
      out->insert(out->end(), gce, gce + sizeof(gce));
      PutWord(out, std::clamp(f.delay, 0, 65535));
      out->push_back(static_cast<uint8_t>(f.transparentIndex >= 0 ? f.transparentIndex & 0xFF : 0));
      out->push_back(0);
    }
    out->push_back(0x2C);
    PutWord(out, std::clamp(f.left, 0, 65535));
    PutWord(out, std::clamp(f.top, 0, 65535));
    PutWord(out, ImageWidth(image));
    PutWord(out, ImageHeight(image));
    int bits = globalBits;
    if (options.localTablesOnly || (i > 0 && !SamePalette(image, firstImage))) {
      bits = options.localTablesOnly ? LocalTableBits(needed[i]) : TableBits(needed[i]);
      out->push_back(static_cast<uint8_t>(0x80 | (bits - 1)));
      PutColorTable(out, image, bits);
    } else {
      out->push_back(0);
    }
    // GIF's smallest LZW code size is 2, even for a two-colour table.
    EncodeLzw(image, std::max(2, bits), out);
  }
  out->push_back(0x3B);
  return kImageOk;
}

int GifEncodeImage(const ImageDescriptor& image, int transparentIndex, std::vector<uint8_t>* out) {
  if (!IsAreaValid(image)) return kImageBadRange;
  GifWriteOptions options{0, 0, 0, -1};
  if (image.header.bitCount == 8) {
    GifFrameToWrite frame{&image, 0, 0, 0, transparentIndex, 0};
    return GifEncode(&frame, 1, options, out);
  }
  ImageDescriptor reduced{};
  int status = ReduceColors(image, &reduced, 256);
  if (status != kImageOk) return status;
  GifFrameToWrite frame{&reduced, 0, 0, 0, transparentIndex, 0};
  status = GifEncode(&frame, 1, options, out);
  // The frame points at reduced, so it is freed only after GifEncode returns, on success or
  // failure.
  FreeImage(&reduced);
  return status;
}

}  // namespace imgkit
