/*
 * Checks the text buffer that collects HTML: escaping, behaviour when full, writing a tag record
 * and taking back a span start. Each test gets a newly opened buffer from the fixture and compares
 * its text, in places also its room, the capacity less the bytes held.
 */
#include "convert/reader/text_buffer.h"

#include <gtest/gtest.h>

#include <string>

#include "interfaces/record_types.h"
#include "convert/tests/convert_test_support.h"
#include "convert/reader/word_html_tag_reader.h"

namespace {

class TextBufferTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(OpenTextBuffer(&buffer_)); }
  void TearDown() override { CloseTextBuffer(&buffer_); }
  std::string text() const { return buffer_.text; }
  // Zeroed at construction, since gtest runs TearDown even after a failed SetUp.
  TextBuffer buffer_{};
};

TEST_F(TextBufferTest, AppendsEscapedAndHtmlCharacters) {
  // Text is UTF-8: its bytes pass; only markup and control bytes become
  // references, and a literal reference text is escaped like any text.
  AppendHtmlCharToTextBuffer(&buffer_, '\xC3');
  AppendHtmlCharToTextBuffer(&buffer_, '\xA9');
  AppendHtmlCharToTextBuffer(&buffer_, '&');
  // Unlike the HTML append above, which passes a bare &, this one turns it into &#38;.
  AppendEscapedToTextBuffer(&buffer_, "<a\t\"b\"> \xD0\x98 &#8734;");
  EXPECT_EQ(text(), "\xC3\xA9&&#60;a&#9;&#34;b&#34;&#62; \xD0\x98 &#38;#8734;");
  EXPECT_EQ(buffer_.room, kTextBufferChars - static_cast<int>(text().size()));
}

TEST_F(TextBufferTest, StopsAtItsRoomAndStaysTerminated) {
  const std::string block(1000, 'x');
  // Offers 70000 bytes; the checks below need that to be at least kTextBufferChars.
  for (int i = 0; i < 70; ++i) AppendToTextBuffer(&buffer_, block.c_str());
  AppendCharToTextBuffer(&buffer_, 'y');
  AppendHtmlCharToTextBuffer(&buffer_, '\xA0');
  EXPECT_EQ(text().size(), static_cast<size_t>(kTextBufferChars));
  EXPECT_EQ(buffer_.room, 0);
  EXPECT_EQ(text().find('y'), std::string::npos);
}

TEST_F(TextBufferTest, WritesTagsWithStyleAndEscapedValues) {
  converttest::Document doc(
      "P class=\"a&amp;b\" title='x&lt;y' style='font-size:12.0pt;mso-bidi-font-size:8pt;"
      "font-family:\"Arial\"' value=\"<%=v%>\">");
  RecordNode* tag = ReadTagRecord(doc.get(), nullptr, 0);
  AppendTagToTextBuffer(&buffer_, tag, nullptr);
  AppendTagToTextBuffer(&buffer_, tag, " />");
  DeleteTagRecord(&tag);
  // Style comes first wherever the source had it, without its mso- property. Values are decoded,
  // then escaped again (&amp; to & to &#38;), but <%=v%> passes unchanged.
  const std::string start =
      "<p style=\"font-size:12.0pt;font-family:&#34;Arial&#34;;\" class=\"a&#38;b\" "
      "title=\"x&#60;y\" value=\"<%=v%>\"";
  EXPECT_EQ(text(), start + ">" + start + " />");
}

TEST_F(TextBufferTest, RemovesOnlyAnEmptyTrailingSpanStart) {
  // The two spaces before the span go with it.
  AppendToTextBuffer(&buffer_, "text  <span class=\"a&#62;b\">");
  EXPECT_TRUE(RemoveTrailingSpanStart(&buffer_));
  EXPECT_EQ(text(), "text");
  AppendToTextBuffer(&buffer_, "<span class=x>word");
  EXPECT_FALSE(RemoveTrailingSpanStart(&buffer_));
  AppendToTextBuffer(&buffer_, "<b>");
  EXPECT_FALSE(RemoveTrailingSpanStart(&buffer_));
  // Room must also count the bytes the removal gave back.
  EXPECT_EQ(buffer_.room, kTextBufferChars - static_cast<int>(text().size()));
}

}  // namespace
