// Drawn bitmaps written as GIF files for imported pictures: the blocks of
// plain, transparent and animated files, colour tables of 2, 16 and 256
// entries, frame layouts from damaged files refused, and a failed write
// that leaves the old file. Every file written is also left in the
// artifacts with the pixels it must show, which kyt_gif_check.py decodes
// with Pillow.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/win/handles.h"
#include "kit/kyt/kyt_gif_writer.h"
#include "kit/tests/kit_in_process.h"

namespace {

using Painter = std::function<COLORREF(int x, int y)>;

// A device-dependent bitmap as the picture conversion draws them.
tsl::BitmapHandle Draw(int width, int height, const Painter& paint) {
  // The bitmap is made to suit the screen because a new memory DC holds a monochrome bitmap, and
  // one made to suit that would have two colours.
  const tsl::WindowDc screen(nullptr);
  tsl::BitmapHandle bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  const tsl::MemoryDc dc(CreateCompatibleDC(screen.get()));
  // Declared after dc so that it is destroyed first, while the DC still exists.
  const tsl::SelectedObject drawn(dc.get(), bitmap.get());
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) SetPixel(dc.get(), x, y, paint(x, y));
  return bitmap;
}

std::string Artifacts() {
  const std::string folder = tsltest::ArtifactPath("kyt_gifs");
  // The result is ignored because the call also fails when the folder is already there, as it is
  // after the first picture.
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

// The pixels each frame must show, as "RRGGBBAA" per pixel, for the
// Pillow check beside the GIF.
void WriteExpected(const std::string& gif, int frameW, int frameH, int frames, int columns, bool transparent,
                   const Painter& paint) {
  std::string text = "size " + std::to_string(frameW) + " " + std::to_string(frameH) + " frames " +
                     std::to_string(frames) + "\n";
  // The transparent colour is that of the whole strip's top-left pixel, not of each frame's.
  // Pixels are asked from paint again and not read from the bitmap, so a painter must answer the
  // same each time.
  const COLORREF key = paint(0, 0);
  char cell[16];
  for (int k = 0; k < frames; ++k) {
    // Frames run along a row, then down: with 2 columns, frame 3 starts one frame right and one
    // frame down.
    const int left = (k % columns) * frameW, top = (k / columns) * frameH;
    for (int y = 0; y < frameH; ++y) {
      for (int x = 0; x < frameW; ++x) {
        const COLORREF c = paint(left + x, top + y);
        const bool clear = transparent && c == key;
        std::snprintf(cell, sizeof cell, "%02X%02X%02X%02X ", GetRValue(c), GetGValue(c), GetBValue(c),
                      clear ? 0 : 255);
        text += cell;
      }
      text += "\n";
    }
  }
  // Drops the four characters of \".gif\", so the path must end in them.
  tsltest::WriteFileBytes(gif.substr(0, gif.size() - 4) + ".txt", text);
}

// Unsigned bytes are needed for the comparisons: as a signed char, 0xF9 would be negative and
// match nothing.
std::vector<uint8_t> Bytes(const std::string& path) {
  const std::string text = tsltest::ReadFileBytes(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

size_t Find(const std::vector<uint8_t>& bytes, const std::vector<uint8_t>& piece, size_t from = 0) {
  // Adding to i avoids subtracting sizes, which would wrap round when the piece is longer than the
  // data.
  for (size_t i = from; i + piece.size() <= bytes.size(); ++i) {
    if (std::equal(piece.begin(), piece.end(), bytes.begin() + i)) return i;
  }
  return std::string::npos;
}

// The start of a GIF graphic control extension. Counted from its first byte, the flags are at 3,
// the delay at 4 and 5, the transparent index at 6, and the next block begins at 8.
const std::vector<uint8_t> kControlBlock = {0x21, 0xF9, 0x04};

struct Written {
  std::string path;
  std::vector<uint8_t> bytes;
};

Written Write(const char* name, int width, int height, const Painter& paint, kyt::GifRequest request) {
  Written written{Artifacts() + "\\" + name + ".gif", {}};
  // Removed first so that a file from an earlier run cannot pass for this one's result.
  DeleteFileA(written.path.c_str());
  const tsl::BitmapHandle bitmap = Draw(width, height, paint);
  // The request keeps a bare pointer, so written must outlive the call below.
  request.path = written.path.c_str();
  request.bitmap = bitmap.get();
  // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
  // function that returns one.
  EXPECT_EQ(kyt::WriteGifFromBitmap(request), 1) << name;
  written.bytes = Bytes(written.path);
  // A still picture may leave its layout at 0; using 1 avoids dividing by zero below.
  const int columns = request.animated ? request.columns : 1;
  const int rows = request.animated ? request.rows : 1;
  const int frames = request.animated ? request.frameCount : 1;
  WriteExpected(written.path, width / columns, height / rows, frames, columns, request.transparent != 0, paint);
  return written;
}

COLORREF Three(int x, int) { return x % 3 == 0 ? RGB(255, 0, 0) : x % 3 == 1 ? RGB(0, 128, 0)
                                                                             : RGB(0, 0, 255); }

TEST(KytGifWriter, AnOpaqueImageIsAPlainFileWithItsOwnColourTable) {
  const Written gif = Write("opaque", 6, 3, Three, {});
  // 13 bytes of signature and screen descriptor come before the 10-byte image descriptor, which
  // the offsets below build on.
  ASSERT_GE(gif.bytes.size(), 13u + 10u);
  EXPECT_EQ(std::string(gif.bytes.begin(), gif.bytes.begin() + 6), "GIF87a");
  EXPECT_EQ(gif.bytes[6], 6);
  EXPECT_EQ(gif.bytes[8], 3);
  // Three colours take a table of 16 entries; no global table.
  EXPECT_EQ(gif.bytes[10], 0x33);
  EXPECT_EQ(gif.bytes[11], 0);
  EXPECT_EQ(gif.bytes[13], 0x2C);
  // 0x80 marks a local table and the low three bits give its size: 3 means 2 to the power 4, 16
  // entries. Its 48 bytes put the code size at 71.
  EXPECT_EQ(gif.bytes[13 + 9], 0x83);
  EXPECT_EQ(gif.bytes[13 + 10 + 3 * 16], 4);  // the LZW code size
  EXPECT_EQ(Find(gif.bytes, kControlBlock), std::string::npos);
  EXPECT_EQ(gif.bytes.back(), 0x3B);
}

TEST(KytGifWriter, TwoColoursTakeOneBitAndTheSmallestCodeSize) {
  const Written gif = Write("two colours", 8, 2, [](int x, int y) { return (x + y) % 2 ? RGB(255, 255, 255) : RGB(0, 0, 0); },
                            {});
  ASSERT_GE(gif.bytes.size(), 30u);
  EXPECT_EQ(gif.bytes[10], 0x00);
  EXPECT_EQ(gif.bytes[13 + 9], 0x80);
  // Two entries need one bit, but GIF allows no code size below 2.
  EXPECT_EQ(gif.bytes[13 + 10 + 3 * 2], 2);
}

TEST(KytGifWriter, ATransparentImageNamesItsTopLeftColour) {
  kyt::GifRequest request{};
  request.transparent = 1;
  // Without the special case the corner would be red. Blue also fills columns 2 and 5, so those
  // pixels must turn clear too.
  const Written gif = Write(
      "transparent", 6, 3, [](int x, int y) { return x == 0 && y == 0 ? RGB(0, 0, 255) : Three(x, y); },
      request);
  EXPECT_EQ(std::string(gif.bytes.begin(), gif.bytes.begin() + 6), "GIF89a");
  const size_t at = Find(gif.bytes, kControlBlock);
  ASSERT_NE(at, std::string::npos);
  // Bit 0 says a transparent index follows; the 8 is disposal method 2, restore to background.
  EXPECT_EQ(gif.bytes[at + 3], 0x09);
  EXPECT_EQ(gif.bytes[at + 4], 0);
  EXPECT_EQ(gif.bytes[at + 5], 0);
  // The top-left colour's index in the local table.
  const size_t table = at + 8 + 10;
  const int index = gif.bytes[at + 6];
  // Entries are red, green, blue. Red 0 with blue 255 rules out the other two colours.
  EXPECT_EQ(gif.bytes[table + 3 * index], 0);
  EXPECT_EQ(gif.bytes[table + 3 * index + 2], 255);
}

TEST(KytGifWriter, AnAnimationCutsItsFramesFromTheStrip) {
  kyt::GifRequest request{};
  request.animated = 1;
  request.columns = 1;
  request.rows = 5;
  request.frameCount = 5;
  request.delay = 250;
  // Red steps by 50 every 20 rows, so each frame has its own colours and a wrong cut would show.
  const Written gif = Write(
      "animation", 20, 100, [](int x, int y) { return RGB(y / 20 * 50, x * 10, 0); }, request);
  EXPECT_EQ(gif.bytes[6], 20);
  EXPECT_EQ(gif.bytes[8], 20);
  // After the name comes a sub-block of three bytes: 1, then a loop count of 0, which means
  // without end.
  const size_t loop = Find(gif.bytes, {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0});
  EXPECT_NE(loop, std::string::npos);
  int blocks = 0;
  for (size_t at = Find(gif.bytes, kControlBlock); at != std::string::npos; at = Find(gif.bytes, kControlBlock, at + 1)) {
    ++blocks;
    EXPECT_EQ(gif.bytes[at + 3], 0x00);
    // GIF counts delays in hundredths of a second, so 250 becomes 25.
    EXPECT_EQ(gif.bytes[at + 4], 25);
    EXPECT_EQ(gif.bytes[at + 8], 0x2C);
  }
  EXPECT_EQ(blocks, 5);
}

TEST(KytGifWriter, AFullStringTableStartsAgain) {
  // Noise of 256 colours: the string table fills and is cleared.
  unsigned seed = 7;
  std::vector<COLORREF> noise(160 * 160);
  for (COLORREF& c : noise) {
    // Unsigned arithmetic wraps in a defined way, so the fixed start gives the same noise on each
    // run. The colour depends on v alone, which keeps the count within 256.
    seed = seed * 1103515245u + 12345u;
    const int v = (seed >> 16) & 0xFF;
    c = RGB(v, v ^ 0x5A, 255 - v);
  }
  const Written gif = Write("noise", 160, 160, [&](int x, int y) { return noise[y * 160 + x]; }, {});
  EXPECT_EQ(gif.bytes[13 + 9], 0x87);
  // GIF codes stop at 12 bits, or 4096 entries, and 25600 pixels of noise use them up. Noise
  // hardly repeats, so a file under half a byte per pixel would have lost data.
  EXPECT_GT(gif.bytes.size(), 160u * 160u / 2);
}

TEST(KytGifWriter, FrameLayoutsThatDoNotFitTheBitmapAreRefused) {
  struct Case {
    const char* what;
    int columns, rows, frames, delay;
  };
  const Case cases[] = {
      {"no columns", 0, 1, 1, 0},
      {"no rows", 1, 0, 1, 0},
      {"no frames", 1, 1, 0, 0},
      {"more columns than pixels", 30, 1, 1, 0},
      {"negative delay", 1, 1, 1, -10},
  };
  const std::string path = Artifacts() + "\\refused.gif";
  const tsl::BitmapHandle bitmap = Draw(20, 10, Three);
  for (const Case& c : cases) {
    // Deleted for each case, so the check below speaks for that case alone.
    DeleteFileA(path.c_str());
    // Values go in by position, so this depends on the order of the fields in GifRequest.
    kyt::GifRequest request{path.c_str(), bitmap.get(), 0, 1, c.columns, c.rows, c.frames, c.delay, 0};
    EXPECT_EQ(kyt::WriteGifFromBitmap(request), 0) << c.what;
    EXPECT_FALSE(tsltest::FileExists(path)) << c.what;
  }
  // More frames than cells: only the cells there are.
  kyt::GifRequest request{path.c_str(), bitmap.get(), 0, 1, 2, 1, 9, 100, 0};
  // Two columns by one row make 2 cells; 9 frames are asked for and 2 control blocks must come
  // out.
  ASSERT_EQ(kyt::WriteGifFromBitmap(request), 1);
  const std::vector<uint8_t> bytes = Bytes(path);
  int blocks = 0;
  for (size_t at = Find(bytes, kControlBlock); at != std::string::npos; at = Find(bytes, kControlBlock, at + 1)) ++blocks;
  EXPECT_EQ(blocks, 2);
  EXPECT_EQ(kyt::WriteGifFromBitmap({path.c_str(), nullptr, 0, 0, 0, 0, 0, 0, 0}), 0);
}

TEST(KytGifWriter, AFailedWriteLeavesTheOldFile) {
  tsltest::TempDir folder;
  const std::string path = folder.file("old.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, "old"));
  // Held open without sharing, the old file cannot be replaced.
  tsl::FileHandle held(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
  // Without the handle nothing would block the write and the test would prove nothing.
  ASSERT_TRUE(held.valid());
  const tsl::BitmapHandle bitmap = Draw(4, 4, Three);
  EXPECT_EQ(kyt::WriteGifFromBitmap({path.c_str(), bitmap.get(), 0, 0, 0, 0, 0, 0, 0}), 0);
  // Sharing is refused to readers as well, so the handle must close before the file is read back.
  held.reset();
  EXPECT_EQ(tsltest::ReadFileBytes(path), "old");
  // The joined path is a temporary that lives until the end of the full expression, long enough
  // for the call.
  EXPECT_EQ(kyt::WriteGifFromBitmap({(folder.path() + "\\missing\\a.gif").c_str(), bitmap.get(), 0, 0, 0, 0, 0, 0, 0}), 0);
}

}  // namespace
