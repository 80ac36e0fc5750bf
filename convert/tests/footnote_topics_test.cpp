// Word's footnote list: each footnote a popup topic; the back-links to the
// references are not written, their bookmarks stand at the popup's start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/shared/link_handlers.h"
#include "convert/tests/convert_test_support.h"
#include "convert/tests/link_test_context.h"

namespace {

using linktest::LinkContext;
using linktest::WalkFragment;

constexpr char kFootnoteList[] =
    "<div style='mso-element:footnote-list'><![if !supportFootnotes]><br clear=all>"
    "<![endif]>\r\n"
    "<div style='mso-element:footnote' id=ftn1>\r\n"
    "<p class=MsoFootnoteText><a style='mso-footnote-id:ftn1' href=\"#_ftnref1\" "
    "name=\"_ftn1\" title=\"\"><span class=MsoFootnoteReference><span "
    "style='mso-special-character:footnote'><![if !supportFootnotes]>[1]<![endif]></span>"
    "</span></a> First note.</p>\r\n"
    "</div>\r\n"
    "<div style='mso-element:footnote' id=ftn2>\r\n"
    "<p class=MsoFootnoteText><a style='mso-footnote-id:ftn2' href=\"#_ftnref2\" "
    "name=\"_ftn2\" title=\"\">[2]</a> Second <div class=box>boxed</div> note.</p>\r\n"
    "</div>\r\n"
    "</div>after";

TEST(WriteFootnoteTopics, BackLinksAreDroppedAndTheirBookmarksStandAtTheStart) {
  LinkContext c(1);
  WalkFragment(c, kFootnoteList);
  std::vector<std::string> names;
  for (const RecordNode* r = c.get()->bookmarks; r; r = r->next) {
    names.push_back(RecordData<BookmarkRecord>(r)->name);
    EXPECT_TRUE(r->flags & BOOKMARK_AT_TOPIC_START);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"_ftn1", "_ftn2"}));
  const std::string text = c.text();
  EXPECT_EQ(text.find("[1]"), std::string::npos);
  EXPECT_EQ(text.find("[2]"), std::string::npos);
  // The list ends at its own end tag; what follows is the walk's again.
  ASSERT_GE(text.size(), 5u);
  EXPECT_EQ(text.substr(text.size() - 5), "after");
  EXPECT_EQ(text.find("</div>after"), std::string::npos);
}

TEST(WriteFootnoteTopics, FootnoteTopicsAreTitledByTheirIds) {
  LinkContext c(1);
  WalkFragment(c,
               "<div style='mso-element:footnote-list'>"
               "<div style='mso-element:footnote' id=ftn7><p>Seven</p></div></div>");
  ASSERT_NE(c.get()->currentTopic, nullptr);
  EXPECT_STREQ(RecordData<TopicRecord>(c.get()->currentTopic)->title, "ftn7");
}

// A footnote's text reaches its popup page as the main walk writes text:
// characters as UTF-8, the no-break space and markup as references a page
// reader accepts, so the popup page is well-formed.
TEST(WriteFootnoteTopics, FootnoteTextWritesReferencesAsTheMainWalkDoes) {
  converttest::ReportLog log;
  converttest::BuildContextDouble build(log);
  build.Build(
      "<html><body><p>Text<a style='mso-footnote-id:ftn1' href='#_ftn1' name='_ftnref1'>[1]</a></p>"
      "<div style='mso-element:footnote-list'><div style='mso-element:footnote' id=ftn1>"
      "<p><a style='mso-footnote-id:ftn1' href='#_ftnref1' name='_ftn1'>[1]</a>"
      " a&nbsp;b &copy; c & d &#8212; e</p></div></div></body></html>");
  std::string popup;
  for (const RecordNode* topic : build.Topics())
    if (RecordData<TopicRecord>(topic)->level == 9) popup = build.PageBodies()[build.NameOf(topic)];
  EXPECT_NE(popup.find("a&#160;b \xC2\xA9 c &amp; d \xE2\x80\x94 e"), std::string::npos) << popup;
  EXPECT_EQ(popup.find("&nbsp;"), std::string::npos) << popup;
}

}  // namespace
