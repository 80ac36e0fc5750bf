/*
 * Checks the functions that write XML and HTML text to a buffered file, using a MemoryFile to read
 * back what was written. Opening an element puts its name on a stack in the file and raises depth
 * and indent; closing takes no name, so it depends on that stack. The tests therefore look at the
 * text and also at the file's own state: depth, indent, the stored names, the failure mark and the
 * counted position.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/files/buffered_file.h"
#include "common/tests/support/memory_file.h"

namespace {

using tsltest::MemoryFile;

TEST(XmlWriter, TextEscaping) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      // Text is UTF-8: characters beyond ASCII pass as they are.
      {"a<b>\"c\"&\xC3\xA9", "a&#60;b&#62;&#34;c&#34;&#38;\xC3\xA9"},
      {"\xD0\x98\xE6\x97\xA5", "\xD0\x98\xE6\x97\xA5"},
      {"it's", "it's"},
      {"\x7F\x80\x9F", "\x7F\x80\x9F"},
      {"\x01\t\r\n\x1F", "&#1;&#9;&#13;&#10;&#31;"},
      {" ~", " ~"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    MemoryFile out;
    std::string text = c.text;
    WriteXmlText(out.get(), text.c_str());
    EXPECT_EQ(out.text(), c.expected);
    // The source text must be the same after the call: escaping goes to the output and leaves the
    // caller's buffer alone.
    EXPECT_EQ(text, c.text);
  }
}

TEST(XmlWriter, ElementsNestWithIndent) {
  MemoryFile out;
  OpenXmlElement(out.get(), "tessaline-file", "build=\"7\"");
  OpenXmlElement(out.get(), "contents", "");
  // A single tag is indented like a child but opens no level. The last argument picks the ending,
  // " />" for 1 and ">" for 0, and a line break inside the attributes is written as it stands.
  WriteXmlTag(out.get(), "topic", "id=\"1\"\r\ntitle=\"x\"", 1);
  WriteXmlTag(out.get(), "br", nullptr, 0);
  CloseXmlElement(out.get());
  OpenXmlElement(out.get(), "index", nullptr);
  // This closes index and the next call closes tessaline-file, each name coming from the stack in
  // reverse order of opening.
  CloseXmlElement(out.get());
  CloseXmlElement(out.get());
  EXPECT_EQ(out.text(),
            "<tessaline-file build=\"7\">\r\n"
            "  <contents>\r\n"
            "    <topic id=\"1\"\r\ntitle=\"x\" />\r\n"
            "    <br>\r\n"
            "  </contents>\r\n"
            "  <index>\r\n"
            "  </index>\r\n"
            "</tessaline-file>\r\n");
  EXPECT_EQ(out.get()->depth, 0);
  EXPECT_EQ(out.get()->indent, 0);
}

TEST(XmlWriter, CloseWithoutOpenElementShows) {
  MemoryFile out;
  // The indent is set by hand while depth is 0, so the test can see that a surplus close uses the
  // indent but lowers neither value.
  out.get()->indent = 2;
  CloseXmlElement(out.get());
  EXPECT_EQ(out.text(), "  </negative>\r\n");
  EXPECT_EQ(out.get()->depth, 0);
  EXPECT_EQ(out.get()->indent, 2);
}

// Beyond the stack the tags are still written and counted, so every close
// finds its level, but the output is marked failed; the stack's own names
// still close correctly.
TEST(XmlWriter, ElementsBeyondTheStack) {
  MemoryFile out;
  // Filling the stack exactly is still no failure; only the next element marks the file.
  for (int i = 0; i < kXmlElementDepth; ++i) OpenXmlElement(out.get(), "e", nullptr);
  EXPECT_EQ(out.get()->done, 0);
  OpenXmlElement(out.get(), "deep", nullptr);
  EXPECT_EQ(out.get()->depth, kXmlElementDepth + 1);
  EXPECT_EQ(out.get()->done, 1);
  // Marked failed, the text stops growing.
  std::string text = out.text();
  EXPECT_NE(text.find("<deep>"), std::string::npos);
  CloseXmlElement(out.get());
  EXPECT_EQ(out.get()->depth, kXmlElementDepth);
  for (int i = 0; i < kXmlElementDepth; ++i) CloseXmlElement(out.get());
  // The closes after the failure add nothing to the text, yet they still bring depth and indent
  // back to 0.
  EXPECT_EQ(out.text(), text);
  EXPECT_EQ(out.get()->depth, 0);
  EXPECT_EQ(out.get()->indent, 0);
  // Each stack slot must be null again, even though the output had failed by the time its element
  // was closed.
  for (char* name : out.get()->elements) EXPECT_EQ(name, nullptr);
}

TEST(XmlWriter, CountOnlyBeyondTheStackStaysBalanced) {
  MemoryFile out;
  out.get()->countOnly = 1;
  // The loop runs to kXmlElementDepth inclusive, opening one element more than the stack holds.
  for (int i = 0; i <= kXmlElementDepth; ++i) OpenXmlElement(out.get(), "e", nullptr);
  uint32_t afterOpen = out.get()->position;
  for (int i = 0; i <= kXmlElementDepth; ++i) CloseXmlElement(out.get());
  // When only counting, the position keeps advancing during the closes, even with the stack
  // exceeded.
  EXPECT_GT(out.get()->position, afterOpen);
  EXPECT_EQ(out.get()->depth, 0);
}

TEST(XmlWriter, HtmlHead) {
  struct Case {
    const char* page;
    int xhtml;
    int withHead;
    const char* expected;
  };
  // The style sheet link is the page's file name without its folder, with the extension replaced
  // by .css and the result escaped. The dot in the folder "out.d" must not be taken for the
  // extension's.
  const Case cases[] = {
      {"C:\\out\\page.htm", 1, 1,
       "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
       "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
       "<html xmlns=\"http://www.w3.org/1999/xhtml\" xml:lang=\"en\" lang=\"en\">\r\n"
       "<head>\r\n"
       "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\r\n"
       "  <link rel=\"StyleSheet\" type=\"text/css\" href=\"page.css\" />\r\n"
       "</head>\r\n"},
      {"C:\\out.d\\R&D \xC3\xA9t\xC3\xA9.html", 0, 1,
       "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n"
       "<html>\r\n"
       "<head>\r\n"
       "  <meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"
       "  <link rel=\"StyleSheet\" type=\"text/css\" href=\"R&#38;D \xC3\xA9t\xC3\xA9.css\">\r\n"
       "</head>\r\n"},
      {"index", 0, 0,
       "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n"
       "<html>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    MemoryFile out;
    WriteHtmlHead(out.get(), c.page, c.xhtml, c.withHead);
    EXPECT_EQ(out.text(), c.expected);
    EXPECT_EQ(out.get()->indent, 0);
  }
}

}  // namespace
