// Images made for predecessor pictures and buttons: their names, files
// already there used as they are, picture files converted or copied,
// hypergraphics pictures with and without link hotspots, animation strips,
// bullets and drawn mouse-over buttons, and sizes from damaged files.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "kit/kyt/kyt_pictures.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/kyt_shg_fixture.h"

namespace {

using kyt::KytImages;
using kyt::KytObjectBlock;
using kyt::KytRecord;

// Each test gets a fresh temporary folder, its own options and its own records. A test builds a
// block in memory, hands it to MakeKytImage and then looks at the paths returned and at the files
// on disk. The options are shared by the calls of one test, so a second call sees what the first
// one wrote.
class KytPictures : public ::testing::Test {
 protected:
  // The trailing backslash matters, since the tests join expected paths straight onto this string,
  // as in projectFolder + "Images\\strip.gif".
  void SetUp() override { options.projectFolder = folder.path() + "\\"; }

  // The record's type 9 matches the type Block gives its values. The path goes in as it is and is
  // not checked, so a test can name a file that does not exist. The subkind steers the handling:
  // the tests use 34 for bitmaps, 35 for hypergraphics and 36 for a file to be copied.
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
  // A font sits on chain 10, while Block marks each value as type 9. A test that passes a font
  // must therefore set that value's type to 10 itself before making the image.
  KytRecord* Font(const std::string& face) {
    records.push_back(std::make_unique<KytRecord>());
    records.back()->chain = 10;
    records.back()->name = face;
    return records.back().get();
  }

  // A block whose value list names `refs` and whose fields follow it.
  static KytObjectBlock Block(uint32_t cls, uint16_t kind, const std::vector<KytRecord*>& refs, size_t bytes) {
    // The first byte holds the number of values, so `bytes` must be at least 1. A null reference
    // is still counted and listed. The fields start later the more values there are: the first one
    // set is at 2 for a symbol with none, at 8 for a strip with one and at 14 for a push button
    // with two.
    KytObjectBlock block;
    block.classHash = cls;
    block.kind = kind;
    block.data.assign(bytes, 0);
    block.data[0] = static_cast<uint8_t>(refs.size());
    for (KytRecord* ref : refs) block.values.push_back({9, 1, ref});
    return block;
  }
  // Low byte first, and negative numbers keep their two's complement bits: -5 is stored as FB FF.
  // Nothing is resized here, so the block must already reach at + 2 bytes.
  static void Put16(KytObjectBlock* block, size_t at, int v) {
    block->data[at] = static_cast<uint8_t>(v);
    block->data[at + 1] = static_cast<uint8_t>(v >> 8);
  }
  // The low half goes first, so RGB(255, 255, 0), which is 0x0000FFFF, is stored as FF FF 00 00.
  // Four bytes must already be there.
  static void Put32(KytObjectBlock* block, size_t at, uint32_t v) {
    Put16(block, at, static_cast<int>(v & 0xFFFF));
    Put16(block, at + 2, static_cast<int>(v >> 16));
  }

  // The painter is a plain function pointer, so a lambda given here cannot capture anything. The
  // file lands in the test's folder and its full path is returned, ready for File.
  std::string WriteBmp(const char* name, int width, int height, COLORREF (*paint)(int, int)) {
    ImageDescriptor image{};
    EXPECT_EQ(imgkit::AllocateImage(&image, width, height, 24), kImageOk);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        // The address is asked for pixel by pixel, so nothing here depends on row padding or row
        // order. The bytes of a 24-bit pixel are blue, green, red, the reverse of the order in
        // which RGB takes them.
        uint8_t* p = imgkit::PixelAt(image, x, y);
        const COLORREF c = paint(x, y);
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
      }
    }
    std::vector<uint8_t> bytes;
    EXPECT_EQ(imgkit::BmpEncode(image, &bytes), kImageOk);
    // The encoded bytes are a separate vector, so the pixels can go before the file is written.
    imgkit::FreeImage(&image);
    const std::string path = folder.file(name);
    tsltest::WriteFileBytes(path, std::string(bytes.begin(), bytes.end()));
    return path;
  }

  tsltest::TempDir folder;
  kyt::KytImageOptions options;
  // Blocks and results hold bare pointers to these records. Each record is allocated on its own,
  // so its address stays the same when the vector grows, and it lives until the test ends.
  std::vector<std::unique_ptr<KytRecord>> records;
};

