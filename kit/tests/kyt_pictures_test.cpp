// Images made for predecessor pictures and buttons: their names, files
// already there used as they are, picture files converted or copied,
// hypergraphics pictures with and without link hotspots, animation strips,
// bullets and drawn mouse-over buttons, and sizes from damaged files.
#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "kit/kyt_pictures.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/kyt_shg_fixture.h"

namespace {

using kyt::KytImages;
using kyt::KytObjectBlock;
using kyt::KytRecord;

class KytPictures : public ::testing::Test {
 protected:
  void SetUp() override { options.projectFolder = folder.path() + "\\"; }

  KytRecord* File(const std::string& path, uint16_t subkind, uint32_t flags = 0) {
    records.push_back(std::make_unique<KytRecord>());
    KytRecord* file = records.back().get();
    file->chain = 9;
    file->type = 9;
    file->subkind = subkind;
    file->flags = flags;
    file->name = path;
    return file;
  }
  KytRecord* Font(const std::string& face) {
    records.push_back(std::make_unique<KytRecord>());
    records.back()->chain = 10;
    records.back()->name = face;
    return records.back().get();
  }

  // A block whose value list names `refs` and whose fields follow it.
  static KytObjectBlock Block(uint32_t cls, uint16_t kind, const std::vector<KytRecord*>& refs, size_t bytes) {
    KytObjectBlock block;
    block.classHash = cls;
    block.kind = kind;
    block.data.assign(bytes, 0);
    block.data[0] = static_cast<uint8_t>(refs.size());
    for (KytRecord* ref : refs) block.values.push_back({9, 1, ref});
    return block;
  }
  static void Put16(KytObjectBlock* block, size_t at, int v) {
    block->data[at] = static_cast<uint8_t>(v);
    block->data[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  static void Put32(KytObjectBlock* block, size_t at, uint32_t v) {
    Put16(block, at, static_cast<int>(v & 0xFFFF));
    Put16(block, at + 2, static_cast<int>(v >> 16));
  }

  std::string WriteBmp(const char* name, int width, int height, COLORREF (*paint)(int, int)) {
    ImageDescriptor image{};
    EXPECT_EQ(imgkit::AllocateImage(&image, width, height, 24), kImageOk);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        uint8_t* p = imgkit::PixelAt(image, x, y);
        const COLORREF c = paint(x, y);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
      }
    }
    std::vector<uint8_t> bytes;
    EXPECT_EQ(imgkit::BmpEncode(image, &bytes), kImageOk);
    imgkit::FreeImage(&image);
    const std::string path = folder.file(name);
    tsltest::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }

  tsltest::TempDir folder;
  kyt::KytImageOptions options;
  std::vector<std::unique_ptr<KytRecord>> records;
};

struct Gif {
  GifInfo info{};
  ImageDescriptor image{};
  bool ok = false;
  ~Gif() { imgkit::FreeImage(&image); }
  COLORREF At(int x, int y) const {
    const ImagePaletteEntry& e = image.palette[*imgkit::PixelAt(image, x, y)];
    return RGB(e.red, e.green, e.blue);
  }
  int IndexAt(int x, int y) const { return *imgkit::PixelAt(image, x, y); }
};

void Decode(const std::string& path, Gif* gif) {
  const std::string text = tsltest::ReadFileBytes(path);
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  gif->ok = imgkit::GifReadInfo(data, text.size(), &gif->info) == kImageOk &&
            imgkit::GifDecode(data, text.size(), &gif->image) == kImageOk;
}

COLORREF Stripes(int x, int y) { return (x + y / 20) % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255); }

