/*
 * Converts colours between COLORREF and "#RRGGBB" text and supplies the standard colours as a
 * list, as names and as a palette. Reading and writing text both go through SwapRedBlue, since the
 * text has red first while a COLORREF has red in its low byte.
 */
#include "common/helpdata/color_text.h"

#include <cstdio>

COLORREF TSL_API SwapRedBlue(COLORREF color) {
  return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // Lower-case digits are what most editors and style sheets write; reading
  // them as the end of the number would turn "#ff0000" into black.
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

COLORREF ParseColorText(const char* text) {
  if (!text || !*text) return kNoColor;
  uint32_t rgb = 0;
  // The first character is skipped whatever it is, so "FF0000" without "#" loses a digit. A lone
  // "#" gives 0, which is black and not kNoColor.
  for (const char* p = text + 1; *p; ++p) {
    int digit = HexDigitValue(*p);
    if (digit < 0) break;
    rgb = (rgb << 4) | static_cast<uint32_t>(digit);
  }
  // "#FF8000" is gathered as 0xFF8000 and returned as 0x000080FF.
  return SwapRedBlue(rgb);
}

int FormatColorText(COLORREF color, char* out) {
  if (color == kNoColor) {
    out[0] = '\0';
    return 0;
  }
  // The swap clears the top byte, so there are at most six digits and the text with its terminator
  // fits the 8 bytes exactly.
  return std::snprintf(out, kColorTextSize, "#%06lX",
                       static_cast<unsigned long>(SwapRedBlue(color)));
}

// Entries pair by index with StandardColorNames, so a change of order must be made in both.
const COLORREF StandardColors[kStandardColorCount] = {
    kNoColor,
    0x00FFFFFF,
    0x00FFFF00,
    0x0000FFFF,
    0x00FF00FF,
    0x0000FF00,
    0x00FF0000,
    0x000000FF,
    0x00808080,
    0x00C0C0C0,
    0x00808000,
    0x00008080,
    0x00800080,
    0x00008000,
    0x00800000,
    0x00000080,
    0x00000000,
};

const char* const StandardColorNames[kStandardColorCount] = {
    "<<default>>",
    "white",
    "light cyan",
    "light yellow",
    "light magenta",
    "light green",
    "light blue",
    "light red",
    "dark grey",
    "light grey",
    "dark cyan",
    "dark yellow",
    "dark magenta",
    "dark green",
    "dark blue",
    "dark red",
    "black",
};

HPALETTE TSL_API CreateStandardPalette() {
  static const COLORREF kPaletteColors[16] = {
      0x00000000,
      0x00000080,
      0x00008000,
      0x00008080,
      0x00800000,
      0x00800080,
      0x00808000,
      0x00808080,
      0x00C0C0C0,
      0x000000FF,
      0x0000FF00,
      0x0000FFFF,
      0x00FF0000,
      0x00FF00FF,
      0x00FFFF00,
      0x00FFFFFF,
  };
  // Laid out like LOGPALETTE, whose own array declares one entry, with room for all 16.
  struct {
    WORD version;
    WORD count;
    PALETTEENTRY entries[16];
  } palette = {0x300, 16, {}};
  for (int i = 0; i < 16; ++i) {
    palette.entries[i].peRed = GetRValue(kPaletteColors[i]);
    palette.entries[i].peGreen = GetGValue(kPaletteColors[i]);
    palette.entries[i].peBlue = GetBValue(kPaletteColors[i]);
    palette.entries[i].peFlags = 0;
  }
  return CreatePalette(reinterpret_cast<const LOGPALETTE*>(&palette));
}