// A GIF read back for checking. The destructor frees the pixels, so the tests pass it by pointer
// and do not copy it. It starts zeroed, which lets it be destroyed after a failed decode too.
struct Gif {
  GifInfo info{};
  ImageDescriptor image{};
  bool ok = false;
  ~Gif() { imgkit::FreeImage(&image); }
  // Goes through the palette, as a decoded pixel is one byte of index. Use this to compare
  // colours, and IndexAt to compare with transparentIndex, because two palette entries may hold
  // the same colour.
  COLORREF At(int x, int y) const {
    const ImagePaletteEntry& e = image.palette[*imgkit::PixelAt(image, x, y)];
    return RGB(e.red, e.green, e.blue);
  }
  int IndexAt(int x, int y) const { return *imgkit::PixelAt(image, x, y); }
};

// The pixels are decoded only if the header could be read, and `ok` needs both. Tests assert `ok`
// before calling At or IndexAt, since after a failure there may be no pixels to point into.
void Decode(const std::string& path, Gif* gif) {
  const std::string text = tsltest::ReadFileBytes(path);
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  gif->ok = imgkit::GifReadInfo(data, text.size(), &gif->info) == kImageOk &&
            imgkit::GifDecode(data, text.size(), &gif->image) == kImageOk;
}

// Columns alternate blue and red, and the order swaps every 20 rows: (0, 0) is blue, (1, 0) red
// and (0, 20) red again. Frames 20 rows high cut from one strip thus differ from their neighbours.
COLORREF Stripes(int x, int y) { return (x + y / 20) % 2 ? RGB(255, 0, 0) : RGB(0, 0, 255); }

