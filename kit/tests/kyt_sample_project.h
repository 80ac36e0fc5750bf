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

namespace kytfix {

// The document's text as the Word stand-in keeps it ("{code}" for each
// field): its heading with the Kyt field of the sample's topic, a line with
// its link, its picture and button, and a link to no record.
inline std::string SampleDocumentText() {
  return "{MACROBUTTON KytField KYT00000010 Welcome}\r\n"
         "Read the {MACROBUTTON KytField LNK0000002A introduction} first.\r\n"
         "{MACROBUTTON KytField PIC00000031 }\r\n"
         "{MACROBUTTON KytField PIC00000032 }\r\n"
         "The {MACROBUTTON KytField LNK000000FF gone link} keeps its words.\r\n";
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
// button "Index".
inline void WriteSampleProject(Sample& sample, const std::string& folder) {
  KytFile& file = sample.file;
  const int gif = file.File("C:\\OLD\\HELP\\docs\\" + sample.logoName, 0);
  const int header = file.File("C:\\OLD\\HELP\\docs\\ids.h", 0);
  if (sample.paper) file.Link({gif, sample.paper});
  file.Head(9, {file.File("Documents", 32, 0, sample.doc), file.File("Pictures", 34, 0, gif),
                file.File("Headers", 43, 0, header)});
  Bytes label = Values({{16, 0}});
  label.Str("Index");
  const int fileBlockPicture =
      file.Picture(kEmbed, sample.logoKind, Values({{9, gif}}), 0x31, sample.link, 0, 0, sample.logoAlt, 4, 250);
  const int button = file.Picture(kEmbed, 8, label, 0x32, 0, 0, 0x200000);
  file.Head(2, {fileBlockPicture, button});
  std::vector<uint8_t> bytes = file.Make();
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\project.kyt", std::string(bytes.begin(), bytes.end())));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\docs\\intro.doc", SampleDocumentText()));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\docs\\ids.h", "#define IDH_WELCOME 5\r\n"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\docs\\" + sample.logoName, LogoGif()));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder + "\\docs\\paper.gif", PaperGif()));
}

}  // namespace kytfix
