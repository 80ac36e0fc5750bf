// Reading attributes back into record fields: the inverse of
// FormatXmlAttributes, driven by the same format (flags="#%X" id="%d"
// title="%s").
//
// The attribute values are a TagValues list: name, zero, value, zero, ...,
// ended by an empty name. Names compare exactly (case counts); a missing
// attribute reads as an empty value. Conversions, by the character after
// the token's leading "#" and "%":
//   X  hexadecimal (a "#" in front of the value is skipped), stored as a
//      32-bit integer through an int* or DWORD*
//   d  decimal, stored the same way
//   s  text; each character reference &#N; (N 1-255) becomes that byte
//   any other character: nothing is stored and no pointer is taken.
// Numbers are the value's leading digits (TextToNumber): upper-case
// hexadecimal letters only, no sign; an empty value gives 0.
//
// Values come from files, so a text must never run past its field:
// ParseXmlAttributesBounded takes each text's field size right behind its
// pointer. There is no form without sizes.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "interfaces/records.h"

extern "C" {

// Pointers in format order; every %s takes two arguments: the char*
// field and its size in bytes as a size_t (pass sizeof field). A longer
// text is cut to size - 1 bytes and zero-ended. Returns 1 when every text
// was stored whole, 0 when any was cut.
[[nodiscard]] int __cdecl ParseXmlAttributesBounded(const char* values, const char* format, ...);

// One attribute value as %s stores it: character references &#N; become
// their character in UTF-8, everything else is copied, cut to size - 1
// bytes at most and never inside a character.
// Returns 1 when the value was stored whole, 0 when it was cut.
[[nodiscard]] int TSL_API DecodeXmlText(const char* value, char* out, size_t size);

// Reads one token of an attribute format from *cursor into out (at most
// size - 1 bytes, zero-ended): leading blanks are skipped; a single or
// double quote starts a quoted part that ends at the same quote and is
// copied as it is (without its quotes); outside quotes a stop character
// ends the token after it and is returned, and a blank after text ends it at
// the next non-blank character (left for the next call) and a blank is
// returned; the end of the text returns 0 and leaves the cursor on it.
char TSL_API ReadAttributeToken(const char** cursor, char* out, size_t size, const char* stops);

}  // extern "C"

// The first number of an attribute list that was not one as written
// (level="0x10", size="-1", a colour in lower case): its name="value" and
// the number it was read as.
struct NumberMisread {
  std::string attribute;
  uint32_t readAs = 0;
  bool found = false;
};
// ParseXmlAttributesBounded that also tells of a number that was not one
// as written, so that the reader can say it was read as another number.
[[nodiscard]] int ParseXmlAttributesChecked(NumberMisread* misread, const char* values, const char* format, ...);
