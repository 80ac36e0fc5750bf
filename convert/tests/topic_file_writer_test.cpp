#include "convert/page/topic_file_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/tests/support/test_support.h"

namespace {

// The page the writer makes of markup, fed in one piece or in pieces of
// the given size (the writer keeps its state between calls).
std::string Reflow(const std::string& markup, size_t piece = 0) {
  tsltest::TempDir dir;
  const std::string path = dir.file("page.htm");
  HtmlFileWriter* writer = OpenHtmlFileWriter(path.c_str());
  EXPECT_NE(writer, nullptr);
  if (!writer) return {};
  if (piece == 0) piece = markup.size() ? markup.size() : 1;
  for (size_t at = 0; at < markup.size(); at += piece) {
    const std::string part = markup.substr(at, piece);
    int count = -1;
    WriteFormattedHtml(writer, part.data(), static_cast<int>(part.size()), &count);
    EXPECT_EQ(count, static_cast<int>(part.size()));
  }
  EXPECT_EQ(CloseHtmlFileWriter(writer), 1);
  return tsltest::ReadFileBytes(path);
}

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\r\n";
  return text;
}

struct ReflowCase {
  const char* name;
  std::string markup;
  std::string page;
};

class ReflowTest : public testing::TestWithParam<ReflowCase> {};

TEST_P(ReflowTest, WritesThePage) {
  EXPECT_EQ(Reflow(GetParam().markup), GetParam().page);
  // Text arriving a few bytes at a time gives the same page.
  EXPECT_EQ(Reflow(GetParam().markup, 3), GetParam().page);
}

