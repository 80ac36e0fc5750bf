// Drawing checked pixel by pixel on memory device contexts.
#include <gtest/gtest.h>

#include "common/imaging/image_files.h"
#include "common/tests/image_test_images.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

using namespace imagetest;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kKey = RGB(255, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);
constexpr COLORREF kBlue = RGB(0, 0, 200);

// A 32-bit bitmap selected into its own memory DC.
class Canvas {
 public:
  Canvas(int w, int h, COLORREF fill)
      : dc_(CreateCompatibleDC(nullptr)), bitmap_(Bitmap32(dc_.get(), w, h)), selected_(dc_.get(), bitmap_.get()) {
    Fill(0, 0, w, h, fill);
  }
  void Fill(int l, int t, int r, int b, COLORREF color) {
    const tsl::BrushHandle brush(CreateSolidBrush(color));
    RECT rc{l, t, r, b};
    FillRect(dc_.get(), &rc, brush.get());
  }
  // Hands the bitmap out (for DrawBackgroundBitmap, which selects it itself).
  HBITMAP Detach() {
    selected_.restore();
    return bitmap_.release();
  }
  COLORREF at(int x, int y) const { return GetPixel(dc_.get(), x, y); }
  HDC dc() const { return dc_.get(); }

 private:
  static HBITMAP Bitmap32(HDC dc, int w, int h) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    return CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  }

  tsl::MemoryDc dc_;
  tsl::BitmapHandle bitmap_;
  tsl::SelectedObject selected_;
};

TEST(DrawTransparentBitmap, KeyColourLetsTheTargetThrough) {
  Canvas source(4, 3, kGreen), target(6, 5, kBlue);
  SetPixel(source.dc(), 0, 0, kKey);
  SetPixel(source.dc(), 2, 1, kKey);
  ASSERT_EQ(DrawTransparentBitmap(target.dc(), 1, 1, 4, 3, source.dc(), 0, 0, kKey), 1);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) {
      const bool inside = x >= 1 && x < 5 && y >= 1 && y < 4;
      const bool key = (x == 1 && y == 1) || (x == 3 && y == 2);
      EXPECT_EQ(target.at(x, y), inside && !key ? kGreen : kBlue) << x << "," << y;
    }
  // Source offsets pick the part of the source drawn.
  Canvas second(3, 2, kWhite);
  ASSERT_EQ(DrawTransparentBitmap(second.dc(), 0, 0, 2, 1, source.dc(), 1, 1, kKey), 1);
  EXPECT_EQ(second.at(0, 0), kGreen);
  EXPECT_EQ(second.at(1, 0), kWhite);
  EXPECT_EQ(second.at(2, 0), kWhite);
}

// An area too large for the copy and its mask: the keyed copy says so and
// leaves the target as it was (it once blacked it out and said it had
// drawn); the keyed-or-plain copy then copies the picture as it is.
TEST(DrawTransparentBitmap, AnAreaWithoutRoomForItsMaskIsRefusedOrCopiedPlain) {
  constexpr int kHuge = 1 << 20;
  const struct {
    const char* what;
    bool plainAfterwards;
  } cases[] = {{"keyed", false}, {"keyed or plain", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas source(4, 3, kGreen), target(6, 5, kBlue);
    SetPixel(source.dc(), 0, 0, kKey);
    if (c.plainAfterwards) {
      DrawKeyedBitmap(target.dc(), 1, 1, kHuge, kHuge, source.dc(), 0, 0, kKey);
    } else {
      EXPECT_EQ(DrawTransparentBitmap(target.dc(), 1, 1, kHuge, kHuge, source.dc(), 0, 0, kKey), 0);
    }
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x) {
        const bool inside = x >= 1 && x < 5 && y >= 1 && y < 4;
        const COLORREF copied = x == 1 && y == 1 ? kKey : kGreen;
        EXPECT_EQ(target.at(x, y), c.plainAfterwards && inside ? copied : kBlue) << x << "," << y;
      }
  }
}

// A w x h green bitmap whose top-left pixel holds the key colour; the
// caller deletes it.
HBITMAP Tile(int w, int h) {
  Canvas canvas(w, h, kGreen);
  SetPixel(canvas.dc(), 0, 0, kKey);
  return canvas.Detach();
}

