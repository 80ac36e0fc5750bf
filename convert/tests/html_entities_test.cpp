#include "convert/html_entities.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
  const char* input;
  const char* output;
};

class DecodeHtmlEntitiesTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeHtmlEntitiesTest, Decodes) {
  std::string text = GetParam().input;
  DecodeHtmlEntities(text.data());
  EXPECT_STREQ(text.c_str(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeHtmlEntitiesTest,
    testing::Values(DecodeCase{"a &amp; b &LT;c&Gt; &quot;", "a & b <c> \""},
                    DecodeCase{"&amp;lt;", "&lt;"},                 // decoded once
                    DecodeCase{"&#65;&#160;&#255;", "A\xA0\xFF"},
                    DecodeCase{"&#8217;&#8220;&#8221;&#8364;&#8226;", "\x92\x93\x94\x80\x95"},
                    DecodeCase{"&#8734; &#25105;", "&#8734; &#25105;"},  // kept as written
                    DecodeCase{"&nbsp; &copy; &# &#; &#0; &#x41;", "&nbsp; &copy; &# &#; &#0; &#x41;"},
                    DecodeCase{"&#99999999999;", "&#99999999999;"},
                    DecodeCase{"R&D without end &", "R&D without end &"}));

TEST(UnicodeToWindows1252, MapsTheHighBlockAndRefusesTheRest) {
  EXPECT_EQ(UnicodeToWindows1252(0x2019), 0x92);
  EXPECT_EQ(UnicodeToWindows1252(0x0178), 0);  // Y with diaeresis is 0x9F
  EXPECT_EQ(UnicodeToWindows1252(0xE9), 0xE9);
  EXPECT_EQ(UnicodeToWindows1252(0x221E), 0);
}

TEST(IsKeptCharacterReference, OnlyReferencesBeyondTheCodePage) {
  size_t length = 0;
  EXPECT_TRUE(IsKeptCharacterReference("&#8734; rest", &length));
  EXPECT_EQ(length, 7u);
  EXPECT_FALSE(IsKeptCharacterReference("&#233;", &length));
  EXPECT_FALSE(IsKeptCharacterReference("&amp;", &length));
  EXPECT_FALSE(IsKeptCharacterReference("&#8734", &length));
}

}  // namespace