TEST_F(KytPictures, MouseOverButtonsAreDrawnWithTheirThreeFaces) {
  KytObjectBlock block = Block(kyt::kClassExtension, 14, {}, 26);
  Put16(&block, 20, 30);
  Put16(&block, 22, 12);
  block.data[25] = 0x1;  // the up face transparent
  KytImages images;
  kyt::MakeKytImages(block, 7, options, &images);
  EXPECT_EQ(images.up, options.projectFolder + "Images\\KYT mouse button up 7 transparent.gif");
  EXPECT_EQ(images.over, options.projectFolder + "Images\\KYT mouse button over 7.gif");
  EXPECT_EQ(images.down, options.projectFolder + "Images\\KYT mouse button down 7.gif");

  // Up: all white, and white being its top-left colour, all transparent.
  Gif up;
  Decode(images.up, &up);
  ASSERT_TRUE(up.ok);
  EXPECT_EQ(up.info.width, 30);
  EXPECT_EQ(up.info.height, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(up.IndexAt(x, y), up.info.transparentIndex) << x << "," << y;

  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  Gif over;
  Decode(images.over, &over);
  ASSERT_TRUE(over.ok);
  EXPECT_EQ(over.info.transparentIndex, -1);
  EXPECT_EQ(over.At(0, 0), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(over.At(5, 0), RGB(255, 255, 255));
  EXPECT_EQ(over.At(0, 5), RGB(255, 255, 255));
  EXPECT_EQ(over.At(5, 11), shadow);
  EXPECT_EQ(over.At(29, 5), shadow);
  EXPECT_EQ(over.At(5, 5), RGB(0xC0, 0xC0, 0xC0));
  Gif down;
  Decode(images.down, &down);
  ASSERT_TRUE(down.ok);
  EXPECT_EQ(down.At(0, 0), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(down.At(5, 0), shadow);
  EXPECT_EQ(down.At(0, 5), shadow);
  EXPECT_EQ(down.At(29, 11), RGB(0xC0, 0xC0, 0xC0));
}

TEST_F(KytPictures, AnImageAlreadyThereIsUsedWhateverItHolds) {
  CreateDirectoryA(folder.file("Images").c_str(), nullptr);
  const std::string existing = folder.file("Images\\KYT mouse button over 3.gif");
  tsltest::WriteFileBytes(existing, "kept");
  KytObjectBlock block = Block(kyt::kClassExtension, 14, {}, 26);
  Put16(&block, 20, 10);
  Put16(&block, 22, 10);
  KytImages images;
  kyt::MakeKytImages(block, 3, options, &images);
  EXPECT_EQ(images.over, existing);
  EXPECT_EQ(tsltest::ReadFileBytes(existing), "kept");
  EXPECT_TRUE(tsltest::FileExists(images.up));
}

TEST_F(KytPictures, SizesFromDamagedFilesDrawNothing) {
  struct Case {
    uint32_t cls;
    uint16_t kind;
    int width, height;
  };
  for (const Case& c : {Case{kyt::kClassExtension, 14, -5, 10}, Case{kyt::kClassExtension, 14, 30000, 10},
                        Case{kyt::kClassEmbed, 3, 0, 10}, Case{kyt::kClassEmbed, 12, 10, 32000}}) {
    KytObjectBlock block = Block(c.cls, c.kind, {}, 26);
    Put16(&block, 20, c.width);
    Put16(&block, 22, c.height);
    Put16(&block, 8, 1);
    KytImages images;
    kyt::MakeKytImages(block, 1, options, &images);
    EXPECT_TRUE(images.up.empty()) << c.kind << " " << c.width << "x" << c.height;
    EXPECT_TRUE(images.over.empty());
  }
  // A block shorter than its fields reads zeros there: nothing to draw.
  KytObjectBlock shortBlock = Block(kyt::kClassEmbed, 3, {}, 2);
  KytImages images;
  kyt::MakeKytImages(shortBlock, 1, options, &images);
  EXPECT_TRUE(images.up.empty());
}

TEST_F(KytPictures, ABulletIsItsCharacterCentredOnItsBackground) {
  KytObjectBlock block = Block(kyt::kClassEmbed, 12, {Font("Arial")}, 26);
  block.values[0].type = 10;
  Put16(&block, 8, 0x2 | 0x8);
  Put32(&block, 10, RGB(255, 255, 0));
  Put32(&block, 14, RGB(0, 0, 128));
  Put16(&block, 18, 16);
  Put16(&block, 20, 21);
  Put16(&block, 22, 21);
  block.data[24] = 'o';
  KytImages images;
  kyt::MakeKytImages(block, 12, options, &images);
  EXPECT_EQ(images.up, options.projectFolder + "Images\\KYT bullet 12 transparent.gif");
  Gif gif;
  Decode(images.up, &gif);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.info.width, 21);
  EXPECT_EQ(gif.At(0, 0), RGB(255, 255, 0));
  int left = 99, right = -1, top = 99, bottom = -1;
  for (int y = 0; y < 21; ++y) {
    for (int x = 0; x < 21; ++x) {
      if (gif.At(x, y) == RGB(255, 255, 0)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  ASSERT_GE(right, left) << "no ink";
  EXPECT_LE(std::abs((left + right) - 20), 1);
  EXPECT_LE(std::abs((top + bottom) - 20), 1);
}

TEST_F(KytPictures, PictureFilesAreConvertedOrCopiedByTheirKind) {
  const std::string bmp = WriteBmp("photo.bmp", 8, 4, Stripes);
  tsltest::WriteFileBytes(folder.file("clip.wav"), "RIFF");
  struct Case {
    const char* what;
    KytRecord* file;
    uint32_t cls;
    uint16_t kind;
    uint8_t flags;
    std::string up;
    bool multimedia;
  };
  const Case cases[] = {
      {"a bitmap converted", File(bmp, 34), kyt::kClassEmbed, 10, 0x2, "Images\\photo transparent.gif", false},
      {"another kind copied", File(bmp, 36), kyt::kClassEmbed, 1, 0, "Images\\photo.bmp", false},
      {"multimedia copied", File(folder.file("clip.wav"), 0), kyt::kClassEmbed, 16, 0, "Multimedia\\clip.wav", true},
      {"a missing file", File(folder.file("gone.bmp"), 34), kyt::kClassEmbed, 10, 0, "", false},
      {"a file that gives no image", File(bmp, 34, 0x8000), kyt::kClassEmbed, 10, 0, "", false},
      {"no file at all", nullptr, kyt::kClassEmbed, 10, 0, "", false},
      {"another kind of block", File(bmp, 34), kyt::kClassMacro, 10, 0, "", false},
  };
  for (const Case& c : cases) {
    KytObjectBlock block = Block(c.cls, c.kind, {c.file}, 12);
    block.data[8] = c.flags;
    KytImages images;
    kyt::MakeKytImages(block, 5, options, &images);
    EXPECT_EQ(images.up, c.up.empty() ? "" : options.projectFolder + c.up) << c.what;
    EXPECT_EQ(images.multimedia, c.multimedia) << c.what;
    if (!c.up.empty()) EXPECT_TRUE(tsltest::FileExists(images.up)) << c.what;
  }
  Gif gif;
  Decode(options.projectFolder + "Images\\photo transparent.gif", &gif);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.At(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(gif.info.transparentIndex, gif.IndexAt(0, 0));
}

TEST_F(KytPictures, AnAnimationStripBecomesItsFrames) {
  const std::string strip = WriteBmp("strip.bmp", 20, 60, Stripes);
  KytObjectBlock block = Block(kyt::kClassEmbed, 14, {File(strip, 0)}, 20);
  Put16(&block, 8, 3);   // rows
  Put16(&block, 10, 1);  // columns
  Put16(&block, 12, 3);  // frames
  Put32(&block, 14, 200);
  KytImages images;
  kyt::MakeKytImages(block, 2, options, &images);
  ASSERT_EQ(images.up, options.projectFolder + "Images\\strip.gif");
  Gif gif;
  Decode(images.up, &gif);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.info.frameCount, 3);
  EXPECT_EQ(gif.info.width, 20);
  EXPECT_EQ(gif.info.height, 20);
  // A frame layout the strip cannot hold gives no image.
  KytObjectBlock bad = block;
  Put16(&bad, 8, 0);
  DeleteFileA(images.up.c_str());
  kyt::MakeKytImages(bad, 2, options, &images);
  EXPECT_TRUE(images.up.empty());
}

TEST_F(KytPictures, HypergraphicsPicturesGetAMapOnlyForLinkHotspots) {
  shgfix::Picture p = shgfix::EightBit(24, 10, {0x000000, 0xFF00FF}, [](int x, int) { return x % 2; });
  p.packed = true;
  p.hotspots = {{0x1, 2, 3, 8, 4, "go", "LNK0000002A"}, {0x9, 12, 3, 8, 4, "macro", "LNK0000002B"}};
  const std::vector<uint8_t> linked = shgfix::Make(p);
  tsltest::WriteFileBytes(folder.file("linked.shg"), std::string(linked.begin(), linked.end()));
  p.hotspots = {{0x0, 2, 3, 8, 4, "jump", "topic_one"}};
  const std::vector<uint8_t> plain = shgfix::Make(p);
  tsltest::WriteFileBytes(folder.file("plain.shg"), std::string(plain.begin(), plain.end()));
  tsltest::WriteFileBytes(folder.file("broken.shg"), "not a picture");
  options.areaHref = [](const kyt::ShgHotspot& spot) {
    return spot.NamesKytLink() ? "LNK" + spot.context.substr(3) : std::string();
  };
  KytImages images;
  kyt::MakeKytImages(Block(kyt::kClassEmbed, 10, {File(folder.file("linked.shg"), 35)}, 10), 1, options, &images);
  ASSERT_EQ(images.up, options.projectFolder + "Images\\linked.gif");
  Gif gif;
  Decode(images.up, &gif);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.info.width, 24);
  EXPECT_EQ(gif.At(1, 0), RGB(255, 0, 255));
  const std::string map = tsltest::ReadFileBytes(options.projectFolder + "Images\\linked.htm");
  EXPECT_NE(map.find("coords=\"2,3,10,7\""), std::string::npos) << map;
  EXPECT_NE(map.find("href=\"LNK0000002A\""), std::string::npos) << map;
  EXPECT_EQ(map.find("LNK0000002B"), std::string::npos) << map;

  kyt::MakeKytImages(Block(kyt::kClassEmbed, 10, {File(folder.file("plain.shg"), 35)}, 10), 2, options, &images);
  EXPECT_EQ(images.up, options.projectFolder + "Images\\plain.gif");
  EXPECT_TRUE(tsltest::FileExists(images.up));
  EXPECT_FALSE(tsltest::FileExists(options.projectFolder + "Images\\plain.htm"));

  kyt::MakeKytImages(Block(kyt::kClassEmbed, 10, {File(folder.file("broken.shg"), 35)}, 10), 3, options, &images);
  EXPECT_TRUE(images.up.empty());
  EXPECT_FALSE(tsltest::FileExists(options.projectFolder + "Images\\broken.gif"));
}

}  // namespace
