// The search's letter bar shows each first letter of the index as a
// picture. Every letter, of any script, is drawn with a font that has it:
// no picture is blank, and no two letters look alike (a font without the
// glyph would draw the same empty box for every Chinese or Hangul letter).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/imaging/image_files.h"
#include "common/imaging/image_kit.h"
#include "common/tests/support/test_support.h"
#include "plugins/navigation/modtoc/deft_toc.h"

namespace {

// The picture's pixels as colours, and how many of them are ink: dark
// enough to be the text on the light button face (the edge's shadow is
// lighter).
std::vector<uint32_t> Pixels(const std::string& path, int* inked) {
  ImageDescriptor image{};
  EXPECT_EQ(LoadImageByExtension(path.c_str(), &image), 1) << path;
  std::vector<uint32_t> pixels;
  *inked = 0;
  if (!image.buffer) return pixels;
  for (int y = image.startY; y < image.endY; ++y) {
    for (int x = image.startX; x < image.endX; ++x) {
      uint32_t colour = 0;
      const uint8_t* row = image.buffer + static_cast<size_t>(y - image.startY) * image.rowBytes;
      if (image.header.bitCount == 8) {
        const ImagePaletteEntry& e = image.palette[row[x - image.startX]];
        colour = RGB(e.red, e.green, e.blue);
      } else {
        const uint8_t* p = row + static_cast<size_t>(x - image.startX) * 3;
        colour = RGB(p[2], p[1], p[0]);
      }
      pixels.push_back(colour);
      if (GetRValue(colour) + GetGValue(colour) + GetBValue(colour) < 3 * 96) ++*inked;
    }
  }
  ReleaseImage(&image);
  return pixels;
}

TEST(LetterPictures, EveryLetterIsDrawnWithAFontThatHasIt) {
  const struct {
    const char* name;
    const char* letter;
  } letters[] = {
      {"Latin", "A"},
      {"Cyrillic", "\xD0\x96"},
      {"Greek", "\xCE\xA9"},
      {"Chinese", "\xE4\xB8\xAD"},
      {"Chinese other", "\xE6\x96\x87"},
      {"Hangul", "\xED\x95\x9C"},
      {"Hangul other", "\xEA\xB0\x80"},
      {"Hiragana", "\xE3\x81\x82"},
  };
  tsltest::TempDir dir;
  std::vector<std::vector<uint32_t>> drawn;
  for (size_t i = 0; i < std::size(letters); ++i) {
    SCOPED_TRACE(letters[i].name);
    const std::string path = dir.file("letter" + std::to_string(i) + ".gif");
    modtoc::PictureSize size;
    ASSERT_TRUE(modtoc::DrawLetterPicture(path, letters[i].letter, &size));
    int inked = 0;
    drawn.push_back(Pixels(path, &inked));
    EXPECT_GT(inked, 3) << "the letter's picture is blank";
    for (size_t j = 0; j < i; ++j)
      EXPECT_NE(drawn[i], drawn[j]) << "drawn as " << letters[j].name << " is";
  }
}

}  // namespace
