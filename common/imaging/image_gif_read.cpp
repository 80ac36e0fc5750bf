// GIF reader: block walk, frame records and the LZW decoder.
#include <algorithm>
#include <cstring>

#include "common/imaging/image_kit.h"

namespace imgkit {
namespace {

// Little-endian 16-bit value, 0 to 65535: the bytes 0x40 0x01 give 320. The caller makes sure that
// two bytes are there.
inline int Word(const uint8_t* p) { return p[0] | (p[1] << 8); }

// What ParseGif finds in a file. It holds offsets and no pixel data, so the decoding functions
// need the same bytes that were parsed.
struct GifLayout {
  GifInfo info{};
  // 0 can stand for none because a table never starts before offset 13, the end of the fixed
  // header.
  size_t globalTable = 0;  // offset, 0 when none
  int globalColors = 0;
  std::vector<GifFrameRecord> frames;
};

// Skips a chain of data sub-blocks starting at `pos`; false when the data
// ends before the terminating empty block.
bool SkipSubBlocks(const uint8_t* data, size_t size, size_t* pos) {
  while (*pos < size) {
    const size_t n = data[(*pos)++];
    if (n == 0) return true;
    // Compared with the bytes left, not by adding to the position, so the sum cannot overflow. A
    // chain of 03 a b c 02 d e 00 moves the position on by 8.
    if (n > size - *pos) {
      *pos = size;
      return false;
    }
    *pos += n;
  }
  return false;
}

// Checks the header, notes the global colour table, then walks the blocks and records each image
// without decoding it. The walk is lenient: a cut or unknown block ends it and the frames found so
// far stay usable. Only a file that yields no frame at all is rejected for its blocks. The
// clipping at the end needs the final screen size, so it comes after the walk.
int ParseGif(const uint8_t* data, size_t size, GifLayout* layout) {
  if (!data || size < 13) return kImageBadFormat;
  if (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0)
    return kImageBadFormat;
  GifInfo& info = layout->info;
  info.screenWidth = Word(data + 6);
  info.screenHeight = Word(data + 8);
  const int packed = data[10];
  info.backgroundIndex = data[11];
  info.transparentIndex = -1;
  info.bitsPerPixel = 8;
  size_t pos = 13;
  if (packed & 0x80) {
    // The low three bits give the table size: 7 means 8 colour bits, 256 entries and 768 bytes, so
    // the first block is at 13 + 768 = 781.
    info.colorBits = (packed & 7) + 1;
    layout->globalColors = 1 << info.colorBits;
    if (static_cast<size_t>(layout->globalColors) * 3 > size - pos) return kImageBadFormat;
    layout->globalTable = pos;
    pos += static_cast<size_t>(layout->globalColors) * 3;
  }

  // Values of a graphic control extension wait here for the image that follows. They are reset
  // once a frame has taken them, so a frame without its own extension gets the defaults.
  int delay = 0, transparent = -1, disposal = 0, userInput = 0;
  while (pos < size) {
    const uint8_t block = data[pos++];
    if (block == 0x3B) break;
    if (block == 0x21) {
      if (pos >= size) break;
      const uint8_t label = data[pos++];
      // The position is on the sub-block's length byte, and five bytes cover it, the flags, the
      // delay and the index. Flags of 0x09 mean disposal 2, no user input and a valid transparent
      // index. The fields are read by offset without moving on, so SkipSubBlocks can start at the
      // length byte.
      if (label == 0xF9 && pos + 5 <= size && data[pos] >= 4) {
        const int flags = data[pos + 1];
        disposal = (flags >> 2) & 7;
        userInput = (flags >> 1) & 1;
        delay = Word(data + pos + 2);
        transparent = (flags & 1) ? data[pos + 4] : -1;
      }
      if (!SkipSubBlocks(data, size, &pos)) break;
      continue;
    }
    if (block != 0x2C) break;  // anything else: the rest is not GIF data
    // Nine bytes of image descriptor plus at least one byte after them.
    if (size - pos < 10) break;
    GifFrameRecord r{};
    r.codedLeft = Word(data + pos);
    r.codedTop = Word(data + pos + 2);
    r.codedWidth = Word(data + pos + 4);
    r.codedHeight = Word(data + pos + 6);
    const int flags = data[pos + 8];
    pos += 9;
    r.interlaced = (flags >> 6) & 1;
    if (flags & 0x80) {
      r.localColors = 1 << ((flags & 7) + 1);
      // Equality is refused too, because a byte for the LZW code size must follow the table.
      if (static_cast<size_t>(r.localColors) * 3 >= size - pos) break;
      pos += static_cast<size_t>(r.localColors) * 3;
    }
    if (pos >= size) break;
    // Points at the LZW code size, which the check above proves to exist; DecodeLzw reads it
    // without a further test. A local colour table ends exactly here, so it is found again by
    // stepping back 3 bytes per colour.
    r.dataOffset = static_cast<uint32_t>(pos);
    r.delay = delay;
    r.transparentIndex = transparent;
    r.disposal = disposal;
    r.userInput = userInput;
    r.bitsPerPixel = 8;
    // Recorded before its data is walked, so a frame cut off by the end of the file still counts
    // and the decoder decides what can be had from it.
    layout->frames.push_back(r);
    delay = 0, transparent = -1, disposal = 0, userInput = 0;
    ++pos;  // LZW code size
    if (!SkipSubBlocks(data, size, &pos)) break;
  }
  if (layout->frames.empty()) return kImageBadFormat;

  // A screen of 0 (some writers leave it out) takes the first frame's size.
  if (info.screenWidth == 0 || info.screenHeight == 0) {
    const GifFrameRecord& f = layout->frames.front();
    info.screenWidth = std::max(1, f.codedLeft + f.codedWidth);
    info.screenHeight = std::max(1, f.codedTop + f.codedHeight);
  }
  if (info.screenWidth > kMaxImageSide || info.screenHeight > kMaxImageSide) return kImageBadFormat;
  // Every frame is clipped to the screen; consumers index the screen-sized
  // bands of a tall image by these rectangles.
  for (GifFrameRecord& f : layout->frames) {
    // On a screen 100 wide, a frame at 90 with width 20 keeps left 90 and width 10. One at 120
    // gets left 100 and width 0, which marks it as invisible.
    const int right = std::min(f.codedLeft + f.codedWidth, info.screenWidth);
    const int bottom = std::min(f.codedTop + f.codedHeight, info.screenHeight);
    f.left = std::min(f.codedLeft, info.screenWidth);
    f.top = std::min(f.codedTop, info.screenHeight);
    f.width = std::max(0, right - f.left);
    f.height = std::max(0, bottom - f.top);
  }
  info.width = info.screenWidth;
  info.height = info.screenHeight;
  // For the file as a whole the first frame's index is reported; the other frames keep theirs in
  // their records.
  info.transparentIndex = layout->frames.front().transparentIndex;
  info.frameCount = static_cast<int>(layout->frames.size());
  return kImageOk;
}

// Reads LZW codes from the data sub-blocks.
class CodeReader {
 public:
  // `pos` must be the length byte of the first sub-block, the one after the LZW code size.
  CodeReader(const uint8_t* data, size_t size, size_t pos) : data_(data), size_(size), pos_(pos) {}
  // -1 when the data ends.
  int Read(int width) {
    // Bytes are added above the bits already held and codes are taken from the bottom. With width
    // 9, the bytes 0x00 0x03 make 0x300: the code is 256, and 7 bits with the value 1 remain.
    // Widths go up to 12, so at most 19 bits are held and 32 are enough.
    while (count_ < width) {
      if (remaining_ == 0) {
        if (pos_ >= size_) return -1;
        remaining_ = data_[pos_++];
        if (remaining_ == 0) {
          // Moving to the end makes later reads that need more data fail as well, instead of
          // running into the next block of the file.
          pos_ = size_;
          return -1;
        }
        // A sub-block cut off by the end of the data still gives the bytes it has.
        if (static_cast<size_t>(remaining_) > size_ - pos_) remaining_ = static_cast<int>(size_ - pos_);
        if (remaining_ == 0) return -1;
      }
      bits_ |= static_cast<uint32_t>(data_[pos_++]) << count_;
      count_ += 8;
      --remaining_;
    }
    const int code = static_cast<int>(bits_ & ((1u << width) - 1));
    bits_ >>= width;
    count_ -= width;
    return code;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_;
  uint32_t bits_ = 0;
  int count_ = 0;
  int remaining_ = 0;
};

// Places decoded pixels in frame order (with interlace) into the image,
// dropping those outside the screen clip or the image's area.
class FramePlacer {
 public:
  // Keeps a reference to the frame record, which must outlive this object. The start of the
  // image's area must correspond to the frame's clipped top left corner. The pixel count is 64-bit
  // because 65535 x 65535 does not fit in an int.
  FramePlacer(const GifFrameRecord& f, ImageDescriptor* image) : f_(f), image_(image) {
    total_ = static_cast<uint64_t>(f.codedWidth) * f.codedHeight;
    row_ = 0;
    RowChanged();
  }
  bool Done() const { return written_ >= total_; }
  void Put(uint8_t index) {
    if (written_ >= total_) return;
    // Clipped pixels are dropped but still counted, so the position stays in step with the coded
    // data.
    if (rowTarget_ && x_ >= clipLeft_ && x_ < clipRight_) rowTarget_[x_ - clipLeft_] = index;
    ++written_;
    if (++x_ == f_.codedWidth) {
      x_ = 0;
      NextRow();
    }
  }

