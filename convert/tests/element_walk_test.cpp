// The element walk over small documents: what reaches the page in pass 2
// and what is reported, for text, unknown elements, spans, divs, breaks
// and tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_page.h"
#include "convert/shared/topic_writer.h"

namespace {

using converttest::BuildContextDouble;
using converttest::Report;
using converttest::ReportLog;

// What one build leaves for the checks: the body of default.htm, and the reports of both passes in
// the order they came.
struct Walked {
  std::string page;
  std::vector<Report> reports;
};

// Builds the page in a log and build of its own, so nothing carries over from one case to the
// next. The build reports into the log, so the log is declared first and outlives it.
Walked WalkOnePage(const std::string& html) {
  ReportLog log;
  BuildContextDouble build(log);
  build.Build(html);
  return {build.PageBodies()["default.htm"], log.reports()};
}

// Wraps the inner text in depth copies of the start tag and as many of the end tag: with "<div>",
// "</div>", 2 and "x" it gives "<div><div>x</div></div>". The depth tests use it to go just past a
// limit.
std::string Nested(const char* open, const char* close, int depth, const char* inner) {
  std::string s;
  for (int i = 0; i < depth; ++i) s += open;
  s += inner;
  for (int i = 0; i < depth; ++i) s += close;
  return s;
}

// Compares each page body exactly, so an extra blank or a differently written reference fails the
// case. In the case that decodes a value once, "&amp;lt;" becomes the four characters "&lt;",
// whose ampersand is then written as "&#38;". A second decoding would leave a bare "<" in the
// attribute.
TEST(ElementWalk, TextAndElementsReachThePage) {
  const struct {
    const char* name;
    // A std::string because one input holds a zero byte. Its explicit length of 10 counts that
    // byte and the text after it, where a plain char pointer would end at "<p>a".
    std::string input;
    std::string page;
  } cases[] = {
      {"blank runs fold", "<p>a  \t b\r\n\r\n c</p>", "<p>a b c</p>"},
      // Undeclared ANSI: decoded to UTF-8, the no-break space as its reference.
      {"byte 160 and high bytes", "<p>a\xA0z\xE9</p>", "<p>a&#160;z\xC3\xA9</p>"},
      {"UTF-8 passes as characters", "<p>\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\x97\xA5</p>",
       "<p>\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xE6\x97\xA5</p>"},
      {"zero bytes dropped", std::string("<p>a\0b</p>", 10), "<p>ab</p>"},
      {"references become characters, markup stays", "<p>&#8364; &lt;&amp;</p>",
       "<p>\xE2\x82\xAC &lt;&amp;</p>"},
      {"HTML names become characters or numbers", "<p>a&nbsp;b&eacute;&mdash;&apos;</p>",
       "<p>a&#160;b\xC3\xA9\xE2\x80\x94&apos;</p>"},
      {"an ampersand starting no reference is escaped", "<p>AT&T &bogus; &#1; &</p>",
       "<p>AT&amp;T &amp;bogus; &amp;#1; &amp;</p>"},
      {"Office elements go, their content stays",
       "<p><w:Sdt DocPart=t><v:shape id=s><v:stroke joinstyle=miter/></v:shape>x</w:Sdt></p>", "<p>x</p>"},
      {"unknown element kept, values escaped", "<p><FONT Color=\"a&quot;b\" face=Arial>x</FONT></p>",
       "<p><font color=\"a&#34;b\" face=\"Arial\">x</font></p>"},
      {"bare and repeated attributes", "<table><tr><td nowrap valign=top valign=bottom>x</td></tr></table>",
       "<table><tr><td nowrap=\"nowrap\" valign=\"bottom\">x</td></tr></table>"},
      {"a reference in a value decodes once", "<p title=\"&amp;lt;\">x</p>", "<p title=\"&#38;lt;\">x</p>"},
      {"server and processing blocks copied", "<p><%= a > b %><?php x ?></p>", "<p><%= a > b %><?php x ?></p>"},
      {"span with only lang", "<p><span lang=EN-GB>x</span></p>", "<p>x</p>"},
      {"styled span kept, mso- dropped",
       "<p><span style='mso-bidi-font-size:10pt;color:red'>x</span></p>",
       "<p><span style=\"color:red;\">x</span></p>"},
      {"empty styled span dropped", "<p>a<span style='color:red'></span>b</p>", "<p>ab</p>"},
      {"raw HTML span: references become their characters",
       "<p><span class=html>&lt;b&gt;x&lt;/b&gt; &#8364;&#8734;<br></span></p>",
       "<p><b>x</b> \xE2\x82\xAC\xE2\x88\x9E</p>"},
      {"line break", "<p>a<br>b</p>", "<p>a<br />b</p>"},
      {"page break in its span drops the span",
       "<p><span style='font-size:12pt'><br clear=all style='page-break-before:always'>gone</span>kept</p>",
       "<p>kept</p>"},
      {"bare page break", "<p>a<br style='page-break-before:always'>b</p>", "<p>ab</p>"},
      {"SPAN_ bookmark names its span", "<p><span style='mso-bookmark:SPAN_tip'>x</span></p>",
       "<p><span id=\"tip\">x</span></p>"},
      {"a long SPAN_ bookmark names its span in full",
       "<p><span style='mso-bookmark:SPAN_" + std::string(200, 'b') + "'>x</span></p>",
       "<p><span id=\"" + std::string(200, 'b') + "\">x</span></p>"},
      {"SPAN_ bookmark inside its classed span",
       "<p><span class=tip><span style='mso-bookmark:SPAN_tip'>x</span></span></p>",
       "<p><span class=\"tip\">x</span></p>"},
      {"o:p and endif dropped", "<p>x<o:p></o:p><![endif]></p>", "<p>x</p>"},
      {"hr with the empty ending", "<p>a</p><hr size=2><p>b</p>", "<p>a</p><hr size=\"2\" /><p>b</p>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Walked walked = WalkOnePage(c.input);
    EXPECT_EQ(walked.page, c.page);
    // None of these inputs is worth a report, not even those that lose something on the way, such
    // as the Office elements or the text after a page break in its span.
    EXPECT_TRUE(walked.reports.empty());
  }
}

// The limit is 128 groups, so 129 is the smallest depth that must be reported. Going past it costs
// no tags: the page still carries 129 starts and 129 ends. A stray end tag is treated by kind,
// since a div's is written and reported while a span's is dropped silently.
TEST(ElementWalk, GroupsAreBoundedAndBalanced) {
  const struct {
    const char* name;
    std::string input;
    std::string page;
    // The reports expected from a single pass; the loop doubles them before comparing.
    std::vector<Report> reports;
  } cases[] = {
      {"129 nested spans: reported once, every end tag written",
       "<p>" + Nested("<span style='color:red'>", "</span>", 129, "x") + "</p>",
       "<p>" + Nested("<span style=\"color:red;\">", "</span>", 129, "x") + "</p>",
       {{3, IDS_CONVERT_GROUPS_TOO_DEEP, "128"}}},
      {"129 nested divs", Nested("<div>", "</div>", 129, "<p>x</p>"), Nested("<div>", "</div>", 129, "<p>x</p>"), {{3, IDS_CONVERT_GROUPS_TOO_DEEP, "128"}}},
      {"a div end without start", "<p>x</p></div>", "<p>x</p></div>", {{3, IDS_CONVERT_GROUPS_UNBALANCED, ""}}},
      {"a span end without start is dropped", "<p>x</span>y</p>", "<p>xy</p>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLog log;
    BuildContextDouble build(log);
    build.Build(c.input);
    EXPECT_EQ(build.PageBodies()["default.htm"], c.page);
    // Pass 1 and pass 2 each report what they meet.
    std::vector<Report> twice = c.reports;
    // Repeats the list behind itself, so a case with one report expects two and a case with none
    // still expects none.
    twice.insert(twice.end(), c.reports.begin(), c.reports.end());
    EXPECT_EQ(log.reports(), twice);
    // The depth must be back at zero after each case. The lone div end would leave -1 if it were
    // counted down without a start, and the 129 nested groups would leave a remainder if starts
    // and ends were counted differently.
    EXPECT_EQ(build.get()->writer.groupDepth, 0);
  }
}

// A paragraph longer than its buffer keeps what fits, and the loss is
// reported once per pass.
TEST(ElementWalk, OverlongParagraphIsCutAndReported) {
  // The paragraph's 70,000 letters must exceed kTextBufferChars for this test to mean anything.
  // The two searches bracket what is kept: no run of letters longer than the buffer, but one of at
  // least 60,000, so losing the whole paragraph would fail too.
  ReportLog log;
  BuildContextDouble build(log);
  build.Build("<p>" + std::string(70000, 'x') + "</p><p>next</p>");
  const std::string page = build.PageBodies()["default.htm"];
  EXPECT_EQ(page.find(std::string(kTextBufferChars + 1, 'x')), std::string::npos);
  EXPECT_NE(page.find(std::string(60000, 'x')), std::string::npos);
  // The cut ends with its own paragraph: the next one is written whole.
  EXPECT_NE(page.find("<p>next</p>"), std::string::npos);
  // The report's argument is the buffer's limit written as text, not the length of the paragraph
  // that was cut.
  const converttest::Report cut{3, IDS_CONVERT_PARAGRAPH_CUT, std::to_string(kTextBufferChars)};
  EXPECT_EQ(log.reports(), (std::vector<Report>{cut, cut}));
}

// Deeper than the span flags can follow: the spans beyond are dropped
// (reported), and their end tags do not close the spans that were kept.
TEST(ElementWalk, SpansBeyondTheTrackedDepthAreDroppedWhole) {
  // The nested spans have no attributes, so even those within the limit leave no tag on the page.
  // The styled span after them shows whether the count came out right: if the five end tags beyond
  // the limit were matched to tracked spans, its own start or end tag could be lost.
  ReportLog log;
  BuildContextDouble build(log);
  build.Build("<p>" + Nested("<span>", "</span>", kSpanDepthLimit + 5, "x") +
              "<span style='color:red'>after</span></p>");
  EXPECT_EQ(build.PageBodies()["default.htm"], "<p>x<span style=\"color:red;\">after</span></p>");
  // Five spans lie beyond the limit, yet each pass reports once, giving two reports rather than
  // ten. Checked with ASSERT because the lines below index into the list.
  ASSERT_EQ(log.reports().size(), 2u);  // once in each pass
  EXPECT_EQ(log.reports()[0].id, static_cast<UINT>(IDS_CONVERT_SPANS_TOO_DEEP));
  EXPECT_EQ(log.reports()[1], log.reports()[0]);
}

// The walk's readers take the runs of a decoded page in memory at once
// (text between tags and references, a comment's bytes, a style sheet's);
// a page read from its file comes a byte at a time. Both give the same
// pages and reports, wherever a run ends: at a blank, a reference, a tag,
// the paragraph's room, a comment's end, a sheet's comment or quote.
TEST(ElementWalk, APageFromMemoryWalksAsTheSameBytesReadOneByOne) {
  // Each input puts a boundary where a run taken at once could go wrong: dashes just before a
  // comment's end, a line break inside a quoted font name, "//" within a url, a reference that
  // comes two characters short of kTextBufferChars.
  const std::string cases[] = {
      "text before any element<p>one two&amp;three&lt;four\tfive\r\nsix  seven</p>",
      "<html><body><p>a<!-- x -- y --->b<!---->c<!-- > -- >-->d<!--- -- -->e</p></body></html>",
      "<html><head><style><!--\r\n/* Font *Definitions**/ p.A {color:red} // line p.Z{}\r\n"
      "p.B{font-family:\"A\r\nB\tC\";background:url(//host/a.gif)} /*x*y*//**/p.C{margin:1pt 2pt}"
      "\r\n--></style></head><body><p class=A>x</p><p class=B>y</p><p class=C>z</p></body></html>",
      "<p>" + std::string(70000, 'x') + " tail</p><p>next</p>",
      "<p>" + std::string(kTextBufferChars - 2, 'y') + "&amp;zz</p>",
      "<p><span class=html>&lt;b&gt;raw&lt;/b&gt; text</span> after</p><h1>Head&nbsp;line</h1>more",
      "<p><!--[if gte mso 9]><xml><w:Word>x</w:Word></xml><![endif]-->kept</p>",
  };
  for (const std::string& html : cases) {
    SCOPED_TRACE(html.substr(0, 60));
    ReportLog fromMemory;
    BuildContextDouble quick(fromMemory);
    // Build takes the text from memory and does both passes itself; the other side has to run them
    // by hand.
    quick.Build(html);
    tsltest::TempDir dir;
    const std::string path = dir.file("document.htm");
    tsltest::WriteFileBytes(path, html);
    ReportLog fromFile;
    BuildContextDouble plain(fromFile);
    // Both passes run on the same build, in order, because the second relies on what the first
    // gathered. The file is opened anew for each, so each pass reads from the first byte.
    for (int pass = 1; pass <= 2; ++pass) {
      BufferedFile file{};
      ASSERT_TRUE(OpenBufferedFile(&file, path.c_str(), GENERIC_READ));
      plain.RunPass(pass, &file);
      CloseReadBufferedFile(&file);
    }
    // Whole pages are compared, not just their bodies, so a difference outside the body counts as
    // well.
    EXPECT_EQ(quick.pages(), plain.pages());
    EXPECT_EQ(fromMemory.reports(), fromFile.reports());
  }
}

}  // namespace

namespace {

// Global because the progress callback is a plain function with no argument through which a test
// could hand it a list.
std::vector<int> g_progress;
// Keeps only the calls that carry no text and a total of 0, which are the ones that move the
// position. Calls with a text or a total are ignored, so they can't disturb the order check.
void TSL_API RecordProgress(LPCSTR text, int total, int position, HINSTANCE, UINT) {
  if (!text && total == 0) g_progress.push_back(position);
}

// The host's progress bar follows the reader through a long document, in
// steps, and rises only.
TEST(ElementWalk, ProgressFollowsTheReader) {
  // The braces zero the table, leaving its other entries null; only the progress entry is set.
  CallbackTable table{};
  table.ShowProgress = RecordProgress;
  SetTopicPageCallbacks(&table);
  // Each paragraph is 50 bytes with its line end, so the loop stops at exactly 100,000 bytes, or
  // 2,000 paragraphs. The 10 to 20 positions allowed below then mean one step for about every
  // 5,000 to 10,000 bytes.
  std::string html;
  while (html.size() < 100000) html += "<p class=MsoNormal>Some text of a paragraph.</p>\r\n";
  ReportLog log;
  BuildContextDouble build(log);
  g_progress.clear();
  // A single pass, so the positions recorded belong to one reading of the document.
  build.RunPass(1, html);
  // The table is a local of this test, so the callbacks are reset before it goes out of scope.
  // This comes ahead of the ASSERT, which would leave the test early on failure.
  SetTopicPageCallbacks(nullptr);
  // An ASSERT, since calling back() on an empty list below would be undefined.
  ASSERT_GE(g_progress.size(), 10u);
  EXPECT_LE(g_progress.size(), 20u);
  EXPECT_TRUE(std::is_sorted(g_progress.begin(), g_progress.end()));
  // A position may reach the document's size but not pass it.
  EXPECT_LE(g_progress.back(), static_cast<int>(html.size()));
}

}  // namespace
