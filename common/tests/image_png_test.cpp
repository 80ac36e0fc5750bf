/*
 * Checks the PNG writer and reader against each other, then the reader alone against streams put
 * together by hand. The round trips compare pixels, palettes and the colour type chosen, and the
 * transparency test goes through files. Chunk, Deflate and Header build the hand-made streams for
 * interlacing, low bit depths and the row filters. Such a stream needs the signature first, then
 * IHDR, IDAT and IEND in that order.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include "common/imaging/image_files.h"
#include "common/tests/image_test_images.h"
#include "common/tests/support/test_support.h"

using namespace imagetest;
using namespace imgkit;

namespace {

TEST(PngFile, RoundTripKeepsPixels) {
  struct Case {
    int w, h, bits;
    bool greyRamp;
  } cases[] = {{1, 1, 24, false}, {13, 7, 24, false}, {64, 33, 32, false}, {17, 9, 8, false}, {17, 9, 8, true}, {300, 2, 24, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " bits " << c.bits << (c.greyRamp ? " grey" : ""));
    OwnedImage image(c.w, c.h, c.bits);
    FillNoise(&image.d, c.w + c.h, c.greyRamp ? 256 : 200);
    if (c.greyRamp) {
      // A full ramp of 256 greys makes the palette redundant, and the writer then stores the image
      // as greyscale.
      for (int i = 0; i < 256; ++i) image->palette[i] = {uint8_t(i), uint8_t(i), uint8_t(i), 0};
      image->colors = 256;
    }
    std::vector<uint8_t> png;
    ASSERT_EQ(PngEncode(image.d, nullptr, &png), kImageOk);
    PngInfo info{};
    ASSERT_EQ(PngReadInfo(png.data(), png.size(), &info), kImageOk);
    // PNG colour types: 6 is RGB with alpha, 2 is RGB, 0 is greyscale and 3 is palette.
    EXPECT_EQ(info.colorType, c.bits == 32 ? 6 : c.bits == 24 ? 2
                                             : c.greyRamp     ? 0
                                                              : 3);
    EXPECT_EQ(info.bitsPerPixel, c.bits);
    OwnedImage back;
    ASSERT_EQ(PngDecode(png.data(), png.size(), &back.d), kImageOk);
    EXPECT_TRUE(SamePixels(image.d, back.d));
    // Compares the first 200 entries, at four bytes each.
    if (c.bits == 8) {
      EXPECT_EQ(std::memcmp(image->palette, back->palette, 200 * 4), 0);
    }
  }
}

TEST(PngFile, TransparencyEntriesOfEachKind) {
  tsltest::TempDir dir;
  OwnedImage palette(4, 4, 8), grey(4, 4, 8), rgb(4, 4, 24);
  palette->colors = 8;
  palette->palette[3] = {0x33, 0x22, 0x11, 0};  // blue, green, red
  // `grey` keeps the grey ramp AllocateImage gives it.
  struct Case {
    const char* name;
    ImageDescriptor* image;
    PngWriteOptions options;
    int kind;
    // An index is looked up in the palette: entry 3 holds blue 0x33, green 0x22, red 0x11. A grey
    // level is repeated in all three channels, and an RGB entry comes back as given.
    COLORREF expected;
  } cases[] = {
      {"index.png", &palette.d, {kPngTransparentIndex, 3, 0, {0, 0, 0}, -1}, kPngTransparentIndex, RGB(0x11, 0x22, 0x33)},
      {"grey.png", &grey.d, {kPngTransparentGrey, 0, 0x80, {0, 0, 0}, -1}, kPngTransparentGrey, RGB(0x80, 0x80, 0x80)},
      {"rgb.png", &rgb.d, {kPngTransparentRgb, 0, 0, {0x10, 0x20, 0x30}, -1}, kPngTransparentRgb, RGB(0x10, 0x20, 0x30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    ASSERT_EQ(SaveImageByExtension(path.c_str(), c.image, -1, 75, &c.options), 1);
    const std::string data = tsltest::ReadFileBytes(path);
    PngInfo info{};
    ASSERT_EQ(PngReadInfo(reinterpret_cast<const uint8_t*>(data.data()), data.size(), &info), kImageOk);
    EXPECT_EQ(info.transparency, c.kind);
    ImageDescriptor loaded{};
    ASSERT_EQ(LoadImageByExtension(path.c_str(), &loaded), 1);
    // RGB() leaves the top byte 0, so this marker cannot be mistaken for a colour that was read.
    COLORREF color = 0x01020304;
    EXPECT_EQ(GetImageTransparentColor(path.c_str(), &loaded, &color), 1);
    EXPECT_EQ(color, c.expected);
    ReleaseImage(&loaded);
  }
  // Without a transparent entry the output is left alone.
  const std::string plain = dir.file("plain.png");
  ASSERT_EQ(SaveImageByExtension(plain.c_str(), &rgb.d, -1, 75, nullptr), 1);
  COLORREF color = 0x01020304;
  EXPECT_EQ(GetImageTransparentColor(plain.c_str(), &rgb.d, &color), 0);
  EXPECT_EQ(color, 0x01020304u);
}

// Builds a PNG by hand, for layouts the writer never produces.
void Chunk(std::string* png, const char* type, const std::string& body) {
  auto be32 = [&](uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) png->push_back(static_cast<char>(v >> s));
  };
  be32(static_cast<uint32_t>(body.size()));
  const std::string typed = std::string(type, 4) + body;
  png->append(typed);
  be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// Makes the zlib stream that IDAT carries. The buffer starts at the worst-case size; compress()
// puts the real length in `size`, and the rest is cut off.
std::string Deflate(const std::string& raw) {
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  out.resize(size);
  return out;
}

// The 13 bytes of IHDR: width and height in four bytes each, then depth, colour type, compression
// 0, filter method 0 and interlacing, where 1 means Adam7.
std::string Header(int w, int h, int depth, int colorType, int interlace) {
  std::string b;
  for (int v : {w, h})
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<char>(v >> s));
  b += static_cast<char>(depth);
  b += static_cast<char>(colorType);
  b += '\0';
  b += '\0';
  b += static_cast<char>(interlace);
  return b;
}

TEST(PngFile, ReadsAdam7AndLowBitDepths) {
  // 2-bit grey 5 x 5, value (x + y) % 4, interlaced: seven passes, each
  // row with filter 0.
  std::string raw;
  // Both tables hold x first, then y, one pair for each pass.
  const int starts[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
  const int steps[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
  for (int p = 0; p < 7; ++p) {
    for (int y = starts[p][1]; y < 5; y += steps[p][1]) {
      std::vector<int> values;
      for (int x = starts[p][0]; x < 5; x += steps[p][0]) values.push_back((x + y) % 4);
      // A pass without columns stores no rows, not even filter bytes. At 5 x 5 every pass has at
      // least one pixel.
      if (values.empty()) continue;
      raw += '\0';
      std::string bytes((values.size() * 2 + 7) / 8, '\0');
      // Four pixels share a byte, the leftmost in the top bits. Row 1 of the last pass has the
      // values 1, 2, 3, 0, 1, which pack into 0x6C and 0x40.
      for (size_t i = 0; i < values.size(); ++i) bytes[i / 4] |= static_cast<char>(values[i] << (6 - 2 * (i % 4)));
      raw += bytes;
    }
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  Chunk(&png, "IHDR", Header(5, 5, 2, 0, 1));
  Chunk(&png, "IDAT", Deflate(raw));
  Chunk(&png, "IEND", "");
  OwnedImage image;
  ASSERT_EQ(PngDecode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), &image.d), kImageOk);
  // Two-bit greys are spread over the full range by 85, so 3 becomes 255.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(*image.at(x, y), ((x + y) % 4) * 85) << x << "," << y;
}

TEST(PngFile, EveryRowFilterIsUndone) {
  // One 3 x 5 RGB image, row y stored with filter y, against the raw pixels.
  const int w = 3, h = 5;
  uint8_t pixels[h][w * 3];
  uint32_t s = 11;
  for (auto& row : pixels)
    for (uint8_t& v : row) v = static_cast<uint8_t>(Noise(s));
  std::string raw;
  for (int y = 0; y < h; ++y) {
    // The filter byte equals the row number, so the five rows use None, Sub, Up, Average and Paeth
    // in turn.
    raw += static_cast<char>(y);
    for (int i = 0; i < w * 3; ++i) {
      // The bytes to the left, above and above left, one whole pixel (3 bytes) apart. Outside the
      // image they count as 0.
      const int a = i >= 3 ? pixels[y][i - 3] : 0, b = y ? pixels[y - 1][i] : 0,
                c = (y && i >= 3) ? pixels[y - 1][i - 3] : 0;
      int pred = 0;
      if (y == 1) pred = a;
      if (y == 2) pred = b;
      if (y == 3) pred = (a + b) / 2;
      if (y == 4) {
        // Paeth takes the neighbour closest to a + b - c. Ties go to `a`, then to `b`; another
        // order would not match what the reader undoes.
        const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
        pred = (pa <= pb && pa <= pc) ? a : pb <= pc ? b
                                                     : c;
      }
      // The difference wraps at 256: pixel 10 with prediction 20 is stored as 246, and 246 + 20 =
      // 266 gives 10 again.
      raw += static_cast<char>(pixels[y][i] - pred);
    }
  }
  std::string png("\x89PNG\r\n\x1a\n", 8);
  Chunk(&png, "IHDR", Header(w, h, 8, 2, 0));
  const std::string z = Deflate(raw);
  Chunk(&png, "IDAT", z.substr(0, 5));  // data split over two chunks
  Chunk(&png, "IDAT", z.substr(5));
  Chunk(&png, "IEND", "");
  OwnedImage image;
  ASSERT_EQ(PngDecode(reinterpret_cast<const uint8_t*>(png.data()), png.size(), &image.d), kImageOk);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The decoded image holds blue first, so red is at offset 2, whereas PNG stores red first.
      EXPECT_EQ(image.at(x, y)[2], pixels[y][3 * x]);
      EXPECT_EQ(image.at(x, y)[0], pixels[y][3 * x + 2]);
    }
}

}  // namespace