TEST_F(KytPictures, MouseOverButtonsAreDrawnWithTheirThreeFaces) {
  KytObjectBlock block = Block(kyt::kClassExtension, 14, {}, 26);
  // Width at 20, height at 22 and the face flags at 25, the last of the 26 bytes. The 7 passed to
  // MakeKytImage goes into the file names.
  Put16(&block, 20, 30);
  Put16(&block, 22, 12);
  block.data[25] = 0x1;  // the up face transparent
  KytImages images;
  kyt::MakeKytImage(block, 7, options, &images);
  EXPECT_EQ(images.up, options.projectFolder + "Images\\KYT mouse button up 7 transparent.gif");
  EXPECT_EQ(images.over, options.projectFolder + "Images\\KYT mouse button over 7.gif");
  EXPECT_EQ(images.down, options.projectFolder + "Images\\KYT mouse button down 7.gif");

  // Up: all white, and white being its top-left colour, all transparent.
  Gif up;
  Decode(images.up, &up);
  ASSERT_TRUE(up.ok);
  EXPECT_EQ(up.info.width, 30);
  EXPECT_EQ(up.info.height, 12);
  // Indexes are compared and not colours, because transparency belongs to a palette index.
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(up.IndexAt(x, y), up.info.transparentIndex) << x << "," << y;

  // Asked for at run time because the shadow colour depends on the system's settings. The expected
  // value and the drawn one then agree on any desktop.
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  Gif over;
  Decode(images.over, &over);
  ASSERT_TRUE(over.ok);
  EXPECT_EQ(over.info.transparentIndex, -1);
  // The raised face has a one-pixel edge: white along the top and left, shadow along the bottom
  // (row 11 of 12) and right (column 29 of 30). The corner (0, 0), where the edges meet, keeps the
  // grey of the face.
  EXPECT_EQ(over.At(0, 0), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(over.At(5, 0), RGB(255, 255, 255));
  EXPECT_EQ(over.At(0, 5), RGB(255, 255, 255));
  EXPECT_EQ(over.At(5, 11), shadow);
  EXPECT_EQ(over.At(29, 5), shadow);
  EXPECT_EQ(over.At(5, 5), RGB(0xC0, 0xC0, 0xC0));
  Gif down;
  Decode(images.down, &down);
  ASSERT_TRUE(down.ok);
  // The pressed face swaps the edges, with shadow now at the top and left. The corners checked
  // stay grey.
  EXPECT_EQ(down.At(0, 0), RGB(0xC0, 0xC0, 0xC0));
  EXPECT_EQ(down.At(5, 0), shadow);
  EXPECT_EQ(down.At(0, 5), shadow);
  EXPECT_EQ(down.At(29, 11), RGB(0xC0, 0xC0, 0xC0));
}

// A file of an image's name that the import did not make is someone's
// else: it stays as it is and the import draws its own beside it; an image
// this import made already is used again.
TEST_F(KytPictures, AnImageAlreadyThereIsNeverTakenForTheImports) {
  CreateDirectoryA(folder.file("Images").c_str(), nullptr);
  const std::string existing = folder.file("Images\\KYT mouse button over 3.gif");
  // The content is not a GIF, so any overwriting would show in the bytes read back below.
  ASSERT_TRUE(tsltest::WriteFileBytes(existing, "kept"));
  KytObjectBlock block = Block(kyt::kClassExtension, 14, {}, 26);
  Put16(&block, 20, 10);
  Put16(&block, 22, 10);
  KytImages images;
  kyt::MakeKytImage(block, 3, options, &images);
  // The number goes before the extension. Only the over face had its name taken, yet all the faces
  // come from the one call.
  EXPECT_EQ(images.over, folder.file("Images\\KYT mouse button over 3 (2).gif"));
  EXPECT_EQ(tsltest::ReadFileBytes(existing), "kept");
  EXPECT_TRUE(tsltest::FileExists(images.over));
  EXPECT_TRUE(tsltest::FileExists(images.up));
  // The same block and number give the same paths a second time, not a "(3)", so repeated use of
  // one button does not pile up copies.
  KytImages again;
  kyt::MakeKytImage(block, 3, options, &again);
  EXPECT_EQ(again.over, images.over);
  EXPECT_EQ(again.up, images.up);
}

TEST_F(KytPictures, SizesFromDamagedFilesDrawNothing) {
  struct Case {
    uint32_t cls;
    uint16_t kind;
    int width, height;
  };
  // Each case has one bad side and one good side of 10. The values 30000 and 32000 fit a signed
  // 16-bit field, so they must be turned down for being too large, while -5 and 0 fail at the
  // other end.
  for (const Case& c : {Case{kyt::kClassExtension, 14, -5, 10}, Case{kyt::kClassExtension, 14, 30000, 10},
                        Case{kyt::kClassEmbed, 3, 0, 10}, Case{kyt::kClassEmbed, 12, 10, 32000}}) {
    KytObjectBlock block = Block(c.cls, c.kind, {}, 26);
    Put16(&block, 20, c.width);
    Put16(&block, 22, c.height);
    Put16(&block, 8, 1);
    KytImages images;
    kyt::MakeKytImage(block, 1, options, &images);
    EXPECT_TRUE(images.up.empty()) << c.kind << " " << c.width << "x" << c.height;
    EXPECT_TRUE(images.over.empty());
  }
  // A block shorter than its fields reads zeros there: nothing to draw.
  KytObjectBlock shortBlock = Block(kyt::kClassEmbed, 3, {}, 2);
  KytImages images;
  kyt::MakeKytImage(shortBlock, 1, options, &images);
  EXPECT_TRUE(images.up.empty());
}

TEST_F(KytPictures, ABulletIsItsCharacterCentredOnItsBackground) {
  KytObjectBlock block = Block(kyt::kClassEmbed, 12, {Font("Arial")}, 26);
  // Block marked the value as a file; 10 makes it the font.
  block.values[0].type = 10;
  Put16(&block, 8, 0x2 | 0x8);
  // The colour at 10 is the one expected at the corner further down, so it is the background. The
  // character itself is the single byte at 24.
  Put32(&block, 10, RGB(255, 255, 0));
  Put32(&block, 14, RGB(0, 0, 128));
  Put16(&block, 18, 16);
  Put16(&block, 20, 21);
  Put16(&block, 22, 21);
  block.data[24] = 'o';
  KytImages images;
  kyt::MakeKytImage(block, 12, options, &images);
  EXPECT_EQ(images.up, options.projectFolder + "Images\\KYT bullet 12 transparent.gif");
  Gif gif;
  Decode(images.up, &gif);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.info.width, 21);
  EXPECT_EQ(gif.At(0, 0), RGB(255, 255, 0));
  // Finds the box around all pixels that differ from the background. The starting values lie
  // outside the 21 x 21 image, so the first ink pixel replaces them. With no ink at all, right
  // stays at -1, below left at 99, and the assertion after the loop stops the test.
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
  // Columns run from 0 to 20, so centred ink has left + right = 20, for instance 7 and 13. Ink of
  // an even width cannot sit exactly in the middle: 7 to 14 gives 21, hence the tolerance of 1.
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
  // An empty path means that no image is expected. The failing cases differ in where they stop: a
  // path with nothing at it, a record flagged 0x8000 although its file exists, a null record, and
  // a block of a class that has no picture. The first two cases read the same bitmap, but their
  // output names differ, so they do not clash.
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
    kyt::MakeKytImage(block, 5, options, &images);
    EXPECT_EQ(images.up, c.up.empty() ? "" : options.projectFolder + c.up) << c.what;
    EXPECT_EQ(images.multimedia, c.multimedia) << c.what;
    if (!c.up.empty()) {
      EXPECT_TRUE(tsltest::FileExists(images.up)) << c.what;
    }
  }
  // Reads the result of the first case. Its top-left pixel is blue under Stripes, and that pixel's
  // index is the one made transparent.
  Gif gif;
  Decode(options.projectFolder + "Images\\photo transparent.gif", &gif);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.At(1, 0), RGB(255, 0, 0));
  EXPECT_EQ(gif.info.transparentIndex, gif.IndexAt(0, 0));
}

