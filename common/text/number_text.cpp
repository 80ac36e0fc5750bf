// Numbers as text in any radix from 2 to 36.
#include "common/files/buffered_file.h"

namespace {
constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
}

// Writes at least width digits, padded with zeros on the left, and returns the length: 255 in
// radix 16 with width 4 gives "00FF" and 4. The caller's buffer must hold the longer of the digits
// and width, plus the terminator.
int TSL_API NumberToText(char* out, uint32_t value, unsigned radix, unsigned width) {
  radix = static_cast<uint16_t>(radix);
  width = static_cast<uint16_t>(width);
  if (radix < 2 || radix > 36) {
    out[0] = '\0';
    return 0;
  }
  char digits[32];  // radix 2 needs the most: 32 digits
  int count = 0;
  // The body runs once even for 0, which therefore gives "0".
  do {
    digits[count++] = kDigits[value % radix];
    value /= radix;
  } while (value != 0);
  int length = 0;
  for (unsigned fill = static_cast<unsigned>(count); fill < width; ++fill) out[length++] = '0';
  while (count > 0) out[length++] = digits[--count];
  out[length] = '\0';
  return length;
}

// Reads up to the first character that is no digit; lower-case letters end the number too. "19" in
// radix 8 gives 1 * 8 + 9 = 17, and larger values wrap at 32 bits.
uint32_t TSL_API TextToNumber(const char* text, unsigned radix) {
  radix = static_cast<uint16_t>(radix);
  uint32_t value = 0;
  for (; *text; ++text) {
    unsigned digit;
    if (*text >= '0' && *text <= '9') {
      digit = static_cast<unsigned>(*text - '0');  // accepted whatever the radix
    } else if (*text >= 'A' && *text <= 'Z' && static_cast<unsigned>(*text - 'A') + 10 < radix) {
      digit = static_cast<unsigned>(*text - 'A') + 10;
    } else {
      break;
    }
    value = value * radix + digit;
  }
  return value;
}
