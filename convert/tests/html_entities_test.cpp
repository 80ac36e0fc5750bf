/*
 * Checks both directions of reference handling: decoding references in text to UTF-8, and turning
 * a single reference name into a form XML accepts. What neither can interpret stays as written
 * when decoding, but becomes an empty string for XML.
 */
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
  // Decoding overwrites the buffer and does not change the string's size, so the result is read up
  // to its terminator: "&#8217;" shrinks from 7 bytes to 3.
  DecodeHtmlEntities(text.data());
  EXPECT_STREQ(text.c_str(), GetParam().output);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeHtmlEntitiesTest,
    testing::Values(DecodeCase{"a &amp; b &LT;c&Gt; &quot;", "a & b <c> \""},
                    DecodeCase{"&amp;lt;", "&lt;"},                 // decoded once
                    DecodeCase{"&#65;&#160;&#255;", "A\xC2\xA0\xC3\xBF"},
                    // Numbers 128-159 are the Windows-1252 characters.
                    DecodeCase{"&#8217;&#146;&#8364;", "\xE2\x80\x99\xE2\x80\x99\xE2\x82\xAC"},
                    DecodeCase{"&#1055;&#x65E5; &eacute;", "\xD0\x9F\xE6\x97\xA5 \xC3\xA9"},
                    DecodeCase{"&# &#; &#0; &bogus;", "&# &#; &#0; &bogus;"},
                    DecodeCase{"&#99999999999;", "&#99999999999;"},
                    DecodeCase{"R&D without end &", "R&D without end &"}));

TEST(XmlCharacterReference, XmlNamesAndNumbersStayHtmlNamesBecomeNumbers) {
  EXPECT_EQ(XmlCharacterReference("amp"), "&amp;");
  EXPECT_EQ(XmlCharacterReference("#160"), "&#160;");
  EXPECT_EQ(XmlCharacterReference("nbsp"), "&#160;");
  EXPECT_EQ(XmlCharacterReference("mdash"), "&#8212;");
  // XML 1.0 does not allow character 1 even as a reference, so nothing is returned for it.
  EXPECT_EQ(XmlCharacterReference("#1"), "");
  EXPECT_EQ(XmlCharacterReference("bogus"), "");
}

}  // namespace