TEST_F(KytPictures, AnAnimationStripBecomesItsFrames) {
  const std::string strip = WriteBmp("strip.bmp", 20, 60, Stripes);
  KytObjectBlock block = Block(kyt::kClassEmbed, 14, {File(strip, 0)}, 20);
  // The strip is 20 x 60, so three rows in one column give frames of 20 x 20, the size checked
  // below.
  Put16(&block, 8, 3);   // rows
  Put16(&block, 10, 1);  // columns
  Put16(&block, 12, 3);  // frames
  Put32(&block, 14, 200);
  KytImages images;
  kyt::MakeKytImage(block, 2, options, &images);
  ASSERT_EQ(images.up, options.projectFolder + "Images\\strip.gif");
  Gif gif;
  Decode(images.up, &gif);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.info.frameCount, 3);
  EXPECT_EQ(gif.info.width, 20);
  EXPECT_EQ(gif.info.height, 20);
  // A frame layout the strip cannot hold gives no image.
  KytObjectBlock bad = block;
  // No rows leaves no room for three frames. The earlier GIF is deleted so that it cannot stand in
  // for a result, and since `images` is used again, the empty path also shows that a failed call
  // clears the last answer.
  Put16(&bad, 8, 0);
  DeleteFileA(images.up.c_str());
  kyt::MakeKytImage(bad, 2, options, &images);
  EXPECT_TRUE(images.up.empty());
}

TEST_F(KytPictures, HypergraphicsPicturesGetAMapOnlyForLinkHotspots) {
  // The picture has two colours in alternate columns, so pixel (1, 0) takes the second one. It is
  // the same read as RGB or BGR, and the check on it does not depend on byte order.
  shgfix::Picture p = shgfix::EightBit(24, 10, {0x000000, 0xFF00FF}, [](int x, int) { return x % 2; });
  p.packed = true;
  // A hotspot gives its kind, left, top, width, height, name and context. Both contexts look like
  // links, so the kind, 0x1 against 0x9, is what must keep the second out of the map.
  p.hotspots = {{0x1, 2, 3, 8, 4, "go", "LNK0000002A"}, {0x9, 12, 3, 8, 4, "macro", "LNK0000002B"}};
  const std::vector<uint8_t> linked = shgfix::Make(p);
  tsltest::WriteFileBytes(folder.file("linked.shg"), std::string(linked.begin(), linked.end()));
  // The same picture with only a topic jump. It has a hotspot but no link, which is the case where
  // no page may be written.
  p.hotspots = {{0x0, 2, 3, 8, 4, "jump", "topic_one"}};
  const std::vector<uint8_t> plain = shgfix::Make(p);
  tsltest::WriteFileBytes(folder.file("plain.shg"), std::string(plain.begin(), plain.end()));
  tsltest::WriteFileBytes(folder.file("broken.shg"), "not a picture");
  // An empty string means that the hotspot gets no area. The check comes first because substr(3)
  // throws on a context shorter than three characters.
  options.areaHref = [](const kyt::ShgHotspot& spot) {
    return spot.NamesKytLink() ? "LNK" + spot.context.substr(3) : std::string();
  };
  KytImages images;
  kyt::MakeKytImage(Block(kyt::kClassEmbed, 10, {File(folder.file("linked.shg"), 35)}, 10), 1, options, &images);
  ASSERT_EQ(images.up, options.projectFolder + "Images\\linked.gif");
  Gif gif;
  Decode(images.up, &gif);
  ASSERT_TRUE(gif.ok);
  EXPECT_EQ(gif.info.width, 24);
  EXPECT_EQ(gif.At(1, 0), RGB(255, 0, 255));
  const std::string map = tsltest::ReadFileBytes(options.projectFolder + "Images\\linked.htm");
  // The map wants corners, not sizes: left 2, top 3, right 2 + 8 = 10, bottom 3 + 4 = 7.
  EXPECT_NE(map.find("coords=\"2,3,10,7\""), std::string::npos) << map;
  EXPECT_NE(map.find("href=\"LNK0000002A\""), std::string::npos) << map;
  EXPECT_EQ(map.find("LNK0000002B"), std::string::npos) << map;

  kyt::MakeKytImage(Block(kyt::kClassEmbed, 10, {File(folder.file("plain.shg"), 35)}, 10), 2, options, &images);
  EXPECT_EQ(images.up, options.projectFolder + "Images\\plain.gif");
  EXPECT_TRUE(tsltest::FileExists(images.up));
  EXPECT_FALSE(tsltest::FileExists(options.projectFolder + "Images\\plain.htm"));

  kyt::MakeKytImage(Block(kyt::kClassEmbed, 10, {File(folder.file("broken.shg"), 35)}, 10), 3, options, &images);
  EXPECT_TRUE(images.up.empty());
  // A failed conversion must leave no partial picture behind either.
  EXPECT_FALSE(tsltest::FileExists(options.projectFolder + "Images\\broken.gif"));
}

