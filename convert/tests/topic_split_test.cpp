// Word HTML documents split into topics: both passes of a build over small
// fixtures, compared with golden files holding the topic records of pass 1
// and the text each page received in pass 2.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "common/tests/support/test_support.h"
#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_writer.h"
#include "interfaces/record_flags.h"

namespace {

using converttest::BuildContextDouble;
using converttest::ReportLog;

std::string Describe(const BuildContextDouble& build, const ReportLog& log) {
  std::string out;
  for (const RecordNode* record : build.Topics()) {
    const TopicRecord* topic = RecordData<TopicRecord>(record);
    out += "topic " + std::to_string(topic->number) + " level " + std::to_string(topic->level) +
           " options " + std::to_string(topic->options) + " \"" + topic->title + "\" -> " +
           build.NameOf(record) + (record->parent ? " under " + build.NameOf(record->parent) : "") +
           "\n";
  }
  for (const auto& report : log.reports())
    out += "report " + std::to_string(report.level) + " " + std::to_string(report.id) + " \"" +
           report.argument + "\"\n";
  const auto bodies = build.PageBodies();
  for (const RecordNode* record : build.Topics()) {
    const auto found = bodies.find(build.NameOf(record));
    out += "== " + build.NameOf(record) + "\n" + (found == bodies.end() ? "" : found->second) + "\n";
  }
  return out;
}

// Compares with the golden file beside the fixture; TSL_UPDATE_GOLDEN=1
// rewrites it (look at the difference before committing it).
void ExpectGolden(const std::string& name, const std::string& actual) {
  const std::string path = converttest::FixturePath("walk\\" + name + ".golden");
  if (converttest::FolderFromEnvironment("TSL_UPDATE_GOLDEN") == "1") tsltest::WriteFileBytes(path, actual);
  ASSERT_TRUE(tsltest::FileExists(path)) << "missing golden file " << path;
  EXPECT_EQ(tsltest::ReadFileBytes(path), actual) << "golden file " << path;
}

std::string Fixture(const std::string& name) {
  return tsltest::ReadFileBytes(converttest::FixturePath("walk\\" + name));
}

// Builds the fixture with h1 to h`levels` as page styles of their level
// and compares the result with its golden file.
void ExpectGoldenBuild(const std::string& name, int levels) {
  ReportLog log;
  BuildContextDouble build(log);
  for (int level = 1; level <= levels; ++level)
    build.AddPageStyle(("h" + std::to_string(level)).c_str(), "", level);
  build.Build(Fixture(name + ".htm"));
  ExpectGolden(name, Describe(build, log));
}

TEST(TopicSplit, HeadingsBecomeTopicsInBothPasses) { ExpectGoldenBuild("headings", 3); }

TEST(TopicSplit, GroupsBreaksAndRawHtml) { ExpectGoldenBuild("groups", 1); }

// A br that opens a styled span is no page break: pass 1 keeps what
// follows it exactly as pass 2 does, so the topics of both passes match.
TEST(TopicSplit, LineBreakInStyledSpanKeepsTheHeadingInBothPasses) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  build.Build(
      "<style>h1 {font-size:16pt}</style><h1>One</h1><p>x</p>"
      "<p><span style='color:red'><br>kept</span></p><h1>Two</h1><p>y</p>");
  EXPECT_TRUE(log.reports().empty());
  ASSERT_EQ(build.Topics().size(), 2u);
  EXPECT_EQ(build.NameOf(build.Topics()[1]), "Two.htm");
  EXPECT_NE(build.PageBodies()["default.htm"].find("<span style=\"color:red;\"><br />kept</span>"),
            std::string::npos);
}

// Blocks inside a link belong to the walk in both passes: the second pass
// finds every topic the first made, and what the blocks hold is written.
TEST(TopicSplit, BlocksInsideALinkSplitAlikeInBothPasses) {
  struct Case {
    const char* html;
    const char* lastBody;
  };
  const Case cases[] = {
      {"<a href=\"x.htm\"><table><tr><td>t</td></tr></table></a><h1>A</h1>\n<h1>B</h1>", "B"},
      {"<h1>A</h1><p><a href=\"x.htm\">see <h1>B</h1><p>inside</p></a>after</p>", "inside"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.html);
    ReportLog log;
    BuildContextDouble build(log);
    build.AddPageStyle("h1", "", 1);
    build.Build(k.html);
    for (const auto& report : log.reports()) EXPECT_NE(report.id, IDS_CONVERT_TOPIC_NOT_FOUND);
    const auto topics = build.Topics();
    ASSERT_EQ(topics.size(), 2u);
    EXPECT_STREQ(RecordData<TopicRecord>(topics[1])->title, "B");
    EXPECT_NE(build.PageBodies()[build.NameOf(topics[1])].find(k.lastBody), std::string::npos);
  }
}

