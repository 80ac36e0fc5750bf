/*
 * Checks the HTML tag reader and the attribute list of a tag record. ReadTag puts a text into a
 * temporary file, takes the "<" off the buffered file, lets ReadHtmlTag parse and copies the
 * record into a ReadResult that the table test compares. The TagAttributes tests build their
 * records by hand with NewTagRecord and AddTagAttribute and read them back through AttributesOf. A
 * record is a linked list node that the test must free with DeleteAllFromLinkedList, after the
 * last look at its data.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/text/small_html_tag_reader.h"
#include "common/tests/support/test_support.h"

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

std::string NameOf(const RecordNode* tag) { return RecordData<TagRecord>(tag)->name; }

Attributes AttributesOf(const RecordNode* tag) {
  Attributes list;
  // The block holds name, NUL, value, NUL for each pair, and an empty name ends it. An empty value
  // does not: "b\0\0\0" gives the pair b and "", because p has passed the value's NUL before the
  // loop tests again.
  for (const char* p = RecordData<TagRecord>(tag)->values; p && *p;) {
    std::string name = p;
    p += name.size() + 1;
    std::string value = p;
    p += value.size() + 1;
    list.emplace_back(name, value);
  }
  return list;
}

// Reads the tag that follows the "<" at the start of `text`, and what
// remains of the file after it.
struct ReadResult {
  std::string name;
  Attributes attributes;
  std::string rest;
};

ReadResult ReadTag(const std::string& text) {
  tsltest::TempDir dir;
  const std::string path = dir.file("tag.htm");
  EXPECT_TRUE(tsltest::WriteFileBytes(path, text));
  auto file = std::make_unique<BufferedFile>();
  EXPECT_TRUE(OpenBufferedFile(file.get(), path.c_str(), GENERIC_READ));
  char c = 0;
  // ReadHtmlTag expects the file to stand just behind the "<", so that byte is taken here first.
  EXPECT_TRUE(ReadBufferedByte(file.get(), &c));
  EXPECT_EQ('<', c);
  RecordNode* tag = ReadHtmlTag(file.get());
  ReadResult result;
  // Without a record the name and attributes stay empty, so the table's "<" case accepts a null
  // tag as well as a nameless one.
  if (tag) {
    result.name = NameOf(tag);
    result.attributes = AttributesOf(tag);
    DeleteAllFromLinkedList(&tag);
  }
  while (ReadBufferedByte(file.get(), &c)) result.rest += c;
  // The file is closed only after the rest has been drained, since that shows where the reader
  // stopped.
  CloseReadBufferedFile(file.get());
  return result;
}

struct TagCase {
  const char* text;
  const char* name;
  Attributes attributes;
  const char* rest;
};

// References that give no character leave a bare "&" and lose their remaining text: of
// "&#9999;&#0;&#;&#x41;&eacute;&bogus;" the second, third and last do so, while 9999 becomes the
// UTF-8 bytes E2 9C 8F. A "&" followed by a blank stays as written. An attribute without a value
// gets its own name as value, one without a name is dropped, and a repeated one keeps the last
// value. "!--" ends the name at once, so the comment's body is still in the file.
const TagCase kCases[] = {
    {"<AREA SHAPE=\"rect\" Coords='1,2,3,4'>x", "area", {{"shape", "rect"}, {"coords", "1,2,3,4"}}, "x"},
    {"<img src = \"a b.gif\"\r\n\tborder=0 usemap=#m />", "img", {{"src", "a b.gif"}, {"border", "0"}, {"usemap", "#m"}}, ""},
    {"</MAP>after", "/map", {}, "after"},
    {"<!-- <area shape=rect> -->", "!--", {}, " <area shape=rect> -->"},
    {"<input checked disabled>", "input", {{"checked", "checked"}, {"disabled", "disabled"}}, ""},
    {"<a href\"x.htm\">", "a", {{"href", "x.htm"}}, ""},
    {"<a href=\"a&#38;b\" alt='&lt;&#60;'>", "a", {{"href", "a&b"}, {"alt", "<<"}}, ""},
    {"<a title=\"x\" title=\"y\">", "a", {{"title", "y"}}, ""},
    {"<a href=\"Tom & Jerry\" alt=\"z\">", "a", {{"href", "Tom & Jerry"}, {"alt", "z"}}, ""},
    {"<a href=\"&#9999;&#0;&#;&#x41;&eacute;&bogus;\">", "a", {{"href", "\xE2\x9C\x8F&&A\xC3\xA9&"}}, ""},
    {"<a href=\"never closed", "a", {{"href", "never closed"}}, ""},
    {"<a b=", "a", {{"b", ""}}, ""},
    {"<", "", {}, ""},
    {"<a =\"v\" c>", "a", {{"c", "c"}}, ""},
};

TEST(HtmlTagReader, ReadsNamesAndAttributes) {
  for (const TagCase& c : kCases) {
    SCOPED_TRACE(c.text);
    const ReadResult r = ReadTag(c.text);
    EXPECT_EQ(c.name, r.name);
    EXPECT_EQ(c.attributes, r.attributes);
    EXPECT_EQ(c.rest, r.rest);
  }
}

// What exceeds a limit is dropped but must still be consumed: otherwise the surplus would turn up
// as more attributes or in the rest. The short x=1 behind the long value shows that the reader is
// in step again.
TEST(HtmlTagReader, CutsOverlongNamesAndValues) {
  const std::string longName(300, 'n'), longValue(2000, 'v'), longAttribute(100, 'a');
  const ReadResult r =
      ReadTag("<" + longName + " " + longAttribute + "=\"" + longValue + "\" x=1>rest");
  EXPECT_EQ(std::string(kHtmlTagNameChars, 'n'), r.name);
  ASSERT_EQ(2u, r.attributes.size());
  EXPECT_EQ(std::string(kHtmlAttributeNameChars, 'a'), r.attributes[0].first);
  EXPECT_EQ(std::string(kHtmlAttributeValueChars, 'v'), r.attributes[0].second);
  EXPECT_EQ("rest", r.rest);
}

// Neither "->" nor "-- >" ends the comment. In "--->" the last two dashes count, so a matcher that
// starts over at the third dash would run past the end.
TEST(HtmlTagReader, SkipsCommentsUpToTheirEnd) {
  tsltest::TempDir dir;
  const std::string path = dir.file("c.htm");
  ASSERT_TRUE(tsltest::WriteFileBytes(path, " a -> b -- > c --->tail"));
  auto file = std::make_unique<BufferedFile>();
  ASSERT_TRUE(OpenBufferedFile(file.get(), path.c_str(), GENERIC_READ));
  SkipHtmlComment(file.get());
  std::string rest;
  char c;
  while (ReadBufferedByte(file.get(), &c)) rest += c;
  CloseReadBufferedFile(file.get());
  EXPECT_EQ("tail", rest);
}

// Word's elements and styles carry a few short pairs each: they go into
// the room the first one was given, with no growth of the block (a heap
// call each), and a longer list still grows and keeps every pair.
TEST(TagAttributes, FewShortPairsTakeTheFirstRoom) {
  const Attributes kStyle = {
      {"margin-left", "36.0pt"}, {"text-indent", "-18.0pt"}, {"line-height", "normal"}, {"color", "#1F3864"}};
  RecordNode* tag = NewTagRecord("style");
  ASSERT_TRUE(tag);
  ASSERT_TRUE(AddTagAttribute(tag, kStyle[0].first.c_str(), kStyle[0].second.c_str()));
  // The room after the first pair is the measure: the next three pairs must leave it unchanged.
  const int firstRoom = RecordData<TagRecord>(tag)->valuesCapacity;
  for (size_t i = 1; i < kStyle.size(); ++i)
    ASSERT_TRUE(AddTagAttribute(tag, kStyle[i].first.c_str(), kStyle[i].second.c_str()));
  EXPECT_EQ(firstRoom, RecordData<TagRecord>(tag)->valuesCapacity);
  EXPECT_EQ(kStyle, AttributesOf(tag));
  Attributes longer = kStyle;
  // These pairs take 27 bytes each up to name9 and 28 from name10 on, 550 in all.
  for (int i = 0; i < 20; ++i) {
    longer.emplace_back("name" + std::to_string(i), std::string(20, 'v'));
    ASSERT_TRUE(AddTagAttribute(tag, longer.back().first.c_str(), longer.back().second.c_str()));
  }
  EXPECT_EQ(longer, AttributesOf(tag));
  EXPECT_GE(RecordData<TagRecord>(tag)->valuesCapacity, GetTagValuesSize(RecordData<TagRecord>(tag)->values));
  DeleteAllFromLinkedList(&tag);
}

TEST(TagAttributes, AddReplaceGetAndRemove) {
  RecordNode* tag = NewTagRecord("area");
  ASSERT_TRUE(tag);
  char value[8];
  // A missing attribute also empties the buffer, which was uninitialised until here.
  EXPECT_EQ(0, GetTagAttribute(tag, "href", value, sizeof value));
  EXPECT_STREQ("", value);
  ASSERT_TRUE(AddTagAttribute(tag, "href", "a.htm"));
  ASSERT_TRUE(AddTagAttribute(tag, "alt", "text"));
  ASSERT_TRUE(AddTagAttribute(tag, "HREF", "b.htm"));
  // Replacing removes the old pair and appends the new one in its new spelling, so alt now comes
  // first.
  EXPECT_EQ((Attributes{{"alt", "text"}, {"HREF", "b.htm"}}), AttributesOf(tag));
  EXPECT_EQ(1, GetTagAttribute(tag, "href", value, sizeof value));
  EXPECT_STREQ("b.htm", value);
  // A null buffer of size 0 only asks whether the attribute is there.
  EXPECT_EQ(1, GetTagAttribute(tag, "alt", nullptr, 0));
  EXPECT_EQ(1, GetTagAttribute(tag, "alt", value, 3));  // cut to the buffer
  EXPECT_STREQ("te", value);
  RemoveTagAttribute(tag, "Alt");
  RemoveTagAttribute(tag, "missing");
  EXPECT_EQ((Attributes{{"HREF", "b.htm"}}), AttributesOf(tag));
  // Five bytes for HREF, six for b.htm, each with its NUL, and one for the ending NUL: 12.
  EXPECT_EQ(static_cast<int>(sizeof "HREF" + sizeof "b.htm" + 1),
            GetTagValuesSize(RecordData<TagRecord>(tag)->values));
  // An empty name would read as the end of the list, so it is refused.
  EXPECT_EQ(0, AddTagAttribute(tag, "", "x"));
  // Only ASCII case is folded: a character the locale gives no weight, or
  // a Latin-1 capital, makes another name.
  ASSERT_TRUE(AddTagAttribute(tag,
                              "hr\x01"
                              "ef",
                              "c.htm"));
  ASSERT_TRUE(AddTagAttribute(tag, "t\xC9st", "upper"));
  EXPECT_EQ(1, GetTagAttribute(tag, "href", value, sizeof value));
  EXPECT_STREQ("b.htm", value);
  // C9 and E9 are the two cases of one Latin-1 letter and must not match, while the ASCII letters
  // around C9 still fold.
  EXPECT_EQ(0, GetTagAttribute(tag, "t\xE9st", value, sizeof value));
  EXPECT_EQ(1, GetTagAttribute(tag, "T\xC9ST", value, sizeof value));
  EXPECT_STREQ("upper", value);
  DeleteAllFromLinkedList(&tag);
  // A null list counts as the ending NUL alone.
  EXPECT_EQ(1, GetTagValuesSize(nullptr));
}

}  // namespace