 private:
  void NextRow() {
    if (!f_.interlaced) {
      ++row_;
    } else {
      // A frame 10 rows high arrives as rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9. The loop
      // below may skip a whole pass: with 3 rows the second pass would start at row 4, so it goes
      // straight on to row 2.
      static const int kStart[4] = {0, 4, 2, 1};
      static const int kStep[4] = {8, 8, 4, 2};
      row_ += kStep[pass_];
      while (row_ >= f_.codedHeight && pass_ < 3) {
        ++pass_;
        row_ = kStart[pass_];
      }
    }
    RowChanged();
  }
  // Works out where the current row lands, once per row.
  void RowChanged() {
    // Stays null for a row that is not shown, and Put then drops its pixels.
    rowTarget_ = nullptr;
    const int screenY = f_.codedTop + row_;
    if (row_ >= f_.codedHeight || screenY < f_.top || screenY >= f_.top + f_.height) return;
    const int y = image_->startY + (screenY - f_.top);
    if (y < image_->startY || y > image_->endY) return;
    // Columns of the coded row that are on the screen and in the image.
    const int firstScreenX = f_.left - f_.codedLeft;  // >= 0
    // The end column is inclusive, hence the + 1. A frame starting beyond the right edge has width
    // 0 and leaves at the next test; for the others the clipped left equals the coded one.
    const int visible = std::min(f_.width, image_->endX - image_->startX + 1);
    if (visible <= 0) return;
    clipLeft_ = firstScreenX;
    clipRight_ = firstScreenX + visible;
    rowTarget_ = PixelAt(*image_, image_->startX, y);
  }

