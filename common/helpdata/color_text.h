// Colour values shared by every colour-bearing record and control: a
// COLORREF (0x00BBGGRR), kNoColor for "not set", and the text form "#RRGGBB"
// used in window texts, records and CSS, where the empty text means no colour.
#pragma once

#include <windows.h>

#include "interfaces/records.h"

constexpr COLORREF kNoColor = 0x80000000;

// Room for "#RRGGBB" and its terminator.
constexpr int kColorTextSize = 8;

extern "C" {

// 0x00BBGGRR <-> 0x00RRGGBB; the top byte is cleared.
COLORREF TSL_API SwapRedBlue(COLORREF color);

}  // extern "C"

// Reads a colour text: empty (or null) gives kNoColor; otherwise hexadecimal
// digits (either case) from the second character on, up to the first other
// character, in red, green, blue order.
COLORREF ParseColorText(const char* text);

// Writes the text form of `color` into `out` (kColorTextSize bytes): empty
// for kNoColor, else "#" and six upper-case digits. Returns the length.
int FormatColorText(COLORREF color, char* out);

// The no-colour entry and the 16 standard colours in the order of the pure
// colour grid (rows of four, left to right).
constexpr int kStandardColorCount = 17;
extern const COLORREF StandardColors[kStandardColorCount];
extern const char* const StandardColorNames[kStandardColorCount];

extern "C" {

// A new 16-entry logical palette of the standard colours; the caller deletes it.
HPALETTE TSL_API CreateStandardPalette();

}  // extern "C"