// An author's page of a hypergraphics picture's name, beside where the
// picture goes, stays byte for byte: the picture and its page take a name
// neither file had, and a page met where one is to be written is never
// written over (the picture is then not made either).
TEST_F(KytPictures, AnAuthorsPageOfAHypergraphicsPicturesNameStays) {
  shgfix::Picture p = shgfix::EightBit(16, 8, {0x000000, 0xFFFFFF}, [](int x, int) { return x % 2; });
  p.hotspots = {{0x1, 1, 1, 6, 4, "go", "LNK0000002A"}};
  const std::vector<uint8_t> shg = shgfix::Make(p);
  ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("linked.shg"), std::string(shg.begin(), shg.end())));
  // No check for links is needed here, as the one hotspot in this picture has a context long
  // enough for substr(3).
  options.areaHref = [](const kyt::ShgHotspot& spot) { return "LNK" + spot.context.substr(3); };
  ASSERT_TRUE(CreateDirectoryA(folder.file("Images").c_str(), nullptr));
  const std::string authors = folder.file("Images\\linked.htm");
  ASSERT_TRUE(tsltest::WriteFileBytes(authors, "<html>the author's own page</html>"));

  KytImages images;
  kyt::MakeKytImage(Block(kyt::kClassEmbed, 10, {File(folder.file("linked.shg"), 35)}, 10), 1, options, &images);
  EXPECT_EQ(tsltest::ReadFileBytes(authors), "<html>the author's own page</html>");
  // The name linked.gif itself was free. The picture moves on to "(2)" with its page because the
  // two must share a base name, and the page has to point at the renamed picture.
  ASSERT_EQ(images.up, folder.file("Images\\linked (2).gif"));
  const std::string page = tsltest::ReadFileBytes(folder.file("Images\\linked (2).htm"));
  EXPECT_NE(page.find("href=\"LNK0000002A\""), std::string::npos) << page;
  EXPECT_NE(page.find("linked (2).gif"), std::string::npos) << page;
  // Both are the import's to take back; the author's page is not.
  const std::vector<std::string>& written = options.written->files;
  EXPECT_NE(std::find(written.begin(), written.end(), images.up), written.end());
  EXPECT_NE(std::find(written.begin(), written.end(), folder.file("Images\\linked (2).htm")), written.end());
  EXPECT_EQ(std::find(written.begin(), written.end(), authors), written.end());

  // Called directly, the converter is given its exact output path and cannot choose another name.
  // It must therefore give up, returning 0, when the page beside that path exists.
  const std::string gif = folder.file("Images\\direct.gif"), held = folder.file("Images\\direct.htm");
  ASSERT_TRUE(tsltest::WriteFileBytes(held, "the author's other page"));
  std::string fault;
  EXPECT_EQ(kyt::ConvertShgPicture(folder.file("linked.shg").c_str(), gif.c_str(), options.areaHref, &fault), 0);
  EXPECT_EQ(tsltest::ReadFileBytes(held), "the author's other page");
  // The caller hears which page could not be written, and why.
  EXPECT_NE(fault.find("\"" + held + "\": a file of that name is there"), std::string::npos) << fault;
  EXPECT_FALSE(tsltest::FileExists(gif));
}

// Grows the block when needed to hold the text and a closing zero: "Go on" at 34 makes a 34-byte
// block 40 bytes long. In a block already long enough, the closing zero is whatever byte was
// there, so the space must still be zeroed.
void PutText(KytObjectBlock* block, size_t at, const std::string& text) {
  if (block->data.size() < at + text.size() + 1) block->data.resize(at + text.size() + 1, 0);
  std::copy(text.begin(), text.end(), block->data.begin() + static_cast<long>(at));
}

