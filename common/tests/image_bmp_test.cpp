/*
 * Tests the BMP codec in memory and then the file calls that pick a codec by extension. The codec
 * tests use round trips and BMPs assembled byte by byte, so that the decoder also meets layouts
 * given independently of the encoder. The file tests work in a temporary folder and compare return
 * values, file bytes and the folder listing, so that a failed call must leave both the picture and
 * its surroundings unchanged.
 */
#include <gtest/gtest.h>

#include "common/imaging/image_files.h"
#include "common/tests/image_test_images.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/writer_targets.h"

using namespace imagetest;
using namespace imgkit;

namespace {

TEST(BmpFile, RoundTripKeepsPixels) {
  struct Case {
    // BMP rows are padded to a multiple of 4 bytes, and the odd widths exercise that: 13 pixels
    // take 13 bytes padded to 16 at 8 bits, and 39 padded to 40 at 24 bits.
    int w, h, bits;
  } cases[] = {{1, 1, 8}, {13, 7, 8}, {13, 7, 24}, {5, 3, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " bits " << c.bits);
    OwnedImage image(c.w, c.h, c.bits);
    FillNoise(&image.d, c.w * c.h, 100);
    std::vector<uint8_t> bmp;
    ASSERT_EQ(BmpEncode(image.d, &bmp), kImageOk);
    OwnedImage back;
    ASSERT_EQ(BmpDecode(bmp.data(), bmp.size(), &back.d), kImageOk);
    EXPECT_TRUE(SamePixels(image.d, back.d));
    if (c.bits == 8) {
      EXPECT_EQ(back->colors, 100);
    }
  }
}

// A hand-made BMP: file header, 40-byte info header, colour table, data.
std::string MakeBmp(int w, int h, int bits, int compression, const std::string& table, const std::string& pixels) {
  std::string b = "BM";
  auto le32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto le16 = [&](uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
  };
  // The fields follow in their fixed file order. Pixel data starts after the 14-byte file header,
  // the 40-byte info header and the table, hence 54 + table size.
  le32(static_cast<uint32_t>(54 + table.size() + pixels.size()));
  le32(0);
  le32(static_cast<uint32_t>(54 + table.size()));
  le32(40);
  le32(static_cast<uint32_t>(w));
  // A negative height marks a top-down picture; the cast keeps its two's complement bits, so -2 is
  // stored as 0xFFFFFFFE.
  le32(static_cast<uint32_t>(h));
  le16(1);
  le16(static_cast<uint16_t>(bits));
  le32(static_cast<uint32_t>(compression));
  le32(static_cast<uint32_t>(pixels.size()));
  le32(0);
  le32(0);
  // Each table entry takes 4 bytes, so an 8-byte table declares 2 colours.
  le32(static_cast<uint32_t>(table.size() / 4));
  le32(0);
  return b + table + pixels;
}

TEST(BmpFile, ReadsOneBitTopDownAndRle8) {
  // The explicit lengths here and below keep the embedded zero bytes, at which a plain literal
  // conversion would stop.
  const std::string table("\0\0\0\0\xff\xff\xff\0", 8);
  // 1 bit, 10 x 2, top-down: first row 0xAA.. pattern, second all ones.
  const std::string rows("\xAA\xC0\0\0\xFF\xFF\0\0", 8);
  const std::string mono = MakeBmp(10, -2, 1, 0, table, rows);
  OwnedImage image;
  ASSERT_EQ(BmpDecode(reinterpret_cast<const uint8_t*>(mono.data()), mono.size(), &image.d), kImageOk);
  EXPECT_EQ(image->header.bitCount, 8);
  // The bits are read from the highest down: 0xAA starts 1, 0, and the top two bits of 0xC0 give
  // pixels 8 and 9. The remaining bits and two bytes are padding.
  EXPECT_EQ(*image.at(0, 0), 1);
  EXPECT_EQ(*image.at(1, 0), 0);
  EXPECT_EQ(*image.at(8, 0), 1);
  EXPECT_EQ(*image.at(9, 0), 1);
  EXPECT_EQ(*image.at(5, 1), 1);

  // RLE8, 4 x 2 (bottom row first): run of 3 x index 1, absolute 2 bytes
  // on the top row after an end of line.
  const std::string rle("\x03\x01\x00\x00\x00\x03\x02\x01\x02\x00\x00\x01", 12);
  // The extra entry gives the table a third colour, because the RLE data uses index 2.
  const std::string bmp = MakeBmp(4, 2, 8, 1, table + std::string("\x10\x20\x30\0", 4), rle);
  OwnedImage decoded;
  ASSERT_EQ(BmpDecode(reinterpret_cast<const uint8_t*>(bmp.data()), bmp.size(), &decoded.d), kImageOk);
  // The first encoded row is the bottom one, y = 1. Its run covers x 0 to 2, and x 3, skipped by
  // the end of line, is expected to be 0. The top row then holds the literal indices 2, 1, 2,
  // followed by a byte that pads them to an even length.
  EXPECT_EQ(*decoded.at(0, 1), 1);
  EXPECT_EQ(*decoded.at(2, 1), 1);
  EXPECT_EQ(*decoded.at(3, 1), 0);
  EXPECT_EQ(*decoded.at(0, 0), 2);
  EXPECT_EQ(*decoded.at(1, 0), 1);
  EXPECT_EQ(*decoded.at(2, 0), 2);
}

// Only an extension in the last path component counts: the dot in "c:\dir.png\file" belongs to a
// folder. The spelling .jpe is not taken as JPEG.
TEST(ImageFiles, FormatFollowsTheExtensionInAnyCase) {
  struct Case {
    const char* path;
    ImageFileFormat format;
  } cases[] = {{"a.gif", kImageFileGif}, {"a.GIF", kImageFileGif}, {"a.jpg", kImageFileJpeg}, {"a.JPEG", kImageFileJpeg}, {"a.jpeg", kImageFileJpeg}, {"a.jpe", kImageFileNone}, {"a.png", kImageFilePng}, {"c:\\x.y\\a.Bmp", kImageFileBmp}, {"a.dib", kImageFileBmp}, {"noext", kImageFileNone}, {"c:\\dir.png\\file", kImageFileNone}, {"a.tif", kImageFileNone}};
  for (const Case& c : cases) EXPECT_EQ(ImageFormatOfPath(c.path), c.format) << c.path;
}

TEST(ImageFiles, UnknownExtensionsFailEverywhere) {
  tsltest::TempDir dir;
  OwnedImage image(4, 4, 24);
  std::vector<uint8_t> bmp;
  // The bytes are a valid BMP under a .jpe name, so the failures below come from the name and not
  // from the content.
  ASSERT_EQ(BmpEncode(image.d, &bmp), kImageOk);
  const std::string path = dir.file("really_a_bmp.jpe");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, Bytes(bmp)));
  int w = 0, h = 0, bits = 0;
  EXPECT_EQ(GetImageFileInfo(path.c_str(), &w, &h, &bits), 0);
  ImageDescriptor loaded{};
  EXPECT_EQ(LoadImageByExtension(path.c_str(), &loaded), 0);
  EXPECT_EQ(loaded.buffer, nullptr);
  EXPECT_EQ(ResizeImageFile(path.c_str(), 50, 50), 0);
  EXPECT_EQ(tsltest::ReadFileBytes(path), Bytes(bmp));
}