// The home page keeps its name: a later topic titled like it is renamed
// instead of overwriting the start page.
TEST(TopicSplit, TopicTitledLikeTheHomePageGetsAnotherName) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  build.Build(
      "<style>h1 {font-size:16pt}</style><h1>Welcome</h1><p>home</p>"
      "<h1>default</h1><p>other</p><h1>Welcome</h1><p>third</p>");
  ASSERT_EQ(build.Topics().size(), 3u);
  EXPECT_EQ(build.NameOf(build.Topics()[0]), "default.htm");
  EXPECT_EQ(build.NameOf(build.Topics()[1]), "default_2.htm");
  EXPECT_EQ(build.NameOf(build.Topics()[2]), "Welcome.htm");
  const auto bodies = build.PageBodies();
  EXPECT_NE(bodies.at("default.htm").find("home"), std::string::npos);
  EXPECT_NE(bodies.at("default_2.htm").find("other"), std::string::npos);
}

TEST(TopicSplit, DocumentWithoutHeadingsIsOneTopicTitledAfterItsItem) {
  ReportLog log;
  BuildContextDouble build(log);
  build.Build("<p class=MsoNormal>Only text</p>");
  ASSERT_EQ(build.Topics().size(), 1u);
  EXPECT_STREQ(RecordData<TopicRecord>(build.Topics()[0])->title, "Document title");
  EXPECT_EQ(build.PageBodies()["default.htm"], "<p class=\"MsoNormal\">Only text</p>");
  const auto& files = build.outputFiles();
  EXPECT_EQ(std::count(files.begin(), files.end(), "default.htm"), 1);
}

// A document that ends inside a tag (reported) still ends its last topic,
// which then gets its final name.
TEST(TopicSplit, DocumentCutShortStillNamesItsLastTopic) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  build.RunPass(1, "<style>h1 {x:y}</style><h1>A</h1><h1>B</h1><p title='never closed");
  ASSERT_EQ(build.Topics().size(), 2u);
  EXPECT_EQ(build.NameOf(build.Topics()[0]), "default.htm");
  EXPECT_EQ(build.NameOf(build.Topics()[1]), "B.htm");
  ASSERT_EQ(log.reports().size(), 1u);
  EXPECT_EQ(log.reports()[0].id, static_cast<UINT>(IDS_CONVERT_TAG_UNTERMINATED));
}

// A page copied as it stands is one page named after its document, made
// unique among the build's names; no topic of the contents is made.
TEST(TopicSplit, CopiedPagesKeepTheirDocumentsName) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  const std::string page = "<html><body><h1>Not split</h1><h1>Still one page</h1></body></html>";
  build.RunPass(2, page, TOPIC_WALK_COPY);
  build.RunPass(2, page, TOPIC_WALK_COPY);
  EXPECT_TRUE(log.reports().empty());
  EXPECT_EQ(build.contents(), nullptr);
  std::vector<std::string> names;
  for (const RecordNode* topic : build.Topics()) names.push_back(build.NameOf(topic));
  EXPECT_EQ(names, (std::vector<std::string>{"document.htm", "document_2.htm"}));
  const std::string& text = build.pages().at("document.htm");
  EXPECT_NE(text.find("<h1>Not split</h1>"), std::string::npos) << text;
  EXPECT_NE(text.find("<h1>Still one page</h1>"), std::string::npos) << text;
}

}  // namespace

namespace {

std::vector<std::string> Titles(const BuildContextDouble& build) {
  std::vector<std::string> titles;
  for (const RecordNode* topic : build.Topics()) titles.push_back(RecordData<TopicRecord>(topic)->title);
  return titles;
}

std::vector<std::string> IndexWords(const BuildContextDouble& build) {
  std::vector<std::string> words;
  for (const RecordNode* w = build.get()->words; w; w = w->next)
    if (w->type == REC_WORD) words.push_back(RecordData<WordRecord>(w)->word);
  return words;
}

// A heading Word left empty is no contents entry: it stays a paragraph of
// the topic it stands in (here the first, which the next heading names).
TEST(TopicSplit, EmptyHeadingStartsNoTopic) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  build.AddPageStyle("h2", "", 2);
  build.Build(
      "<style>h1 {x:y} h2 {x:y}</style><h1><o:p>&nbsp;</o:p></h1><p>Intro</p>"
      "<h1>First</h1><p>one</p><h2>&nbsp; <span>&#160;</span></h2><p>two</p>"
      "<h1>Second</h1><p>three</p>");
  EXPECT_EQ(Titles(build), (std::vector<std::string>{"First", "Second"}));
  const auto bodies = build.PageBodies();
  EXPECT_NE(bodies.at("default.htm").find("two"), std::string::npos);
  for (const auto& report : log.reports()) EXPECT_LT(report.level, 3) << report.id;
}

