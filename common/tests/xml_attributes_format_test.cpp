/*
 * Checks FormatXmlAttributes, which fills a format of name="value" pairs from its variadic
 * arguments. An attribute whose placeholder yields an empty text or a zero is left out together
 * with its separating space, while attributes without placeholders stay. The tests compare both
 * the text and the result: 1 when everything fitted, 0 when the buffer was too small.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/text/text_format.h"

namespace {

TEST(FormatXmlAttributes, DropsEmptyAndZeroAttributes) {
  char out[256];
  const char* format = "flags=\"#%X\" id=\"%d\" title=\"%s\"";
  EXPECT_EQ(FormatXmlAttributes(out, sizeof(out), format, 0, 7, ""), 1);
  EXPECT_STREQ(out, "id=\"7\"");
  // The number 0x10 comes out as eight padded digits, and id is dropped for its 0 although its
  // neighbours stay.
  EXPECT_EQ(FormatXmlAttributes(out, sizeof(out), format, 0x10, 0, "a<b"), 1);
  EXPECT_STREQ(out, "flags=\"#00000010\" title=\"a&#60;b\"");
  EXPECT_EQ(FormatXmlAttributes(out, sizeof(out), "name=\"%s\" value=\"%d\"", "", 5), 1);
  EXPECT_STREQ(out, "value=\"5\"");
}

TEST(FormatXmlAttributes, Placeholders) {
  struct Case {
    const char* format;  // a text placeholder comes before a number placeholder
    const char* text;
    unsigned number;
    const char* expected;
  };
  const Case cases[] = {
      {"t=\"%s\"", "\xC3\xA9\xE6\x97\xA5", 1, "t=\"\xC3\xA9\xE6\x97\xA5\""},  // UTF-8 passes
      {"t=\"%S\"", "\xE9<", 1, "t=\"\xE9<\""},
      {"t=\"%s\"", "a\"&>'\x7F\x01", 1, "t=\"a&#34;&#38;&#62;'\x7F&#1;\""},
      {"t=\"%s\" n=\"%d\"", "two words", 0xFFFFFFFF, "t=\"two words\" n=\"4294967295\""},
      {"t=\"%s\" x=\"%X\"", "a", 255, "t=\"a\" x=\"000000FF\""},
      {"p=\"100%%\" t=\"%s\"", "a", 0, "p=\"100%\" t=\"a\""},
      {"a=\"%s%d\" b=\"1\"", "x", 0, "b=\"1\""},  // one empty value drops it all
      {"a=\"1\" b=\"%s\" c=\"2\"", nullptr, 0, "a=\"1\" c=\"2\""},
      {"a=\"1\" b=\"%s\"", "", 0, "a=\"1\""},
      {"b=\"%s\" a=\"%d\"", "", 0, ""},
      {"  a=\"1\"", "", 0, "a=\"1\""},
      {"a=\"1\" %", "", 0, "a=\"1\" "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    char out[256];
    // Both arguments are passed to every format; one without a number placeholder leaves the
    // second unread.
    EXPECT_EQ(FormatXmlAttributes(out, sizeof(out), c.format, c.text, c.number), 1);
    EXPECT_STREQ(out, c.expected);
  }
}

// A result that does not fit keeps only whole attributes and says so.
TEST(FormatXmlAttributes, BoundedOutput) {
  const char* format = "id=\"%d\" title=\"%s\" n=\"%d\"";
  char exact[64];
  ASSERT_EQ(FormatXmlAttributes(exact, sizeof(exact), format, 12, "\xC3\xA9\xC3\xA9", 3), 1);
  const std::string full = exact;
  // The full text has 26 bytes and its terminator needs one more, so each size from 0 to 26 must
  // fail.
  for (size_t size = 0; size <= full.size(); ++size) {
    SCOPED_TRACE(size);
    std::string out(size + 8, '#');
    EXPECT_EQ(FormatXmlAttributes(out.data(), size, format, 12, "\xC3\xA9\xC3\xA9", 3), 0);
    EXPECT_EQ(out.substr(size), "########");  // nothing past the buffer
    // A buffer of size 0 gets no terminator, so there is no text to read back.
    if (size == 0) continue;
    std::string result = out.c_str();
    EXPECT_TRUE(result.empty() || result == "id=\"12\"" || result == "id=\"12\" title=\"\xC3\xA9\xC3\xA9\"")
        << result;
    EXPECT_EQ(full.compare(0, result.size(), result), 0);
  }
  char fits[64];
  // One byte more than the text, 27 in all, is the smallest size that succeeds.
  EXPECT_EQ(FormatXmlAttributes(fits, full.size() + 1, format, 12, "\xC3\xA9\xC3\xA9", 3), 1);
  EXPECT_EQ(full, fits);
}

}  // namespace
