// Links inside the whole walk over a Word page, both passes as a build runs
// them: footnotes become popup topics titled by their ids, the reference
// becomes a link to the popup's bookmark, DIV_ bookmarks become divs, and
// index fields reach the topic that holds them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/shared/link_handlers.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_handlers.h"

namespace {

using converttest::BuildContextDouble;
using converttest::ReportLog;

// Stands in for the page-writer service: the link as the services write
// it, its href as given.
void TSL_API WriteLink(BufferedFile*, BuildContext* context, RecordNode*, const char* text,
                       char* href) {
  // The href goes in raw while the text is escaped, so the tests below can search a page for the
  // exact href that the services were given.
  AppendToTextBuffer(ParagraphOf(context), (std::string("<a href=\"") + href + "\">").c_str());
  AppendEscapedToTextBuffer(ParagraphOf(context), text);
  AppendToTextBuffer(ParagraphOf(context), "</a>");
}

// The footnote's two anchors point at each other: the reference is named _ftnref1 and links to
// #_ftn1, the note's own marker the reverse. Two neighbouring paragraphs carry the same DIV_box
// bookmark and the one after them does not, which shows where the div has to end.
constexpr char kPage[] =
    "<html><head><style>h1 {margin:0}</style></head><body>\r\n"
    "<h1>Printing</h1>\r\n"
    "<p class=MsoNormal>Printers need a note<a style='mso-footnote-id:ftn1' href=\"#_ftn1\" "
    "name=\"_ftnref1\"><span class=MsoFootnoteReference>[1]</span></a> first."
    "<!--[if supportFields]><span style='mso-element:field-begin'></span> XE "
    "&quot;Printers:Drivers&quot; <![endif]--></p>\r\n"
    "<p class=MsoNormal><span style='mso-bookmark:DIV_box'>Boxed one</span></p>\r\n"
    "<p class=MsoNormal><span style='mso-bookmark:DIV_box'>Boxed two</span></p>\r\n"
    "<p class=MsoNormal>Plain</p>\r\n"
    "<div style='mso-element:footnote-list'><![if !supportFootnotes]><br clear=all>"
    "<![endif]>\r\n"
    "<div style='mso-element:footnote' id=ftn1>\r\n"
    "<p class=MsoFootnoteText><a style='mso-footnote-id:ftn1' href=\"#_ftnref1\" "
    "name=\"_ftn1\">[1]</a> Drivers come first.</p>\r\n"
    "</div>\r\n</div>\r\n</body></html>";

TEST(LinkWalk, FootnotesDivBookmarksAndIndexFieldsThroughBothPasses) {
  ReportLog log;
  BuildContextDouble build(log);
  build.AddPageStyle("h1", "", 1);
  // Set before Build, since the passes write their links through this service.
  build.get()->services.RewriteLinkHref = &WriteLink;
  build.Build(kPage);

  std::vector<std::string> topics;
  for (const RecordNode* topic : build.Topics()) {
    const TopicRecord* data = RecordData<TopicRecord>(topic);
    topics.push_back(std::string(data->title) + "/" + std::to_string(data->level));
  }
  // Level 1 comes from the page style added above; the popup gets level 9 without any style being
  // added for it.
  EXPECT_EQ(topics, (std::vector<std::string>{"Printing/1", "ftn1/9"}));

  std::vector<std::string> bookmarks;
  for (const RecordNode* r = build.get()->bookmarks; r; r = r->next) {
    const BookmarkRecord* bookmark = RecordData<BookmarkRecord>(r);
    bookmarks.push_back(std::string(bookmark->name) + " in " +
                        RecordData<TopicRecord>(bookmark->topic)->title +
                        (r->flags & BOOKMARK_AT_TOPIC_START ? " (start)" : ""));
  }
  // The reference stands in the middle of a paragraph, so its bookmark lacks the start flag; the
  // note's marker is the first thing in the popup and has it.
  EXPECT_EQ(bookmarks, (std::vector<std::string>{"_ftnref1 in Printing", "_ftn1 in ftn1 (start)"}));

  ASSERT_NE(build.get()->indexEntries, nullptr);
  // The colon between the two parts of the XE field arrives as a comma and a space, and the quotes
  // are gone.
  EXPECT_STREQ(RecordData<IndexEntry>(build.get()->indexEntries)->keyword, "Printers, Drivers");
  const TopicRecord* printing = RecordData<TopicRecord>(build.Topics()[0]);
  // Compares pointers: the topic must refer to the very record in the build's index list, not to
  // another with the same keyword.
  EXPECT_EQ(printing->keywords[0], build.get()->indexEntries);

  const auto pages = build.PageBodies();
  // The pages are taken by position below, the main one first and the popup second, so a wrong
  // count has to stop the test here.
  ASSERT_EQ(pages.size(), 2u);
  const std::string& main = pages.begin()->second;
  // The word before the reference becomes the text of the link, and the [1] marker goes from both
  // pages.
  EXPECT_NE(main.find("Printers need a <a href=\"#_ftn1\">note</a> first."), std::string::npos)
      << main;
  EXPECT_EQ(main.find("[1]"), std::string::npos) << main;
  const size_t box = main.find("<div id=\"box\">");
  ASSERT_NE(box, std::string::npos) << main;
  const size_t two = main.find("Boxed two");
  // Searched from the opening tag on, so this is the first end tag after it. Had each paragraph a
  // div of its own, it would come before "Boxed two" and the comparison with two would fail.
  const size_t close = main.find("</div>", box);
  EXPECT_LT(main.find("Boxed one"), two);
  EXPECT_LT(two, close);
  const size_t plain = main.find("Plain");
  // A text that is not found gives npos, the largest size_t. The other comparisons fail on that by
  // themselves, but close < npos would pass, so this one needs its own check.
  ASSERT_NE(plain, std::string::npos) << main;
  EXPECT_LT(close, plain);
  const std::string& popup = (++pages.begin())->second;
  EXPECT_NE(popup.find("Drivers come first."), std::string::npos) << popup;
  EXPECT_EQ(popup.find("[1]"), std::string::npos) << popup;
  // A clean walk reports nothing; whatever was logged fails the test with its level, id and
  // argument.
  for (const converttest::Report& report : log.reports())
    ADD_FAILURE() << report.level << " " << report.id << " " << report.argument;
}

// A heading that is no page style stays inside its topic: links to its
// bookmark carry the name, so the page must carry the anchor, while the
// bookmark of the heading that starts the topic needs none.
TEST(LinkWalk, BookmarksInsideATopicKeepTheirAnchors) {
  ReportLog log;
  BuildContextDouble build(log);
  // Only h1 is a page style here, so the h2 below starts no topic and the whole document makes one
  // page.
  build.AddPageStyle("h1", "", 1);
  build.get()->services.RewriteLinkHref = &WriteLink;
  build.Build(
      "<html><head></head><body>\r\n"
      "<h1><a name=\"_Toc1\"></a>Printing</h1>\r\n"
      "<p class=MsoNormal>See <a href=\"#_Toc2\">drivers</a>.</p>\r\n"
      "<h2><a name=\"_Toc2\"></a>Drivers</h2>\r\n"
      "<p class=MsoNormal>Word marks <a name=\"here\"></a>this place.</p>\r\n"
      "</body></html>");

  std::vector<std::string> bookmarks;
  for (const RecordNode* r = build.get()->bookmarks; r; r = r->next) {
    bookmarks.push_back(std::string(RecordData<BookmarkRecord>(r)->name) +
                        (r->flags & BOOKMARK_AT_TOPIC_START ? " (start)" : ""));
  }
  // The list keeps document order, and only the bookmark in the h1 is flagged as the topic's
  // start.
  EXPECT_EQ(bookmarks, (std::vector<std::string>{"_Toc1 (start)", "_Toc2", "here"}));
  const auto pages = build.PageBodies();
  ASSERT_EQ(pages.size(), 1u);
  const std::string& page = pages.begin()->second;
  EXPECT_NE(page.find("<a name=\"_Toc2\"></a>Drivers"), std::string::npos) << page;
  EXPECT_NE(page.find("Word marks <a name=\"here\"></a>this place."), std::string::npos) << page;
  // Searches for the bare name, so neither an anchor nor a link may mention it.
  EXPECT_EQ(page.find("_Toc1"), std::string::npos) << page;
  for (const converttest::Report& report : log.reports())
    ADD_FAILURE() << report.level << " " << report.id << " " << report.argument;
}

}  // namespace
