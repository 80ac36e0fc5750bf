// Reading attribute values back through the attribute format that wrote
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/records/xml_attributes_parse.h"

namespace {

// TagValues from name/value pairs: name, zero, value, zero, ..., empty name.
std::string Values(std::initializer_list<std::pair<std::string, std::string>> pairs) {
  std::string values;
  for (const auto& [name, value] : pairs) {
    values += name;
    values += '\0';
    values += value;
    values += '\0';
  }
  values += '\0';
  return values;
}

TEST(ReadAttributeToken, Cases) {
  struct Case {
    const char* text;
    const char* stops;
    const char* token;
    char result;
    const char* rest;
  } cases[] = {
      {"flags=\"#%X\" id", "=", "flags", '=', "\"#%X\" id"},
      {"\"#%X\" id=\"%d\"", "", "#%X", ' ', "id=\"%d\""},
      {"   name  =x", "=", "name", ' ', "=x"},
      {"'say \"hi\"' next", "", "say \"hi\"", ' ', "next"},
      {"\"it's = fine\"=", "=", "it's = fine", '=', ""},
      {"last", "=", "last", '\0', ""},
      {"", "=", "", '\0', ""},
      {"   ", "=", "", '\0', ""},
      {"\"open", "", "open", '\0', ""},
      {"a\"b c\"d e", "", "ab cd", ' ', "e"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const char* cursor = c.text;
    char out[64];
    EXPECT_EQ(ReadAttributeToken(&cursor, out, sizeof out, c.stops), c.result);
    EXPECT_STREQ(out, c.token);
    EXPECT_STREQ(cursor, c.rest);
  }
}

TEST(ReadAttributeToken, OutputIsBounded) {
  const char* cursor = "abcdefgh=rest";
  char out[8];
  std::memset(out, 'z', sizeof out);
  EXPECT_EQ(ReadAttributeToken(&cursor, out, 4, "="), '=');
  EXPECT_STREQ(out, "abc");
  EXPECT_EQ(out[4], 'z');
  EXPECT_STREQ(cursor, "rest");
}

constexpr const char* kFormat = "flags=\"#%X\" id=\"%d\" title=\"%s\" href='%s'";

TEST(ParseXmlAttributes, ConvertsEveryKind) {
  struct Case {
    std::string values;
    uint32_t flags, id;
    const char* title;
    const char* href;
  } cases[] = {
      {Values({{"flags", "#00FF00"}, {"id", "12"}, {"title", "Intro"}, {"href", "a b.htm"}}), 0xFF00, 12, "Intro",
       "a b.htm"},
      // Attributes in another order; "#" is optional for %X.
      {Values({{"href", "x"}, {"id", "7"}, {"flags", "1F"}}), 0x1F, 7, "", "x"},
      // Missing attributes read as empty and 0; names compare exactly.
      {Values({{"Id", "12"}, {"TITLE", "no"}}), 0, 0, "", ""},
      {Values({}), 0, 0, "", ""},
      // Numbers end at the first character that is not a digit.
      {Values({{"flags", "#00ff00"}, {"id", "-5"}}), 0, 0, "", ""},
      {Values({{"flags", "#A0b"}, {"id", "42abc"}}), 0xA0, 42, "", ""},
      // Character references become their characters in UTF-8; anything
      // else is copied.
      {Values({{"title", "Caf&#233; &#38; bar"}}), 0, 0, "Caf\xC3\xA9 & bar", ""},
      {Values({{"title", "&#60;b&#62;&amp;"}}), 0, 0, "<b>&amp;", ""},
      {Values({{"title", "&#233 &#; &#0; &#256; &#9999999999; &#55296; &#x41;"}}), 0, 0,
       "&#233 &#; &#0; \xC4\x80 &#9999999999; &#55296; &#x41;", ""},
      {Values({{"title", "&#065;&#9;&#00066;"}}), 0, 0, "A\tB", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    uint32_t flags = 99, id = 99;
    char title[64] = "stale", href[64] = "stale";
    EXPECT_EQ(ParseXmlAttributesBounded(c.values.c_str(), kFormat, &flags, &id, title, sizeof title, href,
                                        sizeof href),
              1);
    EXPECT_EQ(flags, c.flags);
    EXPECT_EQ(id, c.id);
    EXPECT_STREQ(title, c.title);
    EXPECT_STREQ(href, c.href);
  }
}

TEST(ParseXmlAttributes, OtherConversionsTakeNoPointer) {
  std::string values = Values({{"a", "1"}, {"raw", "x"}, {"b", "2"}});
  uint32_t a = 0, b = 0;
  EXPECT_EQ(ParseXmlAttributesBounded(values.c_str(), "a=\"%d\" raw=\"%S\" lit=\"text\" b=\"%d\"", &a, &b), 1);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
}

TEST(ParseXmlAttributes, BoundedTextsNeverOverflowTheirFields) {
  std::string longTitle(300, 't');
  std::string values = Values({{"title", longTitle}, {"href", "short"}, {"id", "3"}});
  struct Fields {
    char title[16];
    char guard[8];
    char href[8];
    char guard2[8];
  } fields;
  std::memset(&fields, 'g', sizeof fields);
  uint32_t id = 0;
  EXPECT_EQ(ParseXmlAttributesBounded(values.c_str(), "title=\"%s\" href=\"%s\" id=\"%d\"", fields.title,
                                      sizeof fields.title, fields.href, sizeof fields.href, &id),
            0);
  EXPECT_EQ(std::string(fields.title), std::string(15, 't'));
  EXPECT_EQ(std::string(fields.guard, sizeof fields.guard), std::string(8, 'g'));
  EXPECT_STREQ(fields.href, "short");
  EXPECT_EQ(std::string(fields.guard2, sizeof fields.guard2), std::string(8, 'g'));
  EXPECT_EQ(id, 3u);  // the pointers after a cut text still line up

  // A reference counts as the bytes of the character it becomes.
  values = Values({{"title", "&#233;&#233;&#233;"}});
  char six[7];
  EXPECT_EQ(ParseXmlAttributesBounded(values.c_str(), "title=\"%s\"", six, sizeof six), 1);
  EXPECT_STREQ(six, "\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST(ParseXmlAttributes, AValueCutToItsFieldEndsOnAWholeCharacter) {
  // A field of 7 bytes holds 6: a cut that would end inside a character
  // ends before it, whether the character was written as itself or as a
  // reference; a byte that starts no whole character is text of an older
  // project and counts alone.
  struct Case {
    const char* value;
    const char* stored;
    int whole;
  } cases[] = {
      {"ab\xC3\xA9\xC3\xA9\xC3\xA9", "ab\xC3\xA9\xC3\xA9", 0},
      {"a\xC3\xA9\xC3\xA9\xC3\xA9", "a\xC3\xA9\xC3\xA9", 0},
      {"ab\xE2\x82\xAC\xE2\x82\xAC", "ab\xE2\x82\xAC", 0},
      {"abc\xE2\x82\xAC\xE2\x82\xAC", "abc\xE2\x82\xAC", 0},
      {"abcd\xF0\x9F\x98\x80", "abcd", 0},
      {"abcde&#233;", "abcde", 0},
      {"abcd&#233;", "abcd\xC3\xA9", 1},
      {"abcde\xC3x", "abcde\xC3", 0},
      {"\xC3x\xE9\xE9\xE9\xE9", "\xC3x\xE9\xE9\xE9\xE9", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const std::string values = Values({{"title", c.value}});
    char field[7];
    EXPECT_EQ(ParseXmlAttributesBounded(values.c_str(), "title=\"%s\"", field, sizeof field), c.whole);
    EXPECT_STREQ(field, c.stored);
  }
}

TEST(ParseXmlAttributes, ReadsBackTheRootOfAProjectFile) {
  std::string values =
      Values({{"generator", "Tessaline 1.0.0.7"}, {"version", "65536"}, {"build", "4711"}});
  char generator[64];
  uint32_t version = 0, build = 0;
  EXPECT_EQ(ParseXmlAttributesBounded(values.c_str(), "generator=\"%s\" version=\"%d\" build=\"%d\"",
                                      generator, sizeof generator, &version, &build),
            1);
  EXPECT_STREQ(generator, "Tessaline 1.0.0.7");
  EXPECT_EQ(version, 65536u);
  EXPECT_EQ(build, 4711u);
}

}  // namespace
