/*
 * Checks the conversion between texts such as "#123456" and COLORREF values, which hold red in the
 * lowest byte. A table is parsed and each result formatted again, so loosely written input must
 * come back in one upper-case form. The other tests cover the standard colours, the byte swap and
 * the palette.
 */
#include "common/helpdata/color_text.h"

#include <gtest/gtest.h>

#include <string>

#include "common/win/handles.h"

namespace {

// The written form differs from the input where that is loose. "#80 junk" stops at the blank, and
// 80 counts as the lowest digits, which are blue: 0x00800000, written "#000080".
struct TextCase {
  const char* text;
  COLORREF color;
  const char* formatted;  // the text form written back
};

// Every form a colour text takes: the standard colours, the empty text for
// no colour, lower-case digits, and texts with stray characters after the digits.
const TextCase kCases[] = {
    {"#FF0000", 0x000000FF, "#FF0000"},
    {"#00FF00", 0x0000FF00, "#00FF00"},
    {"#0000FF", 0x00FF0000, "#0000FF"},
    {"#000000", 0x00000000, "#000000"},
    {"#FFFFFF", 0x00FFFFFF, "#FFFFFF"},
    {"#123456", 0x00563412, "#123456"},
    {"", kNoColor, ""},
    {"#ff0000", 0x000000FF, "#FF0000"},
    {"#abcdef", 0x00EFCDAB, "#ABCDEF"},
    {"#AbCdEf", 0x00EFCDAB, "#ABCDEF"},
    {"#00FF00;", 0x0000FF00, "#00FF00"},
    {"#80 junk", 0x00800000, "#000080"},
    {"#", 0x00000000, "#000000"},
    {"#GG0000", 0x00000000, "#000000"},
};

TEST(ColorText, ParsesAndFormatsEveryForm) {
  for (const TextCase& c : kCases) {
    SCOPED_TRACE(c.text);
    COLORREF color = ParseColorText(c.text);
    EXPECT_EQ(color, c.color);
    char out[kColorTextSize];
    int length = FormatColorText(color, out);
    EXPECT_STREQ(out, c.formatted);
    EXPECT_EQ(length, static_cast<int>(std::string(c.formatted).size()));
  }
}

TEST(ColorText, NullTextIsNoColor) { EXPECT_EQ(ParseColorText(nullptr), kNoColor); }

TEST(ColorText, StandardColorsRoundTrip) {
  EXPECT_STREQ(StandardColorNames[0], "<<default>>");
  EXPECT_EQ(StandardColors[0], kNoColor);
  // Starts at 0, so kNoColor makes the trip too, by way of the empty text.
  for (int i = 0; i < kStandardColorCount; ++i) {
    SCOPED_TRACE(StandardColorNames[i]);
    char text[kColorTextSize];
    FormatColorText(StandardColors[i], text);
    EXPECT_EQ(ParseColorText(text), StandardColors[i]);
  }
  char text[kColorTextSize];
  FormatColorText(StandardColors[7], text);
  EXPECT_STREQ(text, "#FF0000");
  EXPECT_STREQ(StandardColorNames[7], "light red");
  FormatColorText(StandardColors[11], text);
  EXPECT_STREQ(text, "#808000");
}

TEST(ColorText, SwapRedBlueExchangesOuterBytesAndClearsTop) {
  EXPECT_EQ(SwapRedBlue(0x00123456), 0x00563412u);
  // The low byte 0xFF moves up to blue and the top byte is dropped, so swapping twice restores
  // only values whose top byte is 0.
  EXPECT_EQ(SwapRedBlue(0xFF0000FF), 0x00FF0000u);
  EXPECT_EQ(SwapRedBlue(SwapRedBlue(0x00ABCDEF)), 0x00ABCDEFu);
}

TEST(ColorText, StandardPaletteHoldsSixteenColoursInOrder) {
  const tsl::GdiObject<HPALETTE> palette(CreateStandardPalette());
  ASSERT_TRUE(palette);
  PALETTEENTRY entries[16] = {};
  ASSERT_EQ(GetPaletteEntries(palette.get(), 0, 16, entries), 16u);
  EXPECT_EQ(RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue), 0x00000080u);
  // Palette positions differ from those in StandardColors: full red is entry 9 here and 7 there.
  EXPECT_EQ(RGB(entries[9].peRed, entries[9].peGreen, entries[9].peBlue), 0x000000FFu);
  EXPECT_EQ(RGB(entries[15].peRed, entries[15].peGreen, entries[15].peBlue), 0x00FFFFFFu);
}

}  // namespace
