// Broken image files: every reader fails with 0 and allocates nothing.
#include <gtest/gtest.h>
#include <zlib.h>

#include "common/imaging/image_files.h"
#include "common/tests/image_test_images.h"
#include "common/tests/support/test_support.h"

using namespace imagetest;
using namespace imgkit;

namespace {

struct Corpus {
  std::vector<uint8_t> gif, png, bmp;
  Corpus() {
    OwnedImage image(60, 40, 8), colour(60, 40, 24);
    FillNoise(&image.d, 77, 64);
    FillNoise(&colour.d, 78);
    EXPECT_EQ(GifEncodeImage(image.d, 3, &gif), kImageOk);
    EXPECT_EQ(PngEncode(colour.d, nullptr, &png), kImageOk);
    EXPECT_EQ(BmpEncode(colour.d, &bmp), kImageOk);
  }
};

void Put16(std::vector<uint8_t>* v, size_t at, int value) {
  (*v)[at] = static_cast<uint8_t>(value), (*v)[at + 1] = static_cast<uint8_t>(value >> 8);
}
void PutBe32(std::vector<uint8_t>* v, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*v)[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}
void PutLe32(std::vector<uint8_t>* v, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) (*v)[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
// Recomputes the CRC of the PNG chunk starting at `at`.
void FixCrc(std::vector<uint8_t>* v, size_t at) {
  const uint32_t length = ((*v)[at] << 24) | ((*v)[at + 1] << 16) | ((*v)[at + 2] << 8) | (*v)[at + 3];
  PutBe32(v, at + 8 + length, static_cast<uint32_t>(crc32(0, v->data() + at + 4, length + 4)));
}
// Offset of the GIF's first image descriptor (after the 64-entry table).
constexpr size_t kGifImage = 13 + 64 * 3 + 8;

struct Broken {
  std::string name;
  std::vector<uint8_t> bytes;
};

std::vector<Broken> MakeBroken() {
  const Corpus c;
  std::vector<Broken> out;
  auto add = [&](const std::string& name, std::vector<uint8_t> bytes) { out.push_back({name, std::move(bytes)}); };
  for (size_t cut : {3, 12, 20, 100, 400}) {
    add("gif_cut" + std::to_string(cut) + ".gif", std::vector<uint8_t>(c.gif.begin(), c.gif.begin() + cut));
  }
  add("gif_cut_half.gif", std::vector<uint8_t>(c.gif.begin(), c.gif.begin() + c.gif.size() / 2));
  for (size_t cut : {8, 30, 60, 200}) {
    add("png_cut" + std::to_string(cut) + ".png", std::vector<uint8_t>(c.png.begin(), c.png.begin() + cut));
  }
  add("png_cut_half.png", std::vector<uint8_t>(c.png.begin(), c.png.begin() + c.png.size() / 2));
  for (size_t cut : {2, 20, 54, 300}) {
    add("bmp_cut" + std::to_string(cut) + ".bmp", std::vector<uint8_t>(c.bmp.begin(), c.bmp.begin() + cut));
  }
  add("empty.gif", {});
  add("empty.png", {});
  add("empty.bmp", {});
  add("empty.jpg", {});
  add("text.jpg", {'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'});
  add("jpeg_head_only.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10});
  {
    std::vector<uint8_t> v = c.gif;  // LZW code size beyond 12 bits
    v[kGifImage + 10] = 14;
    add("gif_codesize.gif", v);
  }
  {
    std::vector<uint8_t> v = c.gif;  // codes far beyond the table
    for (size_t i = kGifImage + 12; i < kGifImage + 60; ++i) v[i] = 0xFF;
    add("gif_badcodes.gif", v);
  }
  {
    std::vector<uint8_t> v = c.gif;  // a frame of 65535 x 65535 on a 65535 screen
    Put16(&v, 6, 65535), Put16(&v, 8, 65535);
    Put16(&v, kGifImage + 5, 65535), Put16(&v, kGifImage + 7, 65535);
    add("gif_huge.gif", v);
  }
  {
    std::vector<uint8_t> v = c.png;  // IHDR of 65535 x 65535: inflate runs dry
    PutBe32(&v, 16, 65535), PutBe32(&v, 20, 65535);
    FixCrc(&v, 8);
    add("png_huge.png", v);
  }
  {
    std::vector<uint8_t> v = c.png;  // 2^31 wide
    PutBe32(&v, 16, 0x80000000u);
    FixCrc(&v, 8);
    add("png_wide.png", v);
  }
  {
    std::vector<uint8_t> v = c.png;  // a chunk length beyond the file
    PutBe32(&v, 33, 0x7FFFFFF0u);
    add("png_chunklength.png", v);
  }
  {
    std::vector<uint8_t> v = c.png;  // zlib stream garbled (CRC fixed up)
    for (size_t i = 33 + 8 + 2; i < 33 + 8 + 40; ++i) v[i] ^= 0x5A;
    FixCrc(&v, 33);
    add("png_badzlib.png", v);
  }
  {
    std::vector<uint8_t> v = c.png;  // wrong CRC on the image data
    v[40] ^= 1;
    add("png_badcrc.png", v);
  }
  {
    std::vector<uint8_t> v = c.png;  // bit depth 3
    v[24] = 3;
    FixCrc(&v, 8);
    add("png_depth.png", v);
  }
  {
    std::vector<uint8_t> v = c.bmp;  // 30000 x 30000 with the small data
    PutLe32(&v, 18, 30000), PutLe32(&v, 22, 30000);
    add("bmp_huge.bmp", v);
  }
  {
    std::vector<uint8_t> v = c.bmp;  // data offset beyond the file
    PutLe32(&v, 10, 0x7FFFFFFF);
    add("bmp_offset.bmp", v);
  }
  {
    std::vector<uint8_t> v = c.bmp;  // header size beyond the file
    PutLe32(&v, 14, 0xFFFFFFF0u);
    add("bmp_header.bmp", v);
  }
  {
    std::vector<uint8_t> v = c.bmp;  // 7 bits per pixel
    v[28] = 7;
    add("bmp_bits.bmp", v);
  }
  return out;
}

TEST(BrokenImageFiles, EveryReaderFailsCleanly) {
  tsltest::TempDir dir;
  for (const Broken& b : MakeBroken()) {
    SCOPED_TRACE(b.name);
    const std::string path = dir.file(b.name);
    ASSERT_TRUE(tsltest::WriteFileBytes(path, Bytes(b.bytes)));
    ImageDescriptor image{};
    EXPECT_EQ(LoadImageByExtension(path.c_str(), &image), 0);
    EXPECT_EQ(image.buffer, nullptr);
    const std::string before = tsltest::ReadFileBytes(path);
    EXPECT_EQ(ResizeImageFile(path.c_str(), 50, 50), 0);
    EXPECT_EQ(tsltest::ReadFileBytes(path), before);
    // Information and frame calls may accept a file whose header is intact;
    // they must only not crash.
    int w = 0, h = 0, bits = 0;
    (void)GetImageFileInfo(path.c_str(), &w, &h, &bits);
    IsAnimatedGif(path.c_str());
    COLORREF color = 0;
    (void)GetImageTransparentColor(path.c_str(), &image, &color);
  }
}

TEST(BrokenImageFiles, GifFramesOfATruncatedHeaderFail) {
  tsltest::TempDir dir;
  const Corpus c;
  for (size_t cut : {0, 6, 13, 100}) {
    const std::string path = dir.file("frames.gif");
    ASSERT_TRUE(tsltest::WriteFileBytes(path, std::string(c.gif.begin(), c.gif.begin() + cut)));
    ImageDescriptor image{};
    int count = -1;
    GifFrameRecord* frames = nullptr;
    EXPECT_EQ(LoadGifFrames(path.c_str(), &image, &count, &frames, nullptr), 0) << cut;
    EXPECT_EQ(image.buffer, nullptr);
    EXPECT_EQ(frames, nullptr);
  }
}

}  // namespace
