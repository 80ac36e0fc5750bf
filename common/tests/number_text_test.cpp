/*
 * Checks the conversions between 32-bit unsigned numbers and text in a given radix, one table for
 * each direction, with every row traced by its text so that a failure names its row.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "common/files/buffered_file.h"

namespace {

TEST(NumberText, ToText) {
  struct Case {
    uint32_t value;
    unsigned radix;
    // Least number of digits, filled with leading zeros: 255 in radix 16 at width 4 gives 00FF.
    unsigned width;
    const char* expected;
  };
  const Case cases[] = {
      {255, 16, 4, "00FF"},
      {0, 10, 0, "0"},
      {0, 16, 8, "00000000"},
      {123456, 10, 3, "123456"},  // never cut
      {0xFFFFFFFF, 2, 0, "11111111111111111111111111111111"},
      {0xFFFFFFFF, 10, 0, "4294967295"},
      {35, 36, 0, "Z"},
      {0xDEADBEEF, 16, 8, "DEADBEEF"},
      {7, 0x10008, 0x10003, "007"},  // radix and width are 16-bit values
      {5, 1, 0, ""},
      {5, 37, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The longest row needs 33 bytes: 32 binary digits and the terminator.
    char out[40];
    EXPECT_EQ(NumberToText(out, c.value, c.radix, c.width), static_cast<int>(strlen(c.expected)));
    EXPECT_STREQ(out, c.expected);
  }
}

TEST(NumberText, FromText) {
  struct Case {
    const char* text;
    unsigned radix;
    // Zero doesn't prove a number was read: "-5", which has no leading digit, and 2^32, which
    // wraps, both give it.
    uint32_t expected;
  };
  const Case cases[] = {
      {"1aF", 16, 1},  // lower case ends the number
      {"1AF", 16, 0x1AF},
      {"FF", 10, 0},
      {"19", 8, 17},  // decimal digits are always taken: 1 * 8 + 9
      {"Z", 36, 35},
      {"12 34", 10, 12},
      {"-5", 10, 0},
      {"", 10, 0},
      {"4294967296", 10, 0},  // wraps
      {"4294967295x", 10, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TextToNumber(c.text, c.radix), c.expected);
  }
}

}  // namespace
