// Reading hypergraphics pictures: pixels of every depth, raw and packed,
// the header's short and long numbers, hotspots and which of them name
// links, and damaged or hostile files refused without reading past them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/kyt/kyt_shg.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/kyt_shg_fixture.h"

namespace {

using kyt::ShgError;
using kyt::ShgPicture;

// Checks the hypergraphics reader against files that shgfix::Make builds in memory. AtDepth draws
// one pattern, given by Index, at a chosen depth; the tests then compare what ReadShgPicture
// returns with Index and kFour again. Up to 8 bits kFour serves as the colour table, except at 1
// bit, and above that its colours are written straight into the pixels. The refusal test starts
// from valid pictures and spoils a part of each.
const std::vector<uint32_t> kFour = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};

// Columns share a value in pairs and each row shifts the pattern by one, so a row or column read
// out of place shows up. At x 5, y 2 it gives (2 + 2) % 4 = 0.
int Index(int x, int y) { return (x / 2 + y) % 4; }

// The same picture at a depth, with its rows laid out for that depth.
shgfix::Picture AtDepth(int bits, int width, int height) {
  shgfix::Picture p;
  p.bits = bits;
  p.width = width;
  p.height = height;
  if (bits <= 8) p.palette = bits == 1 ? std::vector<uint32_t>{0x000000, 0xFFFFFF} : kFour;
  // Rows fill whole groups of 32 bits: 13 pixels take 4 bytes at 1 bit, 8 at 4 bits, 16 at 8 bits,
  // 40 at 24 bits and 52 at 32 bits.
  const int stride = ((bits * width + 31) / 32) * 4;
  p.rows.assign(static_cast<size_t>(stride) * height, 0);
  for (int y = 0; y < height; ++y) {
    // The file keeps the bottom row first, so y 0 goes to the last row of the buffer.
    uint8_t* row = p.rows.data() + static_cast<size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const int v = bits == 1 ? Index(x, y) & 1 : Index(x, y);
      // The leftmost pixel sits in the highest bit: x 9 is bit 6 of the second byte. At 4 bits an
      // even x takes the high half of its byte. The or needs the zeros that assign put there.
      if (bits == 1) row[x / 8] |= static_cast<uint8_t>(v << (7 - x % 8));
      else if (bits == 4) row[x / 2] |= static_cast<uint8_t>(x % 2 ? v : v << 4);
      else if (bits == 8) row[x] = static_cast<uint8_t>(v);
      else {
        const uint32_t c = kFour[v];
        // Blue comes first, then green and red. At 32 bits the fourth byte stays zero.
        uint8_t* p3 = row + x * (bits / 8);
        p3[0] = c & 0xFF;
        p3[1] = (c >> 8) & 0xFF;
        p3[2] = (c >> 16) & 0xFF;
      }
    }
  }
  return p;
}

TEST(KytShg, PicturesOfEveryDepthReadTheSameRawOrPacked) {
  for (int bits : {1, 4, 8, 24, 32}) {
    for (bool packed : {false, true}) {
      for (bool shortNumbers : {false, true}) {
        // A width of 13 ends inside a byte at 1 and 4 bits and leaves padding at the row's end. At
        // 8 bits the three padding zeros also give the packer a run long enough for a repeat.
        shgfix::Picture p = AtDepth(bits, 13, 5);
        p.packed = packed;
        p.shortNumbers = shortNumbers;
        const std::vector<uint8_t> file = shgfix::Make(p);
        ShgPicture picture;
        ASSERT_EQ(kyt::ReadShgPicture(file.data(), file.size(), &picture), ShgError::kNone)
            << bits << " " << packed << " " << shortNumbers;
        const ImageDescriptor& image = picture.image;
        ASSERT_EQ(image.header.width, 13);
        ASSERT_EQ(image.header.height, 5);
        EXPECT_EQ(image.header.xPelsPerMeter, 96);
        for (int y = 0; y < 5; ++y) {
          for (int x = 0; x < 13; ++x) {
            const uint8_t* px = imgkit::PixelAt(image, x, y);
            // Whatever the depth in the file, an indexed pixel is expected back as one whole byte
            // holding its index.
            if (bits == 1) {
              EXPECT_EQ(*px, Index(x, y) & 1) << x << "," << y;
            } else if (bits <= 8) {
              EXPECT_EQ(*px, Index(x, y)) << bits << " " << x << "," << y;
            } else {
              const uint32_t c = kFour[Index(x, y)];
              EXPECT_EQ(px[2], (c >> 16) & 0xFF) << bits << " " << x << "," << y;
              EXPECT_EQ(px[1], (c >> 8) & 0xFF);
              EXPECT_EQ(px[0], c & 0xFF);
            }
          }
        }
        if (bits == 8) {
          EXPECT_EQ(image.colors, 4);
          EXPECT_EQ(image.palette[1].red, 0xFF);
          EXPECT_EQ(image.palette[3].blue, 0xFF);
        }
        imgkit::FreeImage(&picture.image);
      }
    }
  }
}

