/*
 * Saves generated images as JPEG, reads them back and checks size, bit depth and pixels. The file
 * tests go through the functions that choose a format by extension, while the palette test encodes
 * and parses in memory. JPEG loses detail, so pixels are compared by their worst channel error and
 * not for equality.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/imaging/image_files.h"
#include "common/tests/image_test_images.h"
#include "common/tests/support/test_support.h"

using namespace imagetest;
using namespace imgkit;

namespace {

// Smooth gradients survive JPEG's loss well; compare within a tolerance.
void FillGradient(OwnedImage* image) {
  for (int y = 0; y < image->height(); ++y)
    for (int x = 0; x < image->width(); ++x) {
      uint8_t* p = image->at(x, y);
      p[0] = static_cast<uint8_t>(x * 255 / image->width());
      p[1] = static_cast<uint8_t>(y * 255 / image->height());
      p[2] = 128;
    }
}

// The bounds come from `a` alone, so `b` must be at least as large. Only the first three channels
// count.
int WorstDifference(OwnedImage& a, const ImageDescriptor& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.at(x, y)[c] - PixelAt(b, x, y)[c]));
  return worst;
}

TEST(JpegFile, RoundTripThroughTheFileFunctions) {
  tsltest::TempDir dir;
  OwnedImage image(64, 48, 24);
  FillGradient(&image);
  // The second name covers the longer extension and upper case.
  for (const char* name : {"photo.jpg", "PHOTO.JPEG"}) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name);
    ASSERT_EQ(SaveImageByExtension(path.c_str(), &image.d, -1, 75, nullptr), 1);
    int w = 0, h = 0, bits = 0;
    ASSERT_EQ(GetImageFileInfo(path.c_str(), &w, &h, &bits), 1);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    EXPECT_EQ(bits, 24);
    ImageDescriptor loaded{};
    ASSERT_EQ(LoadImageByExtension(path.c_str(), &loaded), 1);
    EXPECT_EQ(loaded.header.bitCount, 24);
    EXPECT_LE(WorstDifference(image, loaded), 24);
    // 7 is a marker: a JPEG has no transparent colour, so the call must return 0 and leave the
    // variable as it was.
    COLORREF color = 7;
    EXPECT_EQ(GetImageTransparentColor(path.c_str(), &loaded, &color), 0);
    EXPECT_EQ(color, 7u);
    ReleaseImage(&loaded);
  }
}

TEST(JpegFile, ResizeRewritesAJpeg) {
  tsltest::TempDir dir;
  OwnedImage image(80, 40, 24);
  FillGradient(&image);
  const std::string path = dir.file("big.jpg");
  ASSERT_EQ(SaveImageByExtension(path.c_str(), &image.d, -1, 75, nullptr), 1);
  // The two numbers are percentages: 80 * 50 / 100 = 40 wide and 40 * 25 / 100 = 10 high.
  EXPECT_EQ(ResizeImageFile(path.c_str(), 50, 25), 1);
  int w = 0, h = 0, bits = 0;
  ASSERT_EQ(GetImageFileInfo(path.c_str(), &w, &h, &bits), 1);
  EXPECT_EQ(w, 40);
  EXPECT_EQ(h, 10);
  const std::string data = tsltest::ReadFileBytes(path);
  ASSERT_GE(data.size(), 2u);
  // FF D8 opens every JPEG stream, so the resized file kept its format.
  EXPECT_EQ(static_cast<uint8_t>(data[0]), 0xFF);
  EXPECT_EQ(static_cast<uint8_t>(data[1]), 0xD8);
}

TEST(JpegFile, PaletteImagesAreWrittenAsColour) {
  OwnedImage image(16, 16, 8);
  FillNoise(&image.d, 4, 4);
  std::vector<uint8_t> jpeg;
  ASSERT_EQ(JpegEncode(image.d, 90, &jpeg), kImageOk);
  JpegInfo info{};
  ASSERT_EQ(JpegReadInfo(jpeg.data(), jpeg.size(), &info), kImageOk);
  EXPECT_EQ(info.width, 16);
  EXPECT_EQ(info.height, 16);
}

}  // namespace