const ReflowCase kReflowCases[] = {
    {"BlocksOnTheirOwnLinesIndentedByDepth",
     "<html><head><title>Page  one</title></head><body><p class=\"a b\">Hello <b>bold</b> "
     "world</p></body></html>",
     Lines({"<html>", "  <head>", "    <title>Page one</title>", "  </head>", "  <body>",
            "    <p class=\"a b\">", "      Hello <b>bold</b> world", "    </p>", "  </body>",
            "</html>"})},
    {"LineBreakElements",
     "<head><meta name=\"a\" content=\"b\" /><link rel=\"x\" href=\"y\" />x<br />y</head>",
     Lines({"<head>", "  <meta name=\"a\" content=\"b\" />", "  <link rel=\"x\" href=\"y\" />",
            "  x<br />", "  y", "</head>"})},
    {"PrologueLines",
     "<?xml version=\"1.0\"?><?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?>"
     "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\"><html></html>",
     Lines({"<?xml version=\"1.0\"?>", "<?xml-stylesheet type=\"text/xsl\" href=\"a.xsl\"?>",
            "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">", "<html>", "</html>"})},
    {"PreKeepsBlanksAndBreaksLinesAtBr",
     "<div><pre>a  <b>b</b>\r\n   c<br />d</pre></div>",
     Lines({"<div>", "  <pre>", "a  <b>b</b>", "   c", "d", "  </pre>", "</div>"})},
    {"ScriptKeepsItsLines",
     "<head><script type=\"text/javascript\"><!--\r\nif (a<b) {\r\n    x = \"<p>\";\r\n}\r\n"
     "//-->\r\n</script></head>",
     Lines({"<head>", "  <script type=\"text/javascript\">", "    <!--", "    if (a<b) {",
            "        x = \"<p>\";", "    }", "    //-->", "  </script>", "</head>"})},
    {"ScriptWithoutCommentKeepsMarkupLikeText",
     "<script>if (a<b) w('<div>');\nz = 1;</script>",
     Lines({"<script>", "  if (a<b) w('<div>');", "  z = 1;", "</script>"})},
    {"CommentLineEndsBecomeBlanks", "<p>a <!-- one\r\n  two -->b</p>",
     Lines({"<p>", "  a", "  <!-- one    two -->", "  b", "</p>"})},
    {"ServerBlockKeepsItsLines", "<p><% x\r\n  y %>z</p>",
     Lines({"<p>", "  <% x", "  y %>", "  z", "</p>"})},
    {"MarkerTagsTakeTheirRealNames", "<table><tr><tx>cell</tx><td>b</td></tr></table><objecx data=\"x\"></objecx>",
     Lines({"<table>", "  <tr>", "    <td>cell</td>", "    <td>", "      b", "    </td>",
            "  </tr>", "</table>", "<object data=\"x\"></object>"})},
    {"QuotedValuesKeepTheirBlanksAndBrackets", "<p title='a  >  b'>x</p>",
     Lines({"<p title='a  >  b'>", "  x", "</p>"})},
    {"SelfClosingBlockOpensNothing", "<div /><p>x</p>", Lines({"<div />", "<p>", "  x", "</p>"})},
    // What Word leaves open or closes twice: the page stays well-formed.
    {"EndTagsOfNothingOpenAreDropped", "</div></div><p>x</p></p></o:p>",
     Lines({"<p>", "  x", "</p>"})},
    {"ParagraphLeftOpenInACellEndsWithTheCell",
     "<table><tr><td><p>&#160;</td><td><p><b>a</td></tr></table>",
     Lines({"<table>", "  <tr>", "    <td>", "      <p>", "        &#160;", "      </p>", "    </td>",
            "    <td>", "      <p>", "        <b>a</b>", "      </p>", "    </td>", "  </tr>",
            "</table>"})},
    {"ItemLeftOpenEndsWithItsList", "<ul><li>one<li>two</ul>",
     Lines({"<ul>", "  <li>", "    one", "  </li>", "  <li>", "    two", "  </li>", "</ul>"})},
    {"BlockStartEndsAnOpenParagraph", "<p>a<span>b<div>c</div></span></p>",
     Lines({"<p>", "  a<span>b</span>", "</p>", "<div>", "  c", "</div>"})},
    {"ParagraphInACellIsOutOfReachOfTheCellsBlocks", "<p><table><tr><td><p>x<div>y</div></td></tr></table></p>",
     Lines({"<p>", "</p>", "<table>", "  <tr>", "    <td>", "      <p>", "        x", "      </p>",
            "      <div>", "        y", "      </div>", "    </td>", "  </tr>", "</table>"})},
};

INSTANTIATE_TEST_SUITE_P(Pages, ReflowTest, testing::ValuesIn(kReflowCases),
                         [](const testing::TestParamInfo<ReflowCase>& info) {
                           return std::string(info.param.name);
                         });

std::vector<std::string> SplitLines(const std::string& page) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < page.size()) {
    const size_t end = page.find("\r\n", at);
    lines.push_back(page.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 2;
  }
  return lines;
}

TEST(HtmlFileWriter, WrapsLongTextBeforeColumn80AtItsDepth) {
  std::string words;
  for (int i = 0; words.size() < 300; ++i) words += "word" + std::to_string(i) + " ";
  const std::string page = Reflow("<div><p>" + words + "</p></div>");
  const std::vector<std::string> lines = SplitLines(page);
  ASSERT_GE(lines.size(), 8u);
  std::string text;
  for (size_t i = 2; i + 2 < lines.size(); ++i) {
    EXPECT_LT(lines[i].size(), 80u) << lines[i];
    EXPECT_EQ(lines[i].substr(0, 4), "    ") << lines[i];
    EXPECT_NE(lines[i][4], ' ') << lines[i];
    text += lines[i].substr(4) + " ";
  }
  // Nothing lost, nothing added: the words come back in order.
  EXPECT_EQ(text, words);
}

// Markup nested without end is indented no deeper than the cap, so that
// unclosed blocks cannot make the page grow with the square of its size.
TEST(HtmlFileWriter, IndentationIsCapped) {
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "<div>";
  const std::vector<std::string> lines = SplitLines(Reflow(deep + "x"));
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines.back(), std::string(2 * kHtmlIndentLevels, ' ') + "x");

  std::string unclosed;
  for (int i = 0; i < 20000; ++i) unclosed += "<div>";
  EXPECT_LT(Reflow(unclosed).size(), 20000u * (2 * kHtmlIndentLevels + 8));
}

TEST(HtmlFileWriter, BreaksOnlyAtBlanks) {
  const std::string text(76, 'x');
  const std::string page = Reflow("<p>" + text + " <b>bold</b>tail more</p>");
  EXPECT_EQ(page, Lines({"<p>", ("  " + text + " <b>bold</b>tail").c_str(), "  more", "</p>"}));
}

TEST(HtmlFileWriter, TextLongerThanItsBuffersIsNotCut) {
  const std::string word(kHtmlTokenBytes + 100, 'w');
  const std::string page = Reflow("<pre>" + word + "</pre>");
  EXPECT_EQ(std::count(page.begin(), page.end(), 'w'), static_cast<long>(word.size()));
}

// Words between tags are taken a run at a time: the page is the one the
// same markup gives byte by byte, wherever the runs end (blanks, line ends,
// tags, comments, a word longer than the writer's buffers) and whatever
// the writer is inside (a tag's quoted value, a comment, kept lines).
TEST(HtmlFileWriter, RunsOfTextGiveThePageOfOneByteAtATime) {
  const std::string longWord(2 * kHtmlTokenBytes + 5, 'w');
  const std::string wideWords =
      "\xC3\x9C"
      "bung \xD0\x9E\xD0\xB1\xD0\xB7\xD0\xBE\xD1\x80 \xE6\x97\xA5 C# 100% &amp; x";
  const std::string cases[] = {
      "<p>" + longWord + " tail</p>",
      "<p>a " + longWord + "</p><pre>" + longWord + "\r\n" + longWord + "</pre>",
      "<p>one\ttwo  three\r\nfour\nfive   <b>six</b>seven>eight\"nine'ten</p>",
      "<p title=\"a > b\" alt='c d'>" + wideWords + "</p><!-- a comment's words -->after<?x y?>z<%q%>w",
      "<pre>kept  lines\r\n  indented\nlast</pre><script>if (a < b && c > d) x = \"<p>\";</script>done",
      "<p>" + std::string(kHtmlLineBytes + 3, 'l') + " " + std::string(90, 'm') + " n</p>",
      "<p class=MsoNormal style='margin:0cm;font-family:\"Times New Roman\";mso-x:\"a>b\"'>x</p>"
      "<TD\twidth=\"50%\" valign=top>y</TD><o:p></o:p><br\r\nclear=all>",
      "<p style='" + std::string(kHtmlTokenBytes, 's') + "<!--x' class=c>t</p><span a=b>u</span>",
  };
  for (const std::string& markup : cases) {
    SCOPED_TRACE(markup.substr(0, 60));
    const std::string whole = Reflow(markup);
    EXPECT_EQ(whole, Reflow(markup, 1));
    EXPECT_EQ(whole, Reflow(markup, 7));
  }
}

// A page replaces its namesake only once whole: one that did not reach the
// disk whole, or that is dropped, leaves an earlier build's page as it was
// and no page where there was none; a reader of the output never meets half
// a page, and an interrupted build never loses one.
TEST(HtmlFileWriter, APageThatFailsOrIsDroppedLeavesTheEarlierOne) {
  enum class End { kClosed,
                   kWriteFails,
                   kDiscarded };
  struct Case {
    const char* name;
    const char* file;  // UTF-8
    bool earlierPage;
    End end;
  };
  const Case cases[] = {
      {"closed whole over an earlier page", "page.htm", true, End::kClosed},
      {"a write fails", "page.htm", false, End::kWriteFails},
      {"a write fails over an earlier page", "page.htm", true, End::kWriteFails},
      {"discarded", "page.htm", false, End::kDiscarded},
      {"discarded over an earlier page", "page.htm", true, End::kDiscarded},
      {"a name with letters beyond ASCII fails", "caf\xC3\xA9 cr\xC3\xA8me.htm", false,
       End::kWriteFails},
      {"a name with letters beyond ASCII is discarded", "caf\xC3\xA9.htm", false,
       End::kDiscarded},
  };
  const std::string newPage = Lines({"<p>", "  new", "</p>"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tsltest::TempDir dir;
    const std::string path = dir.file(c.file);
    const std::string staging = dir.file(".tessaline-new");
    if (c.earlierPage) {
      ASSERT_TRUE(tsltest::WriteFileBytes(path, "earlier build"));
    }
    HtmlFileWriter* writer = OpenHtmlFileWriter(path.c_str());
    ASSERT_NE(writer, nullptr);
    int count = 0;
    WriteFormattedHtml(writer, "<p>new</p>", 10, &count);
    // Until the close the page is what it was.
    EXPECT_EQ(tsltest::FileExists(path), c.earlierPage);
    switch (c.end) {
      case End::kClosed:
        EXPECT_EQ(CloseHtmlFileWriter(writer), 1);
        break;
      case End::kWriteFails:
        writer->file.done = 1;  // the disk refuses the write at close
        EXPECT_EQ(CloseHtmlFileWriter(writer), 0);
        break;
      case End::kDiscarded:
        DiscardHtmlFileWriter(writer);
        break;
    }
    if (c.end == End::kClosed) {
      EXPECT_EQ(tsltest::ReadFileBytes(path), newPage);
    } else if (c.earlierPage) {
      EXPECT_EQ(tsltest::ReadFileBytes(path), "earlier build");
    } else {
      EXPECT_FALSE(tsltest::FileExists(path));
    }
    // Nothing of the new page is left anywhere else.
    EXPECT_TRUE(tsltest::ListFolder(staging).empty()) << testing::PrintToString(tsltest::ListFolder(staging));
    std::vector<std::string> left = tsltest::ListFolder(dir.path());
    left.erase(std::remove(left.begin(), left.end(), ".tessaline-new"), left.end());
    EXPECT_EQ(left.size(), c.end == End::kClosed || c.earlierPage ? 1u : 0u) << testing::PrintToString(left);
  }
}

TEST(HtmlFileWriter, CannotOpenInAMissingFolder) {
  tsltest::TempDir dir;
  EXPECT_EQ(OpenHtmlFileWriter(dir.file("missing\\page.htm").c_str()), nullptr);
  EXPECT_EQ(CloseHtmlFileWriter(nullptr), 1);
}

}  // namespace