TEST_F(KytPictures, PushButtonsHaveAnUpAndADownFace) {
  const std::string bmp = WriteBmp("arrow.bmp", 10, 6, [](int, int) { return RGB(0, 128, 0); });
  KytObjectBlock block = Block(kyt::kClassExtension, 11, {Font("Arial"), File(bmp, 34)}, 34);
  // Only the font is retagged; the second value is the bitmap file and keeps type 9.
  block.values[0].type = 10;
  Put16(&block, 14, 12);
  Put16(&block, 16, 1);
  Put32(&block, 18, RGB(0, 0, 0));
  Put32(&block, 22, RGB(255, 255, 255));
  Put16(&block, 26, 0x1000);
  Put16(&block, 28, 60);
  Put16(&block, 30, 40);
  Put16(&block, 32, 8);  // the bitmap at the bottom centre
  PutText(&block, 34, "Go on");
  KytImages images;
  kyt::MakeKytImage(block, 12, options, &images);
  EXPECT_EQ(images.up, options.projectFolder + "Images\\KYT button up 12.gif");
  EXPECT_EQ(images.down, options.projectFolder + "Images\\KYT button down 12.gif");
  EXPECT_TRUE(images.over.empty());
  // Kept to be looked at.
  CopyFileA(images.up.c_str(), tsltest::ArtifactPath("kyt_button_up.gif").c_str(), FALSE);
  CopyFileA(images.down.c_str(), tsltest::ArtifactPath("kyt_button_down.gif").c_str(), FALSE);
  Gif up;
  Decode(images.up, &up);
  ASSERT_TRUE(up.ok);
  // The face asked for is 60 x 40, and the frame adds 4 pixels on each side: 60 + 8 = 68 and 40 +
  // 8 = 48.
  EXPECT_EQ(up.info.width, 68);
  EXPECT_EQ(up.info.height, 48);
  // From the outside in, the frame is a black outline, then white at the top and left and grey at
  // the bottom and right. The corners lie outside the outline and are magenta.
  EXPECT_EQ(up.At(0, 0), RGB(255, 0, 255));
  EXPECT_EQ(up.At(67, 47), RGB(255, 0, 255));
  EXPECT_EQ(up.At(10, 0), RGB(0, 0, 0));
  EXPECT_EQ(up.At(10, 1), RGB(255, 255, 255));
  EXPECT_EQ(up.At(1, 10), RGB(255, 255, 255));
  EXPECT_EQ(up.At(10, 46), RGB(0x80, 0x80, 0x80));
  EXPECT_EQ(up.At(66, 10), RGB(0x80, 0x80, 0x80));
  // The bitmap sits at the bottom centre; the label's ink stays above it,
  // a pixel clear of it.
  EXPECT_EQ(up.At(34, 43), RGB(0, 128, 0));
  int lowestInk = -1;
  // The search stays inside the face because the outline is black like the label. The bitmap is
  // green and is not counted.
  for (int y = 4; y < 44; ++y)
    for (int x = 4; x < 64; ++x)
      if (up.At(x, y) == RGB(0, 0, 0)) lowestInk = std::max(lowestInk, y);
  EXPECT_GE(lowestInk, 4) << "no label";
  // 44 - 6 - 1 is 37, the row just above the bitmap. Ink may reach row 36 at the lowest, which
  // leaves row 37 clear.
  EXPECT_LT(lowestInk, 44 - 6 - 1);
  Gif down;
  Decode(images.down, &down);
  ASSERT_TRUE(down.ok);
  EXPECT_EQ(down.At(0, 0), RGB(255, 0, 255));
  EXPECT_EQ(down.At(10, 1), GetSysColor(COLOR_BTNSHADOW));
  // Row 44 is below the face of the up image, so green here can only come from the shifted bitmap.
  EXPECT_EQ(down.At(35, 44), RGB(0, 128, 0));  // the face one pixel right and down
}

TEST_F(KytPictures, ALabelledButtonIsABoldCentredPushButtonWithItsMacroList) {
  // Made by hand, since File and Font put their records on chains 9 and 10, and a macro list
  // belongs on 16.
  records.push_back(std::make_unique<KytRecord>());
  KytRecord* macros = records.back().get();
  macros->chain = 16;
  KytObjectBlock block = Block(kyt::kClassEmbed, 17, {macros}, 8);
  block.values[0].type = 16;
  PutText(&block, 8, "Index");
  KytImages images;
  kyt::MakeKytImage(block, 4, options, &images);
  EXPECT_EQ(images.up, options.projectFolder + "Images\\KYT button up 4.gif");
  // Compared by address: the result points at the very record the block named and does not own it.
  EXPECT_EQ(images.macroList, macros);
  Gif up;
  Decode(images.up, &up);
  ASSERT_TRUE(up.ok);
  bool ink = false;
  // The block gives no size, so the bounds come from the decoded image. Staying 4 pixels in keeps
  // the black outline from passing as label ink.
  for (int y = 4; y < up.info.height - 4; ++y)
    for (int x = 4; x < up.info.width - 4; ++x) ink = ink || up.At(x, y) == RGB(0, 0, 0);
  EXPECT_TRUE(ink);
}