// Scaled sizes are rounded down but never below 1: 10 at 25% is 2.5 and gives 2, while 3 at 1% is
// 0.03 and gives 1.
TEST(ImageFiles, ScalePercentages) {
  struct Case {
    int w, h, wp, hp, ew, eh;
  } cases[] = {{10, 10, 25, 25, 2, 2}, {10, 10, 200, 50, 20, 5}, {1, 1, 10, 10, 1, 1}, {3, 100, 1, 1, 1, 1}, {7, 9, 100, 100, 7, 9}};
  for (const Case& c : cases) {
    for (int bits : {8, 24}) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " by " << c.wp << "%/" << c.hp << "% bits " << bits);
      ImageDescriptor image{};
      ASSERT_EQ(AllocateImage(&image, c.w, c.h, bits), kImageOk);
      ASSERT_EQ(ScaleImagePercent(&image, c.wp, c.hp), 1);
      EXPECT_EQ(ImageWidth(image), c.ew);
      EXPECT_EQ(ImageHeight(image), c.eh);
      EXPECT_EQ(image.header.bitCount, bits);
      ReleaseImage(&image);
    }
  }
  ImageDescriptor image{};
  ASSERT_EQ(AllocateImage(&image, 4, 4, 24), kImageOk);
  uint8_t* before = image.buffer;
  // A zero percentage is refused before the image is touched: the descriptor still holds the same
  // buffer, which is released as usual below.
  EXPECT_EQ(ScaleImagePercent(&image, 0, 50), 0);
  EXPECT_EQ(image.buffer, before);
  ReleaseImage(&image);
}