TEST(KytShg, HotspotsKeepTheirPlaceAndOnlyLinkHotspotsNameALink) {
  struct Case {
    uint8_t type;
    const char* context;
    bool link;
  };
  // A link needs a fitting type and a context of LNK with exactly eight hex digits in either case.
  // Type 9 shares its lowest bit with 1 and 3 and still must not count, so testing that bit alone
  // would not do.
  const Case cases[] = {
      {0x1, "LNK0000002A", true},
      {0x3, "LNK0000002a", true},
      {0x9, "LNK0000002A", false},
      {0x0, "LNK0000002A", false},
      {0x1, "LNK2A", false},
      {0x1, "LNK0000002A0", false},
      {0x1, "KYT0000002A", false},
      {0x1, "LNK0000X02A", false},
  };
  shgfix::Picture p = AtDepth(8, 40, 20);
  for (const Case& c : cases) p.hotspots.push_back({c.type, 3, 4, 10, 6, "spot", c.context});
  // The macro bytes lie between the entries and the strings, so the names come out right only if
  // the reader skips them by their stored length.
  p.macros = {1, 2, 3, 4, 5};
  const std::vector<uint8_t> file = shgfix::Make(p);
  ShgPicture picture;
  ASSERT_EQ(kyt::ReadShgPicture(file.data(), file.size(), &picture), ShgError::kNone);
  ASSERT_EQ(picture.hotspots.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const kyt::ShgHotspot& spot = picture.hotspots[i];
    EXPECT_EQ(spot.context, cases[i].context);
    EXPECT_EQ(spot.name, "spot");
    EXPECT_EQ(spot.x, 3);
    EXPECT_EQ(spot.y, 4);
    EXPECT_EQ(spot.width, 10);
    EXPECT_EQ(spot.height, 6);
    EXPECT_EQ(spot.NamesKytLink(), cases[i].link) << cases[i].context << " " << int(cases[i].type);
  }
  EXPECT_EQ(picture.hotspots[0].LinkId(), 0x2Au);
  imgkit::FreeImage(&picture.image);
}

// Overwrites four bytes in place, low byte first; at + 3 must lie within the file.
void Put32(std::vector<uint8_t>* file, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*file)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(KytShg, DamagedAndHostileFilesAreRefused) {
  shgfix::Picture plain = AtDepth(8, 16, 8);
  plain.hotspots.push_back({0x1, 0, 0, 4, 4, "a", "LNK00000001"});
  const std::vector<uint8_t> whole = shgfix::Make(plain);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    ShgError error;
  };
  std::vector<Case> cases;
  // Each change is made to a fresh copy of the valid file, so one case's damage does not carry
  // into the next.
  auto changed = [&](const char* what, auto change, ShgError error) {
    std::vector<uint8_t> file = whole;
    change(&file);
    cases.push_back({what, file, error});
  };
  changed(
      "not a hypergraphics file", [](std::vector<uint8_t>* f) { (*f)[0] = 0x6D; }, ShgError::kNotShg);
  // Byte 8 is the first after the file head, where Make puts the picture's type.
  changed(
      "a picture of type 7", [](std::vector<uint8_t>* f) { (*f)[8] = 7; }, ShgError::kPictureType);
  // Bytes 4 to 7 hold the picture's offset, 8 in a valid file.
  changed(
      "the picture beyond the file", [](std::vector<uint8_t>* f) { Put32(f, 4, 0xFFFFFFF0u); }, ShgError::kTruncated);
  // Only the stated size grows; the pixels remain 128 bytes. Here the size itself must be refused,
  // while the width of 4000 below, needing 32000 bytes, must fail for lack of data.
  shgfix::Picture huge = AtDepth(8, 16, 8);
  huge.width = 65535;
  huge.height = 65535;
  cases.push_back({"a huge picture with few pixels", shgfix::Make(huge), ShgError::kBadSize});
  shgfix::Picture wide = AtDepth(8, 16, 8);
  wide.width = 4000;
  cases.push_back({"more pixels than the data holds", shgfix::Make(wide), ShgError::kTruncated});
  // An 8-bit index can reach no more than 256 colours.
  shgfix::Picture manyColours = AtDepth(8, 16, 8);
  manyColours.palette.assign(300, 0);
  cases.push_back({"a colour table of 300 entries", shgfix::Make(manyColours), ShgError::kBadSize});
  shgfix::Picture depth = AtDepth(8, 16, 8);
  depth.bits = 16;
  cases.push_back({"a depth of 16 bits", shgfix::Make(depth), ShgError::kBadSize});
  shgfix::Picture packed = AtDepth(8, 16, 8);
  packed.packed = true;
  // The rows are halved before packing, so the packed data is well formed but unpacks to 64 of the
  // 128 bytes needed.
  packed.rows.resize(packed.rows.size() / 2);  // the packed pixels end early
  packed.height = 8;
  cases.push_back({"packed pixels that end early", shgfix::Make(packed), ShgError::kTruncated});
  // A hotspot count far beyond the list.
  std::vector<uint8_t> spots = whole;
  const size_t listAt = whole.size() - (7 + 15 + 2 + 1 + 12);
  spots[listAt + 1] = 0xFF;
  spots[listAt + 2] = 0xFF;
  cases.push_back({"a hotspot count beyond the list", spots, ShgError::kTruncated});
  std::vector<uint8_t> macros = whole;
  Put32(&macros, listAt + 3, 0x7FFFFFFFu);
  cases.push_back({"macro data beyond the list", macros, ShgError::kTruncated});
  for (const Case& c : cases) {
    ShgPicture picture;
    EXPECT_EQ(kyt::ReadShgPicture(c.file.data(), c.file.size(), &picture), c.error) << c.what;
    // A refused file must leave no pixel buffer, which is why this loop frees nothing.
    EXPECT_EQ(picture.image.buffer, nullptr) << c.what;
  }
  // Cut short anywhere: refused, never read past the end.
  for (size_t length = 0; length < whole.size(); ++length) {
    // Each cut is a vector of exactly that length, so a read too far leaves the buffer instead of
    // finding the bytes cut off. The longest cut lacks only the zero after the last context.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + length);
    ShgPicture picture;
    EXPECT_NE(kyt::ReadShgPicture(cut.data(), cut.size(), &picture), ShgError::kNone) << length;
  }
}

}  // namespace
