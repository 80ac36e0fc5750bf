/*
 * Tests GIF writing and reading, first on byte vectors and then through files in a temporary
 * folder. Most tests encode a known image, decode the result and compare indices, palette entries
 * or frame records. One small animation, built by a shared helper, serves both the check of its
 * frame records and the check of loading its frames as bands of one tall image. Other cases cover
 * interlacing, clipping at the screen edge, transparency and the reduction of 24-bit pictures to a
 * palette.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/imaging/image_files.h"
#include "common/tests/image_test_images.h"
#include "common/tests/support/test_support.h"

using namespace imagetest;
using namespace imgkit;

namespace {

// A failed encode is recorded without stopping the caller, which then goes on with whatever bytes
// were produced. The transparent argument is a palette index, or -1 for none.
std::vector<uint8_t> EncodeOne(const ImageDescriptor& image, int transparent) {
  std::vector<uint8_t> out;
  EXPECT_EQ(GifEncodeImage(image, transparent, &out), kImageOk);
  return out;
}

TEST(GifFile, RoundTripKeepsIndicesPaletteAndTransparency) {
  // Sizes and colour counts that exercise short codes, code-width growth
  // and table resets (a noisy 256-colour image fills the table quickly).
  struct Case {
    int w, h, colors;
  } cases[] = {{1, 1, 2}, {7, 3, 2}, {33, 17, 16}, {300, 200, 256}, {640, 7, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " colours " << c.colors);
    OwnedImage image(c.w, c.h, 8);
    FillNoise(&image.d, c.w * 31 + c.h, c.colors);
    // The last colour is made transparent, so the index differs with the palette size: 1 for two
    // colours, 255 for 256.
    const std::vector<uint8_t> gif = EncodeOne(image.d, c.colors - 1);
    OwnedImage back;
    ASSERT_EQ(GifDecode(gif.data(), gif.size(), &back.d), kImageOk);
    EXPECT_TRUE(SamePixels(image.d, back.d));
    for (int i = 0; i < c.colors; ++i) {
      // Only blue, green and red are compared; a GIF colour table has no room for the fourth byte
      // of an entry.
      EXPECT_EQ(std::memcmp(&image->palette[i], &back->palette[i], 3), 0) << "entry " << i;
    }
    GifInfo info{};
    ASSERT_EQ(GifReadInfo(gif.data(), gif.size(), &info), kImageOk);
    EXPECT_EQ(info.screenWidth, c.w);
    EXPECT_EQ(info.screenHeight, c.h);
    EXPECT_EQ(info.transparentIndex, c.colors - 1);
    EXPECT_EQ(info.frameCount, 1);
  }
}

TEST(GifFile, IndicesBeyondThePaletteAreKept) {
  // A 4-colour palette with pixels (as a background index may leave them)
  // up to 17: the table grows to hold them instead of folding them.
  OwnedImage image(6, 3, 8);
  image->colors = 4;
  // The row holds 2, 5, 8, 11, 14 and 17, of which only 2 lies inside the palette. Index 17 needs
  // 5 bits and so a table of 32 entries; cut to the 2 bits of a 4-colour table it would turn into
  // 1.
  for (int x = 0; x < 6; ++x) *image.at(x, 1) = static_cast<uint8_t>(x * 3 + 2);
  const std::vector<uint8_t> gif = EncodeOne(image.d, -1);
  OwnedImage back;
  ASSERT_EQ(GifDecode(gif.data(), gif.size(), &back.d), kImageOk);
  EXPECT_TRUE(SamePixels(image.d, back.d));
}

TEST(GifFile, InterlacedRowsArePlaced) {
  // Rows written in interlace order (0, 8, ..., 4, 12, ..., 2, 6, ..., 1,
  // 3, ...) with the interlace flag set afterwards read back in place.
  const int h = 19;
  OwnedImage image(5, h, 8), stored(5, h, 8);
  FillNoise(&image.d, 21, 32);
  std::memcpy(stored->palette, image->palette, sizeof(image->palette));
  stored->colors = 32;
  int next = 0;
  // For 19 rows the passes take 3, 2, 5 and 9 rows, which uses each row once. Stored row 3, for
  // example, receives picture row 4, the first of the second pass.
  const int starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass)
    for (int y = starts[pass]; y < h; y += steps[pass]) std::memcpy(stored.at(0, next++), image.at(0, y), 5);
  std::vector<uint8_t> gif = EncodeOne(stored.d, -1);
  // The signature and screen descriptor take 13 bytes and the 32 colours 96, so the image
  // descriptor starts at 109.
  const size_t descriptor = 13 + 32 * 3;  // no control block without transparency
  // 0x2C is the byte that opens an image descriptor. The check stops the test before the patch
  // below could change some other byte.
  ASSERT_EQ(gif[descriptor], 0x2C);
  // Byte 9 of the descriptor holds its flags, and 0x40 is the interlace bit. The pixel data stays
  // as it was; only the order in which the decoder places the rows changes.
  gif[descriptor + 9] |= 0x40;
  OwnedImage back;
  ASSERT_EQ(GifDecode(gif.data(), gif.size(), &back.d), kImageOk);
  EXPECT_TRUE(SamePixels(image.d, back.d));
}

TEST(GifFile, LongRunsOfOneIndex) {
  // Long runs build long strings: the decoder's KwKwK case.
  OwnedImage image(1000, 40, 8);
  // Each half is one run of 20000 equal pixels, since the compressed stream does not stop at row
  // ends. In such a run the encoder can send a code right after creating it, before the decoder
  // has its entry; the decoder must then build it from the previous string plus that string's
  // first index.
  for (int y = 0; y < 40; ++y) std::memset(image.at(0, y), y < 20 ? 3 : 200, 1000);
  const std::vector<uint8_t> gif = EncodeOne(image.d, -1);
  OwnedImage back;
  ASSERT_EQ(GifDecode(gif.data(), gif.size(), &back.d), kImageOk);
  EXPECT_TRUE(SamePixels(image.d, back.d));
  GifInfo info{};
  ASSERT_EQ(GifReadInfo(gif.data(), gif.size(), &info), kImageOk);
  EXPECT_EQ(info.transparentIndex, -1);
}

// Writes a three-frame animation on a 100 x 50 screen: frame i is filled
// with index i + 1, 20 x 10 at (10 i, 5 i), delay 10 (i + 1).
std::vector<uint8_t> ThreeFrameGif() {
  // The write records point into these images, so they must stay alive until GifEncode has
  // returned.
  OwnedImage frames[3];
  GifFrameToWrite write[3];
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(AllocateImage(&frames[i].d, 20, 10, 8), kImageOk);
    EXPECT_EQ(FillImageIndex(&frames[i].d, i + 1), kImageOk);
    frames[i]->colors = 4;
    frames[i]->palette[1] = {0, 0, 255, 0};
    frames[i]->palette[2] = {0, 255, 0, 0};
    frames[i]->palette[3] = {255, 0, 0, 0};
    frames[i]->palette[0] = {255, 255, 255, 0};
    // Transparency and disposal differ between frames, so a record that picks up its neighbour's
    // values is noticed: only the last frame has a transparent index, 0, and only the middle one
    // has disposal 1.
    write[i] = {&frames[i].d, 10 * i, 5 * i, 10 * (i + 1), i == 2 ? 0 : -1, i == 1 ? 1 : 2};
  }
  GifWriteOptions options{100, 50, 0, 0};
  std::vector<uint8_t> out;
  EXPECT_EQ(GifEncode(write, 3, options, &out), kImageOk);
  return out;
}

TEST(GifFile, AnimationWritesLoopBlockAndFrameRecords) {
  const std::vector<uint8_t> gif = ThreeFrameGif();
  EXPECT_NE(Bytes(gif).find("NETSCAPE2.0"), std::string::npos);
  std::vector<GifFrameRecord> frames;
  ASSERT_EQ(GifReadFrames(gif.data(), gif.size(), &frames), kImageOk);
  // The count must hold before the loop indexes three records.
  ASSERT_EQ(frames.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(frames[i].left, 10 * i);
    EXPECT_EQ(frames[i].top, 5 * i);
    EXPECT_EQ(frames[i].width, 20);
    EXPECT_EQ(frames[i].height, 10);
    EXPECT_EQ(frames[i].delay, 10 * (i + 1));
    EXPECT_EQ(frames[i].transparentIndex, i == 2 ? 0 : -1);
    EXPECT_EQ(frames[i].disposal, i == 1 ? 1 : 2);
  }
}

TEST(GifFile, ThreeFramesLoadAsOneTallImage) {
  tsltest::TempDir dir;
  const std::string path = dir.file("anim.gif");
  const std::vector<uint8_t> gif = ThreeFrameGif();
  ASSERT_TRUE(tsltest::WriteFileBytes(path, Bytes(gif)));
  EXPECT_EQ(IsAnimatedGif(path.c_str()), 1);

  ImageDescriptor image{};
  int count = 0;
  GifFrameRecord* frames = nullptr;
  GifInfo info{};
  ASSERT_EQ(LoadGifFrames(path.c_str(), &image, &count, &frames, &info), 1);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(info.screenWidth, 100);
  EXPECT_EQ(info.screenHeight, 50);
  EXPECT_EQ(image.header.width, 100);
  // Every frame gets a band of the full screen height: 3 * 50 = 150 rows.
  EXPECT_EQ(image.header.height, 150);
  EXPECT_EQ(ImageWidth(image), 100);
  EXPECT_EQ(ImageHeight(image), 150);
  for (int i = 0; i < 3; ++i) {
    // Frame 2 starts at row 2 * 50 + 10 = 110 and column 20, so its opposite corner is at column
    // 39, row 119.
    const int top = i * 50 + 5 * i, left = 10 * i;
    EXPECT_EQ(*PixelAt(image, left, top), i + 1) << "frame " << i;
    EXPECT_EQ(*PixelAt(image, left + 19, top + 9), i + 1) << "frame " << i;
    EXPECT_EQ(*PixelAt(image, left + 20, top), 0) << "frame " << i;  // background around it
    // Frame 0 starts at the very top of the image and has no row above it to check.
    if (top > i * 50) {
      EXPECT_EQ(*PixelAt(image, left, top - 1), 0) << "frame " << i;
    }
    EXPECT_EQ(frames[i].delay, 10 * (i + 1));
  }
  // The caller owns both results: the records are freed with std::free, the pixels through
  // ReleaseImage.
  std::free(frames);
  ReleaseImage(&image);
}

TEST(GifFile, SingleFrameIsNotAnimated) {
  tsltest::TempDir dir;
  OwnedImage image(4, 4, 8);
  const std::string path = dir.file("still.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, Bytes(EncodeOne(image.d, -1))));
  EXPECT_EQ(IsAnimatedGif(path.c_str()), 0);
  int w = 0, h = 0, bits = 0;
  EXPECT_EQ(GetImageFileInfo(path.c_str(), &w, &h, &bits), 1);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(bits, 8);
}

TEST(GifFile, FramesReachingPastTheScreenAreClipped) {
  // A 50 x 80 frame at (90, 10) on a 100 x 50 screen: only 10 x 40 of it
  // lies on the screen, and nothing may land in the next frame's band.
  OwnedImage big(50, 80, 8), small(100, 50, 8);
  ASSERT_EQ(FillImageIndex(&big.d, 7), kImageOk);
  big->colors = small->colors = 8;
  GifFrameToWrite write[2] = {{&small.d, 0, 0, 0, -1, 0}, {&big.d, 90, 10, 0, -1, 0}};
  GifWriteOptions options{100, 50, 0, 0};
  std::vector<uint8_t> gif;
  ASSERT_EQ(GifEncode(write, 2, options, &gif), kImageOk);
  std::vector<GifFrameRecord> frames;
  ASSERT_EQ(GifReadFrames(gif.data(), gif.size(), &frames), kImageOk);
  // The recorded size is the visible part: 100 - 90 = 10 columns and 50 - 10 = 40 rows. The coded
  // width stays 50, because the compressed data still holds rows of that length.
  EXPECT_EQ(frames[1].left, 90);
  EXPECT_EQ(frames[1].width, 10);
  EXPECT_EQ(frames[1].height, 40);
  EXPECT_EQ(frames[1].codedWidth, 50);

  tsltest::TempDir dir;
  const std::string path = dir.file("clip.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, Bytes(gif)));
  ImageDescriptor image{};
  int count = 0;
  GifFrameRecord* records = nullptr;
  ASSERT_EQ(LoadGifFrames(path.c_str(), &image, &count, &records, nullptr), 1);
  EXPECT_EQ(image.header.height, 100);
  // The second frame's band starts at row 50, so its top row is 60 and its last visible one 99.
  // Column 89 lies just left of the frame and keeps index 0.
  EXPECT_EQ(*PixelAt(image, 99, 50 + 10), 7);
  EXPECT_EQ(*PixelAt(image, 99, 99), 7);
  EXPECT_EQ(*PixelAt(image, 89, 60), 0);
  std::free(records);
  ReleaseImage(&image);
}

TEST(GifFile, ResizeKeepsTheTransparentIndexOrItsAbsence) {
  tsltest::TempDir dir;
  for (int transparent : {5, -1}) {
    SCOPED_TRACE(transparent);
    OwnedImage image(40, 20, 8);
    FillNoise(&image.d, 3, 16);
    const std::string path = dir.file("t.gif");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, Bytes(EncodeOne(image.d, transparent))));
    // The two percentages differ, so swapped axes would show: 40 at 50% is 20 and 20 at 25% is 5.
    EXPECT_EQ(ResizeImageFile(path.c_str(), 50, 25), 1);
    const std::string data = tsltest::ReadFileBytes(path);
    GifInfo info{};
    ASSERT_EQ(GifReadInfo(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &info), kImageOk);
    EXPECT_EQ(info.width, 20);
    EXPECT_EQ(info.height, 5);
    EXPECT_EQ(info.transparentIndex, transparent);
    EXPECT_FALSE(tsltest::FileExists(path + ".$$$"));
  }
}

TEST(GifFile, TransparentColourComesFromTheLoadedPalette) {
  tsltest::TempDir dir;
  OwnedImage image(8, 8, 8);
  FillNoise(&image.d, 9, 16);
  // Palette entries are stored blue first, so these bytes stand for RGB(0x10, 0x20, 0x30).
  image->palette[5] = {0x30, 0x20, 0x10, 0};
  const std::string path = dir.file("key.gif");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, Bytes(EncodeOne(image.d, 5))));
  ImageDescriptor loaded{};
  ASSERT_EQ(LoadImageByExtension(path.c_str(), &loaded), 1);
  // The start value differs from the expected colour, so the check passes only if the call stores
  // its result.
  COLORREF color = 0x12345678;
  EXPECT_EQ(GetImageTransparentColor(path.c_str(), &loaded, &color), 1);
  EXPECT_EQ(color, RGB(0x10, 0x20, 0x30));
  ReleaseImage(&loaded);
}

TEST(GifFile, TrueColourImagesAreReducedBeforeWriting) {
  OwnedImage few(16, 16, 24), many(64, 64, 24);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = few.at(x, y);
      // Four blue and four green levels give 16 colours, few enough for a GIF palette to hold
      // exactly.
      p[0] = static_cast<uint8_t>((x % 4) * 60), p[1] = static_cast<uint8_t>((y % 4) * 60), p[2] = 9;
    }
  FillNoise(&many.d, 5);
  for (OwnedImage* source : {&few, &many}) {
    std::vector<uint8_t> gif;
    ASSERT_EQ(GifEncodeImage(source->d, -1, &gif), kImageOk);
    OwnedImage back, back24;
    ASSERT_EQ(GifDecode(gif.data(), gif.size(), &back.d), kImageOk);
    // The comparison is made on colours, as the reduction is free to number its palette entries in
    // any order.
    ASSERT_EQ(ConvertTo24Bits(back.d, &back24.d), kImageOk);
    int worst = 0;
    for (int y = 0; y < source->height(); ++y)
      for (int x = 0; x < source->width(); ++x)
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(source->at(x, y)[c] - back24.at(x, y)[c]));
    // Exact colours when they fit, else within half a step of the cube.
    EXPECT_LE(worst, source == &few ? 0 : 26);
  }
}

}  // namespace