  const GifFrameRecord& f_;
  ImageDescriptor* image_;
  uint64_t total_ = 0;
  uint64_t written_ = 0;
  int x_ = 0;
  int row_ = 0;
  int pass_ = 0;
  int clipLeft_ = 0;
  int clipRight_ = 0;
  uint8_t* rowTarget_ = nullptr;
};

// Each table entry is a string stored as the code of its prefix and its last byte. Following the
// prefixes yields the bytes back to front, so they go through a stack before being placed. Pixels
// placed before an error stay in the image, which GifDecodeAllFrames relies on for its last frame.
int DecodeLzw(const uint8_t* data, size_t size, const GifFrameRecord& f, ImageDescriptor* image) {
  FramePlacer out(f, image);
  if (out.Done()) return kImageOk;
  const int minCode = data[f.dataOffset];
  if (minCode < 1 || minCode > 11) return kImageDataDamaged;
  // With a code size of 8, clear is 256, end is 257, the first free entry is 258 and codes start 9
  // bits wide.
  const int clear = 1 << minCode, end = clear + 1;
  uint16_t prefix[4096];
  uint8_t suffix[4096];
  uint8_t stack[4097];
  for (int i = 0; i < clear; ++i) suffix[i] = static_cast<uint8_t>(i);
  int width = minCode + 1, next = clear + 2, prev = -1, first = 0;
  CodeReader reader(data, size, f.dataOffset + 1);
  while (!out.Done()) {
    int code = reader.Read(width);
    if (code < 0) return kImageDataDamaged;
    if (code == clear) {
      width = minCode + 1;
      next = clear + 2;
      prev = -1;
      continue;
    }
    if (code == end) break;
    // The first code after a clear has no predecessor: it must be a plain colour, and it adds no
    // table entry.
    if (prev < 0) {
      if (code > clear) return kImageDataDamaged;
      out.Put(suffix[code]);
      prev = first = code;
      continue;
    }
    const int in = code;
    int sp = 0;
    // This code names the entry about to be made: the previous string followed by its own first
    // byte. That byte is pushed first so that it comes out last. After code 65, code 258 in a
    // fresh 8-bit table gives 65 65.
    if (code == next) {
      stack[sp++] = static_cast<uint8_t>(first);
      code = prev;
    } else if (code > next) {
      return kImageDataDamaged;
    }
    while (code >= clear) {
      // Leaves one of the 4097 places free for the push after the loop.
      if (sp >= 4096) return kImageDataDamaged;
      stack[sp++] = suffix[code];
      code = prefix[code];
    }
    first = code;
    stack[sp++] = static_cast<uint8_t>(first);
    while (sp > 0) out.Put(stack[--sp]);
    // A full table takes no more entries, and codes stay 12 bits wide until the next clear. Before
    // that the width grows as soon as the next entry needs it: at 512 it goes from 9 to 10.
    if (next < 4096) {
      prefix[next] = static_cast<uint16_t>(prev);
      suffix[next] = static_cast<uint8_t>(first);
      ++next;
      if (next == (1 << width) && width < 12) ++width;
    }
    prev = in;
  }
  // An end code that comes before all pixels are placed counts as damage.
  return out.Done() ? kImageOk : kImageDataDamaged;
}

// The file stores red, green, blue while a palette entry begins with blue, so the outer two are
// swapped. Entries beyond the table become black, and no colours of an earlier table remain.
void SetPalette(const uint8_t* table, int colors, ImageDescriptor* image) {
  for (int i = 0; i < colors && i < 256; ++i) {
    image->palette[i] = {table[3 * i + 2], table[3 * i + 1], table[3 * i], 0};
  }
  for (int i = colors; i < 256; ++i) image->palette[i] = {0, 0, 0, 0};
  image->colors = std::min(colors, 256);
  image->header.clrUsed = static_cast<uint32_t>(image->colors);
}

}  // namespace

// Nothing is written to `info` unless the parse succeeded.
int GifReadInfo(const uint8_t* data, size_t size, GifInfo* info) {
  GifLayout layout;
  const int status = ParseGif(data, size, &layout);
  if (status == kImageOk && info) *info = layout.info;
  return status;
}

int GifReadFrames(const uint8_t* data, size_t size, std::vector<GifFrameRecord>* frames) {
  GifLayout layout;
  const int status = ParseGif(data, size, &layout);
  if (status == kImageOk && frames) *frames = std::move(layout.frames);
  return status;
}

namespace {

// The caller sets the image's area to where the clipped frame belongs; the decoder writes from
// that corner on. With neither a global nor a local table the palette is left as it is.
int DecodeParsedFrame(const uint8_t* data, size_t size, const GifLayout& layout, int index, ImageDescriptor* image) {
  if (!image || !IsAreaValid(*image)) return kImageBadRange;
  if (image->header.bitCount != 8) return kImageBadBits;
  if (index < 0 || index >= static_cast<int>(layout.frames.size())) return kImageNoFrame;
  const GifFrameRecord& f = layout.frames[index];
  // One palette serves every frame of the tall image: the global table
  // when there is one, else the frame's own.
  if (layout.globalTable) {
    SetPalette(data + layout.globalTable, layout.globalColors, image);
  } else if (f.localColors) {
    SetPalette(data + f.dataOffset - 3 * f.localColors, f.localColors, image);
  }
  return DecodeLzw(data, size, f, image);
}

}  // namespace

// Decodes into an image the caller has already allocated with 8 bits; it neither allocates nor
// fills the background.
int GifDecodeFrame(const uint8_t* data, size_t size, int index, ImageDescriptor* image) {
  GifLayout layout;
  const int status = ParseGif(data, size, &layout);
  if (status != kImageOk) return status;
  return DecodeParsedFrame(data, size, layout, index, image);
}

int GifDecode(const uint8_t* data, size_t size, ImageDescriptor* image) {
  if (!image) return kImageBadRange;
  GifLayout layout;
  int status = ParseGif(data, size, &layout);
  if (status != kImageOk) return status;
  ImageDescriptor work{};
  status = AllocateImage(&work, layout.info.screenWidth, layout.info.screenHeight, 8);
  if (status != kImageOk) return status;
  // The frame may cover only part of the screen, so the rest must hold the background first.
  status = FillImageIndex(&work, layout.info.backgroundIndex);
  if (status != kImageOk) {
    FreeImage(&work);
    return status;
  }
  const GifFrameRecord& f = layout.frames.front();
  // A frame wholly off the screen has its left or top equal to the screen size, one past the last
  // pixel. The limit keeps the start inside the area, and the frame's zero size then means nothing
  // is drawn.
  work.startX = std::min(f.left, work.endX);
  work.startY = std::min(f.top, work.endY);
  status = DecodeParsedFrame(data, size, layout, 0, &work);
  // Shown alone, the first frame's own colour table wins over the global one.
  if (f.localColors) SetPalette(data + f.dataOffset - 3 * f.localColors, f.localColors, &work);
  // The area was moved only to place the frame; the image handed out covers the whole screen
  // again.
  work.startX = work.startY = 0;
  if (status != kImageOk) {
    FreeImage(&work);
    return status;
  }
  *image = work;  // an out parameter: whatever it held is not ours to free
  return kImageOk;
}

int GifDecodeAllFrames(const uint8_t* data, size_t size, ImageDescriptor* image,
                       std::vector<GifFrameRecord>* frames, GifInfo* info) {
  if (!image || !frames) return kImageBadRange;
  GifLayout layout;
  int status = ParseGif(data, size, &layout);
  if (status != kImageOk) return status;
  const int count = static_cast<int>(layout.frames.size());
  const int sh = layout.info.screenHeight;
  // Tested in 64 bits before the product is formed as an int for the allocation.
  if (static_cast<int64_t>(sh) * count > kMaxImageSide * 16) return kImageNoMemory;
  ImageDescriptor tall{};
  status = AllocateImage(&tall, layout.info.screenWidth, sh * count, layout.frames.front().bitsPerPixel);
  if (status != kImageOk) return status;
  status = FillImageIndex(&tall, layout.info.backgroundIndex);
  if (status != kImageOk) {
    FreeImage(&tall);
    return status;
  }
  // Frames are not laid over one another: each band holds its own frame on the background, and the
  // disposal values go to the caller in the records. Damage in any frame but the last ends the
  // loop and fails the whole call.
  for (int i = 0; i < count && status == kImageOk; ++i) {
    const GifFrameRecord& f = layout.frames[i];
    if (f.width == 0 || f.height == 0) continue;  // entirely off the screen
    tall.startX = f.left;
    // With a screen height of 100, frame 2 at top 10 and 50 rows high takes rows 210 to 259.
    tall.startY = i * sh + f.top;
    tall.endX = f.left + f.width - 1;
    tall.endY = tall.startY + f.height - 1;
    status = DecodeParsedFrame(data, size, layout, i, &tall);
    // A damaged last frame still shows what it holds.
    if (status == kImageDataDamaged && i == count - 1) status = kImageOk;
  }
  tall.startX = tall.startY = 0;
  tall.endX = tall.header.width - 1;
  tall.endY = tall.header.height - 1;
  if (status != kImageOk) {
    FreeImage(&tall);
    return status;
  }
  *image = tall;
  *frames = std::move(layout.frames);
  if (info) *info = layout.info;
  return kImageOk;
}

}  // namespace imgkit