TEST_F(KytPictures, AnAnimatedTextShowsOneMoreCharacterAFrame) {
  // Both directions must give the same frames in number and the same background. Each has its own
  // number, 8 or 9, so the second run cannot be handed the first one's file.
  for (bool reverse : {false, true}) {
    KytObjectBlock block = Block(kyt::kClassEmbed, 15, {Font("Arial")}, 22);
    block.values[0].type = 10;
    Put32(&block, 8, reverse ? 0x4 : 0);
    Put16(&block, 12, 14);
    Put32(&block, 14, RGB(255, 255, 255));
    Put32(&block, 18, 150);
    PutText(&block, 22, "Hello");
    KytImages images;
    kyt::MakeKytImage(block, reverse ? 9 : 8, options, &images);
    ASSERT_EQ(images.up, options.projectFolder + (reverse ? "Images\\KYT text 9.gif" : "Images\\KYT text 8.gif"));
    const std::string text = tsltest::ReadFileBytes(images.up);
    GifInfo info{};
    ASSERT_EQ(imgkit::GifReadInfo(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &info), kImageOk);
    // One frame for each of the five letters of "Hello".
    EXPECT_EQ(info.frameCount, 5);
    // Played once: the loop block's count is 1.
    EXPECT_NE(text.find(std::string("NETSCAPE2.0\x03\x01\x01\x00", 15)), std::string::npos);
    // White text on black: the first frame's background is black.
    Gif gif;
    Decode(images.up, &gif);
    ASSERT_TRUE(gif.ok);
    EXPECT_EQ(gif.At(0, 0), RGB(0, 0, 0));
  }
}

TEST_F(KytPictures, SymbolsAreCutFromTheirBankWithMagentaTransparent) {
  options.programFolder = folder.path();
  CreateDirectoryA(folder.file("ZEP import symbols").c_str(), nullptr);
  // A bank of 4 x 4 cells of 8 x 8; cell 5 holds a 4 x 2 green bar.
  ImageDescriptor grid{};
  ASSERT_EQ(imgkit::AllocateImage(&grid, 32, 32, 24), kImageOk);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = imgkit::PixelAt(grid, x, y);
      // Cells count from 0 along the rows, so cell 5 is row 1, column 1, covering 8 to 15 both
      // ways. The bar at columns 10 to 13 and rows 11 to 12 lies wholly inside it.
      const bool bar = x >= 10 && x < 14 && y >= 11 && y < 13;
      p[0] = bar ? 0 : 255;
      p[1] = bar ? 200 : 0;
      p[2] = bar ? 0 : 255;
    }
  }
  std::vector<uint8_t> bytes;
  ASSERT_EQ(imgkit::BmpEncode(grid, &bytes), kImageOk);
  imgkit::FreeImage(&grid);
  tsltest::WriteFileBytes(folder.file("ZEP import symbols\\sym01A00.bmp"), std::string(bytes.begin(), bytes.end()));
  struct Case {
    int style;
    int width, height;
  };
  for (const Case& c : {Case{1, 8, 8}, Case{2, 13, 13}, Case{3, 4, 2}}) {
    KytObjectBlock block = Block(kyt::kClassExtension, 1, {}, 8);
    // The bank number is written as three hex digits, so 0x1A, cell 5 and style 1 give "01A51" in
    // the image's name. The bank's file name starts with the same digits, sym01A.
    Put16(&block, 2, 0x1A);
    Put16(&block, 4, 5);
    Put16(&block, 6, c.style);
    KytImages images;
    kyt::MakeKytImage(block, 1, options, &images);
    ASSERT_EQ(images.up, options.projectFolder + "Images\\KYT symbol 01A5" + std::to_string(c.style) + ".gif");
    Gif gif;
    Decode(images.up, &gif);
    ASSERT_TRUE(gif.ok) << c.style;
    EXPECT_EQ(gif.info.width, c.width) << c.style;
    EXPECT_EQ(gif.info.height, c.height) << c.style;
    EXPECT_EQ(gif.At(0, 0), RGB(255, 0, 255)) << c.style;
    EXPECT_EQ(gif.info.transparentIndex, gif.IndexAt(0, 0)) << c.style;
  }
  // The same symbol named by a file, and names too short to name one.
  tsltest::WriteFileBytes(folder.file("SYM01A53.sym"), "");
  tsltest::WriteFileBytes(folder.file("S1.sym"), "");
  KytImages images;
  kyt::MakeKytImage(Block(kyt::kClassEmbed, 10, {File(folder.file("SYM01A53.sym"), 34)}, 10), 1, options, &images);
  EXPECT_EQ(images.up, options.projectFolder + "Images\\KYT symbol 01A53.gif");
  kyt::MakeKytImage(Block(kyt::kClassEmbed, 10, {File(folder.file("S1.sym"), 34)}, 10), 1, options, &images);
  EXPECT_TRUE(images.up.empty());
  // A bank that is not installed gives no image.
  KytObjectBlock missing = Block(kyt::kClassExtension, 1, {}, 8);
  Put16(&missing, 2, 0x2B);
  kyt::MakeKytImage(missing, 1, options, &images);
  EXPECT_TRUE(images.up.empty());
}