// What Word hides (a contents entry's page number) stays out of the page,
// the titles and the search words.
TEST(TopicSplit, HiddenTextStaysHidden) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  build.Build(
      "<style>h1 {x:y}</style><p class=MsoToc1>Requirements<span style='display:none;"
      "mso-hide:screen'>. </span><span style='display: none'><span>secret</span>3</span></p>"
      "<h1>Setup<span style='display:none'> hidden</span></h1><p>Install"
      "<b style='display:none'>invisible</b> now<img style='display:none' src=x.gif></p>"
      "<h1>Next</h1>");
  EXPECT_EQ(Titles(build), (std::vector<std::string>{"Setup", "Next"}));
  for (const auto& [page, body] : build.PageBodies()) {
    for (const char* hidden : {"secret", "hidden", "invisible", ". 3", "x.gif"})
      EXPECT_EQ(body.find(hidden), std::string::npos) << page << ": " << hidden;
  }
  const std::vector<std::string> words = IndexWords(build);
  for (const char* hidden : {"secret", "hidden", "invisible"})
    EXPECT_EQ(std::count(words.begin(), words.end(), hidden), 0) << hidden;
  EXPECT_EQ(std::count(words.begin(), words.end(), "install"), 1);
}

}  // namespace

// A document whose map names a classed style of an element (Word's
// Heading 7 is p.MsoHeading7) and whose sheet also styles that element
// bare: only the classed paragraphs start pages. Plain paragraphs and the
// numbered list paragraphs Word writes as plain paragraphs stay in their
// heading's page, the list items as a list.
TEST(TopicSplit, AClassedParagraphStyleTakesOnlyItsOwnParagraphs) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  build.AddPageStyle("p", "MsoHeading7", 7);
  build.properties()->attr = GLOBAL_HTML_LISTS;
  build.Build(
      "<style>h1 {x:y} p {margin:0} p.MsoHeading7, li.MsoHeading7 {x:y}</style>"
      "<h1>Setup</h1><p>Do this:</p>"
      "<p style='margin-left:.5in;text-indent:-.25in;mso-list:l0 level1 lfo1'><![if !supportLists]>"
      "<span style='mso-list:Ignore'>1.<span style='font:7.0pt \"Times New Roman\"'>&nbsp; </span></span>"
      "<![endif]>Open a window</p>"
      "<p style='margin-left:1.0in;text-indent:-.25in;mso-list:l0 level2 lfo1'><![if !supportLists]>"
      "<span style='mso-list:Ignore'>a.<span style='font:7.0pt \"Times New Roman\"'>&nbsp; </span></span>"
      "<![endif]>Type the command</p>"
      "<p class=MsoHeading7>Details</p><p>More text</p>");
  EXPECT_EQ(Titles(build), (std::vector<std::string>{"Setup", "Details"}));
  const auto bodies = build.PageBodies();
  ASSERT_EQ(bodies.count("default.htm"), 1u);
  const std::string& setup = bodies.at("default.htm");
  const size_t first = setup.find("Open a window");
  const size_t second = setup.find("Type the command");
  ASSERT_NE(first, std::string::npos) << setup;
  ASSERT_NE(second, std::string::npos) << setup;
  // The second item is a level deeper, in a list of its own inside the
  // first item.
  const size_t outer = setup.find("<ol");
  const size_t inner = setup.find("<ol", first);
  EXPECT_LT(outer, first) << setup;
  EXPECT_LT(inner, second) << setup;
  EXPECT_EQ(setup.find("</ol>"), setup.find("</ol>", second)) << setup;
  EXPECT_NE(setup.find("Do this:"), std::string::npos) << setup;
  EXPECT_EQ(bodies.at("Details.htm").find("Open a window"), std::string::npos);
  for (const auto& report : log.reports()) EXPECT_LT(report.level, 3) << report.id;
}