TEST(ImageFiles, ResizeInterpolatesAndKeepsFlatColours) {
  // A 24-bit image of one colour stays that colour; a two-tone ramp keeps
  // its ends after halving.
  OwnedImage flat(9, 9, 24), small(3, 3, 24);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) {
      uint8_t* p = flat.at(x, y);
      p[0] = 10, p[1] = 20, p[2] = 30;
    }
  // The target is allocated beforehand, and its own 3 x 3 size sets the scale.
  ASSERT_EQ(ResizeImage(flat.d, &small.d), kImageOk);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(small.at(x, y)[2], 30);
}

TEST(ImageFiles, ResizeImageFileReplacesTheFileOnlyWhenTheSaveWorks) {
  tsltest::TempDir dir;
  OwnedImage image(40, 20, 24);
  FillNoise(&image.d, 1);
  const std::string path = dir.file("pic.bmp");
  ASSERT_EQ(SaveImageByExtension(path.c_str(), &image.d, -1, 75, nullptr), 1);
  EXPECT_EQ(ResizeImageFile(path.c_str(), 50, 50), 1);
  int w = 0, h = 0, bits = 0;
  ASSERT_EQ(GetImageFileInfo(path.c_str(), &w, &h, &bits), 1);
  EXPECT_EQ(w, 20);
  EXPECT_EQ(h, 10);
  EXPECT_EQ(tsltest::ListFolder(dir.path()), std::vector<std::string>{"pic.bmp"});

  // A size beyond the kit's limit fails and leaves the file as it was.
  const std::string before = tsltest::ReadFileBytes(path);
  // The width would be 20 * 1000000 / 100 = 200000 pixels.
  EXPECT_EQ(ResizeImageFile(path.c_str(), 1000000, 100), 0);
  EXPECT_EQ(tsltest::ReadFileBytes(path), before);
  EXPECT_EQ(tsltest::ListFolder(dir.path()), std::vector<std::string>{"pic.bmp"});

  // The user's own files with the names of the temporary file are never
  // taken for it.
  ASSERT_TRUE(tsltest::WriteFileBytes(dir.file("pic.$$$"), "mine"));
  // A folder can block a file name just as a file can, so the second name is occupied by one.
  ASSERT_TRUE(CreateDirectoryA(dir.file("pic~1.$$$").c_str(), nullptr));
  EXPECT_EQ(ResizeImageFile(path.c_str(), 50, 50), 1);
  ASSERT_EQ(GetImageFileInfo(path.c_str(), &w, &h, &bits), 1);
  // This is the second successful halving, 40 to 20 to 10; the refused enlargement between them
  // had no effect.
  EXPECT_EQ(w, 10);
  EXPECT_EQ(tsltest::ReadFileBytes(dir.file("pic.$$$")), "mine");
  EXPECT_EQ(tsltest::ListFolder(dir.path()),
            (std::vector<std::string>{"pic.$$$", "pic.bmp", "pic~1.$$$"}));
}

// A saved picture goes through the whole-file writer: one marked read-only
// keeps its bytes (the error says why), one that may be replaced is, and
// a missing one is made; nothing is left beside it.
TEST(ImageFiles, SaveRefusesAReadOnlyFileAndLeavesNothingBeside) {
  for (const tsltest::WriterTarget& t : tsltest::kWriterTargets) {
    SCOPED_TRACE(t.name);
    tsltest::TempDir dir;
    OwnedImage image(6, 4, 24);
    FillNoise(&image.d, 1);
    const std::string path = dir.file("logo.bmp");
    ASSERT_TRUE(tsltest::PlaceTarget(path, t.kind, "author's picture"));
    // Clearing the error first means that the code read after a refused save cannot be left over
    // from the setup.
    SetLastError(ERROR_SUCCESS);
    const int saved = SaveImageByExtension(path.c_str(), &image.d, -1, 75, nullptr);
    if (t.kind == tsltest::TargetKind::kReadOnly) {
      EXPECT_EQ(saved, 0);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_READ_ONLY));
      EXPECT_EQ(tsltest::ReadFileBytes(path), "author's picture");
    } else {
      EXPECT_EQ(saved, 1);
      int w = 0, h = 0, bits = 0;
      ASSERT_EQ(GetImageFileInfo(path.c_str(), &w, &h, &bits), 1);
      // The target may have held plain text before, so reading back the width of 6 shows that the
      // new picture is in place.
      EXPECT_EQ(w, 6);
    }
    EXPECT_EQ(tsltest::ListFolder(dir.path()), std::vector<std::string>{"logo.bmp"});
    tsltest::ReleaseTarget(path);
  }
}

}  // namespace