// What DrawBackgroundBitmap should paint: green wherever a copy lands,
// except the copies' top-left key pixels; copies are (x, y) origins.
void ExpectCopies(const Canvas& canvas, int width, int height, const RECT& r, int w, int h,
                  std::vector<POINT> origins) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool green = false;
      for (const POINT& o : origins) {
        const bool inCopy = x >= o.x && x < o.x + w && y >= o.y && y < o.y + h;
        const bool inRect = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        if (inCopy && inRect && !(x == o.x && y == o.y)) green = true;
      }
      ASSERT_EQ(canvas.at(x, y), green ? kGreen : kWhite) << x << "," << y;
    }
}

TEST(DrawBackgroundBitmap, PositionsAndRepeats) {
  const RECT r{5, 5, 45, 35};
  struct Case {
    int tw, th, position, repeat;
    std::vector<POINT> origins;
  } cases[] = {
      {10, 6, 0, 0, {{5, 5}}},
      {10, 6, 4, 0, {{20, 17}}},  // centred
      {10, 6, 8, 0, {{35, 29}}},  // bottom right
      {60, 50, 8, 0, {{5, 5}}},   // larger: starts at the rectangle, cut
      {10, 6, 5, 1, {{5, 17}, {15, 17}, {25, 17}, {35, 17}}},
      {10, 12, 1, 2, {{20, 5}, {20, 17}, {20, 29}}},
      {15, 12, 0, 3, {{5, 5}, {20, 5}, {35, 5}, {5, 17}, {20, 17}, {35, 17}, {5, 29}, {20, 29}, {35, 29}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "tile " << c.tw << "x" << c.th << " position " << c.position << " repeat "
                                    << c.repeat);
    Canvas canvas(50, 40, kWhite);
    const tsl::BitmapHandle tile(Tile(c.tw, c.th));
    DrawBackgroundBitmap(canvas.dc(), &r, tile.get(), c.position, c.repeat);
    ExpectCopies(canvas, 50, 40, r, c.tw, c.th, c.origins);
  }
}

TEST(DrawBackgroundBitmap, EmptyRectangleDrawsNothing) {
  Canvas canvas(20, 20, kWhite);
  const tsl::BitmapHandle tile(Tile(4, 4));
  const RECT empty{5, 5, 5, 15};
  for (int repeat = 0; repeat < 4; ++repeat) DrawBackgroundBitmap(canvas.dc(), &empty, tile.get(), 0, repeat);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(canvas.at(x, y), kWhite);
}

TEST(DrawImageToDc, DrawsTheAreaFromTheScrollPosition) {
  OwnedImage image(3, 2, 8);
  image->colors = 3;
  image->palette[0] = {0, 0, 255, 0};  // red
  image->palette[1] = {0, 255, 0, 0};  // green
  image->palette[2] = {255, 0, 0, 0};  // blue
  const uint8_t rows[2][3] = {{0, 1, 2}, {2, 1, 0}};
  for (int y = 0; y < 2; ++y) std::memcpy(image.at(0, y), rows[y], 3);
  Canvas canvas(6, 4, kWhite);
  tsl::GdiObject<HPALETTE> palette;
  EXPECT_EQ(DrawImageToDc(nullptr, canvas.dc(), palette.out(), 2, 1, &image.d, 1, 0, 0), 0);
  EXPECT_EQ(canvas.at(1, 1), kWhite);
  EXPECT_EQ(canvas.at(2, 1), RGB(0, 255, 0));
  EXPECT_EQ(canvas.at(3, 1), RGB(0, 0, 255));
  EXPECT_EQ(canvas.at(4, 1), kWhite);
  EXPECT_EQ(canvas.at(2, 2), RGB(0, 255, 0));
  EXPECT_EQ(canvas.at(3, 2), RGB(255, 0, 0));
  EXPECT_EQ(canvas.at(2, 3), kWhite);

  // 24-bit rows, top row first.
  OwnedImage colour(2, 2, 24);
  colour.at(0, 0)[2] = 255;  // red
  colour.at(1, 1)[0] = 255;  // blue
  Canvas second(2, 2, kWhite);
  EXPECT_EQ(DrawImageToDc(nullptr, second.dc(), nullptr, 0, 0, &colour.d, 0, 0, 0), 0);
  EXPECT_EQ(second.at(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(second.at(1, 0), RGB(0, 0, 0));
  EXPECT_EQ(second.at(1, 1), RGB(0, 0, 255));

  // Rows below the area's start and the scroll position: a band of a tall
  // image, as the animation draws it.
  OwnedImage tall(1, 6, 8);
  tall->colors = 6;
  for (int y = 0; y < 6; ++y) {
    *tall.at(0, y) = static_cast<uint8_t>(y);
    tall->palette[y] = {0, 0, static_cast<uint8_t>(40 * y), 0};
  }
  tall->startY = 2;
  tall->endY = 4;
  Canvas band(1, 4, kWhite);
  EXPECT_EQ(DrawImageToDc(nullptr, band.dc(), nullptr, 0, 0, &tall.d, 0, 1, 0), 0);
  EXPECT_EQ(band.at(0, 0), RGB(120, 0, 0));
  EXPECT_EQ(band.at(0, 1), RGB(160, 0, 0));
  EXPECT_EQ(band.at(0, 2), kWhite);
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y) {
  const tsl::MemoryDc dc(CreateCompatibleDC(nullptr));
  const tsl::SelectedObject selected(dc.get(), bitmap);
  return GetPixel(dc.get(), x, y);
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP b{};
  GetObjectA(bitmap, sizeof(b), &b);
  return {b.bmWidth, b.bmHeight};
}

TEST(CreateImageThumbnail, QuarterSizePreview) {
  tsltest::TempDir dir;
  OwnedImage image(40, 20, 24);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 40; ++x) image.at(x, y)[1] = 200;  // green
  const std::string path = dir.file("pic.png");
  ASSERT_EQ(SaveImageByExtension(path.c_str(), &image.d, -1, 75, nullptr), 1);
  const tsl::BitmapHandle thumb(CreateImageThumbnail(nullptr, path.c_str(), kWhite));
  ASSERT_TRUE(thumb);
  const SIZE size = BitmapSize(thumb.get());
  EXPECT_EQ(size.cx, 10);
  EXPECT_EQ(size.cy, 5);
  EXPECT_EQ(PixelOf(thumb.get(), 4, 2), RGB(0, 200, 0));
}

TEST(CreateImageThumbnail, PlaceholderForAFileThatCannotBeRead) {
  struct Case {
    COLORREF background, frame;
  } cases[] = {{kWhite, RGB(0xC0, 0xC0, 0xC0)}, {RGB(0xC0, 0xC0, 0xC0), RGB(0x80, 0x80, 0x80)}};
  for (const Case& c : cases) {
    const tsl::BitmapHandle owned(CreateImageThumbnail(nullptr, "c:\\missing\\logo.gif", c.background));
    ASSERT_TRUE(owned);
    const HBITMAP thumb = owned.get();
    // The size is the label's at run time (fonts differ) plus 6.
    SIZE text{};
    {
      const tsl::MemoryDc dc(CreateCompatibleDC(nullptr));
      const tsl::FontHandle font(CreateFontA(18, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Arial Narrow"));
      const tsl::SelectedObject selected(dc.get(), font.get());
      GetTextExtentPoint32A(dc.get(), "logo.gif", 8, &text);
    }
    const SIZE size = BitmapSize(thumb);
    EXPECT_EQ(size.cx, text.cx + 6);
    EXPECT_EQ(size.cy, text.cy + 6);
    // Frame pixels on the checkerboard's white squares turn white; the
    // others keep the frame colour; the top-left pixel is white.
    EXPECT_EQ(PixelOf(thumb, 0, 0), kWhite);
    EXPECT_EQ(PixelOf(thumb, 1, 0), c.frame);
    EXPECT_EQ(PixelOf(thumb, 2, 0), kWhite);
    EXPECT_EQ(PixelOf(thumb, 0, 1), c.frame);
    EXPECT_EQ(PixelOf(thumb, 1, 1), kWhite);
  }
}

}  // namespace
