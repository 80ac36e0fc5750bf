// The sample predecessor project on disk, as an author's old project lies
// in its folder: project.kyt, and in docs\ its document, a header file of
// context ids and a picture file; the project also holds a labelled
// button. For the tests that import it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/imaging/image_kit.h"
#include "common/tests/support/test_support.h"
#include "kit/tests/kyt_sample.h"
#include "kit/tests/kyt_shg_fixture.h"

namespace kytfix {

// The document's text as the Word stand-in keeps it ("{code}" for each
// field): its heading with the Kyt field of the sample's topic, a line with
// its link, its picture and button, and a link to no record; with
// `hotspots`, also the picture with hotspots.
inline std::string SampleDocumentText(bool hotspots = false) {
  return std::string(
             "{MACROBUTTON KytField KYT00000010 Welcome}\r\n"
             "Read the {MACROBUTTON KytField LNK0000002A introduction} first.\r\n"
             "{MACROBUTTON KytField PIC00000031 }\r\n"
             "{MACROBUTTON KytField PIC00000032 }\r\n") +
         (hotspots ? "{MACROBUTTON KytField PIC00000033 }\r\n" : "") +
         "The {MACROBUTTON KytField LNK000000FF gone link} keeps its words.\r\n";
}

// The address of the sample's link of id 0x2B, which a hotspot names.
constexpr char kSampleUrl[] = "https://example.com/support/contact.htm";

// The hotspots of docs\map.shg: one names the sample's link to its topic
// (id 0x2A), one the link to kSampleUrl (id 0x2B).
inline std::vector<shgfix::Hotspot> SampleHotspots() {
  return {{0x1, 4, 4, 16, 12, "Welcome", "LNK0000002A"}, {0x1, 26, 14, 18, 14, "Contact", "LNK0000002B"}};
}

// docs\map.shg: a 48 x 32 hypergraphics picture in two colours with the
// sample's hotspots.
inline std::vector<uint8_t> SampleShg() {
  shgfix::Picture p = shgfix::EightBit(48, 32, {0x204080, 0xFFFFFF}, [](int x, int y) { return (x / 8 + y / 8) % 2; });
  p.packed = true;
  p.hotspots = SampleHotspots();
  return shgfix::Make(p);
}

// A GIF of two colours whose pixels `pick` chooses (0 or 1).
inline std::string TwoColourGif(int width, int height, ImagePaletteEntry first, ImagePaletteEntry second,
                                int (*pick)(int x, int y)) {
  ImageDescriptor image{};
  std::vector<uint8_t> bytes;
  if (imgkit::AllocateImage(&image, width, height, 8) == kImageOk) {
    image.palette[0] = first;
    image.palette[1] = second;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) *imgkit::PixelAt(image, x, y) = static_cast<uint8_t>(pick(x, y));
    image.colors = 2;
    EXPECT_EQ(imgkit::GifEncodeImage(image, -1, &bytes), kImageOk);
    imgkit::FreeImage(&image);
  }
  return std::string(bytes.begin(), bytes.end());
}

// The old project's picture: a 40 x 24 chequered GIF, large enough to be
// clicked.
inline std::string LogoGif() {
  return TwoColourGif(40, 24, {0x40, 0x80, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0},
                      [](int x, int y) { return (x / 8 + y / 8) % 2; });
}

// The picture of the sample's page background: an 8 x 8 GIF with a
// diagonal line.
inline std::string PaperGif() {
  return TwoColourGif(8, 8, {0xF0, 0xF0, 0xD0, 0}, {0xC0, 0xC0, 0xA0, 0}, [](int x, int y) { return x == y ? 1 : 0; });
}

// Writes the sample of the version into folder: folder\project.kyt and
// folder\docs\ (which must exist). The picture record of id 0x31 shows
// docs\logo.gif (or the sample's logoName) and links like the sample's link; id 0x32 is a labelled
// button "Index". With the sample's hotspots, id 0x33 shows docs\map.shg,
// whose hotspots name the sample's link and a link (id 0x2B) to kSampleUrl.
inline void WriteSampleProject(Sample& sample, const std::string& folder) {
  KytFile& file = sample.file;
  const int gif = file.File("C:\\OLD\\HELP\\docs\\" + sample.logoName, 0);
  const int header = file.File("C:\\OLD\\HELP\\docs\\ids.h", 0);
  std::vector<int> pictureFiles = {gif};
  if (sample.paper) pictureFiles.push_back(sample.paper);
  const int shg = sample.hotspots ? file.File("C:\\OLD\\HELP\\docs\\map.shg", 0, 0, 0, 35) : 0;
  if (shg) pictureFiles.push_back(shg);
  file.Link(pictureFiles);
  file.Head(9, {file.File("Documents", 32, 0, sample.doc), file.File("Pictures", 34, 0, gif),
                file.File("Headers", 43, 0, header)});
  Bytes label = Values({{16, 0}});
  label.Str("Index");
  const int fileBlockPicture =
      file.Picture(kEmbed, sample.logoKind, Values({{9, gif}}), 0x31, sample.link, 0, 0, sample.logoAlt, 4, 250);
  const int button = file.Picture(kEmbed, 8, label, 0x32, 0, 0, 0x200000);
  std::vector<int> pictures = {fileBlockPicture, button};
  if (shg) {
    Bytes url = Values({});
    url.Str(kSampleUrl);
    file.Head(13, {sample.link, file.LinkRecord(83, url, 0x2B)});
    pictures.push_back(file.Picture(kEmbed, 1, Values({{9, shg}}), 0x33));
  }
  file.Head(2, pictures);
  std::vector<uint8_t> bytes = file.Make();
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\project.kyt", std::string(bytes.begin(), bytes.end())));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\docs\\intro.doc", SampleDocumentText(sample.hotspots)));
  if (shg) {
    const std::vector<uint8_t> map = SampleShg();
    ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\docs\\map.shg", std::string(map.begin(), map.end())));
  }
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\docs\\ids.h", "#define IDH_WELCOME 5\r\n"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\docs\\" + sample.logoName, LogoGif()));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\docs\\paper.gif", PaperGif()));
}

}  // namespace kytfix