// An icon file of one 32 x 32 image of 32 bits: a red square in its middle,
// clear around it.
std::string IconFile() {
  std::string ico;
  // Both helpers write the low byte first, as icon files need, and u32 builds on u16.
  auto u16 = [&](int v) { ico += static_cast<char>(v & 0xFF); ico += static_cast<char>((v >> 8) & 0xFF); };
  auto u32 = [&](uint32_t v) { u16(static_cast<int>(v & 0xFFFF)); u16(static_cast<int>(v >> 16)); };
  // Four bytes for each pixel make 4096. The mask has one bit for each pixel, 4 bytes a row, which
  // makes 128.
  const uint32_t pixels = 32 * 32 * 4, mask = 32 * 4;
  u16(0);
  u16(1);
  u16(1);
  ico += static_cast<char>(32);
  ico += static_cast<char>(32);
  ico += '\0';
  ico += '\0';
  u16(1);
  u16(32);
  // The size of the image data, 40 + 4096 + 128 = 4264, then where it starts: after 6 bytes of
  // file header and 16 of directory entry, at 22.
  u32(40 + pixels + mask);
  u32(22);
  u32(40);
  u32(32);
  // Twice the real height, because the bitmap header of an icon counts the colour rows and the
  // mask rows together.
  u32(64);
  u16(1);
  u16(32);
  u32(0);
  u32(pixels + mask);
  u32(0);
  u32(0);
  u32(0);
  u32(0);
  // Rows are stored bottom first. The square here is symmetrical, but another shape would come out
  // upside down if this loop ran upwards.
  for (int y = 31; y >= 0; --y)
    for (int x = 0; x < 32; ++x) {
      const bool red = x >= 8 && x < 24 && y >= 8 && y < 24;
      // The top byte is the opacity, so the square is solid red and the rest fully clear. The mask
      // after it is all zero and hides nothing, leaving the clearness to these bytes.
      u32(red ? 0xFFFF0000u : 0x00000000u);
    }
  ico.append(mask, '\0');
  return ico;
}

TEST_F(KytPictures, AnIconIsDrawnOnASquareOfItsColour) {
  tsltest::WriteFileBytes(folder.file("stop.ico"), IconFile());
  KytObjectBlock block = Block(kyt::kClassEmbed, 11, {File(folder.file("stop.ico"), 0)}, 14);
  Put32(&block, 10, RGB(0, 0, 255));
  KytImages images;
  kyt::MakeKytImage(block, 1, options, &images);
  ASSERT_EQ(images.up, options.projectFolder + "Images\\stop.gif");
  Gif gif;
  Decode(images.up, &gif);
  ASSERT_TRUE(gif.ok);
  // The icon is drawn at the system's icon size, which may not be 32. The red square runs from a
  // quarter to three quarters of the side, so the middle is red at any scale and the corner shows
  // the background.
  const int side = GetSystemMetrics(SM_CXICON);
  EXPECT_EQ(gif.info.width, side);
  EXPECT_EQ(gif.At(0, 0), RGB(0, 0, 255));
  EXPECT_EQ(gif.At(side / 2, side / 2), RGB(255, 0, 0));
  KytObjectBlock broken = Block(kyt::kClassEmbed, 2, {File(folder.file("missing.ico"), 0)}, 14);
  kyt::MakeKytImage(broken, 1, options, &images);
  EXPECT_TRUE(images.up.empty());
}

}  // namespace
