// Glossary terms in paragraphs become popup links to their glossary topics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/link_handlers.h"
#include "convert/tests/link_test_context.h"
#include "convert/word_chars.h"

namespace {

using linktest::LinkContext;
using linktest::ServiceCall;

class GlossaryLinks : public ::testing::Test {
 protected:
  GlossaryLinks() {
    LoadWordCharTable(c.get()->wordChars, nullptr, nullptr);
    // Longest title first, as the build keeps them.
    c.AddTopic(20, 10, "Style sheet", "stylesheet.htm");
    c.AddTopic(21, 10, "Style", "style.htm");
    c.AddTopic(22, 10, "Caf\xC3\xA9", "cafe.htm");
    RecordData<TopicRecord>(c.get()->currentTopic)->options |= 0x1;
  }
  std::string Link(const std::string& paragraph, int32_t options = 0x1) {
    TopicRecord* topic = RecordData<TopicRecord>(c.get()->currentTopic);
    topic->options = options;
    ClearTextBuffer(c.paragraph());
    AppendToTextBuffer(c.paragraph(), paragraph.c_str());
    LinkKeywordsInParagraph(nullptr, c.get());
    return c.text();
  }
  std::string Href(const char* bookmark) { return c.document("chapter.htm") + "#" + bookmark; }

  LinkContext c{2};
};

TEST_F(GlossaryLinks, TermsAreLinkedLongestFirstAtWordStarts) {
  const std::string sheet = "<a href=\"" + Href("_pop00000014") + "\">";
  const std::string style = "<a href=\"" + Href("_pop00000015") + "\">";
  EXPECT_EQ(Link("A style&nbsp; sheet and a Style."),
            "A " + sheet + "style sheet</a> and a " + style + "Style</a>.");
  EXPECT_EQ(Link("Stylesheets, restyle, styles"), "Stylesheets, restyle, styles");
  // A letter of another script is part of the word: no term inside it.
  EXPECT_EQ(Link("Men\xC3\xBCstyle, \xD0\x98style"), "Men\xC3\xBCstyle, \xD0\x98style");
  // A reference that stands for a separator still starts a word.
  EXPECT_EQ(Link("a&#160;Style; b&amp;Style"),
            "a&#160;" + style + "Style</a>; b&amp;" + style + "Style</a>");
  EXPECT_EQ(Link("<b>Caf\xC3\xA9</b> <i class=\"style\">x</i>"),
            "<b><a href=\"" + Href("_pop00000016") + "\">Caf\xC3\xA9</a></b> <i class=\"style\">x</i>");
}

TEST_F(GlossaryLinks, ExistingLinksAndOncePerTopic) {
  const std::string style = "<a href=\"" + Href("_pop00000015") + "\">";
  EXPECT_EQ(Link("<a href=\"x.htm\">Style</a> Style Style", 0x1),
            "<a href=\"x.htm\">Style</a> " + style + "Style</a> " + style + "Style</a>");
  ClearKeywordLinkMarks(c.get());
  EXPECT_EQ(Link("Style Style", 0x3), style + "Style</a> Style");
  // The mark stays for the rest of the topic, until the next heading.
  EXPECT_EQ(Link("Style", 0x3), "Style");
  ClearKeywordLinkMarks(c.get());
  EXPECT_EQ(Link("Style", 0x3), style + "Style</a>");
}

TEST_F(GlossaryLinks, OnlyContentsTopicsWithTheOptionAreScanned) {
  EXPECT_EQ(Link("Style", 0x0), "Style");
  RecordData<TopicRecord>(c.get()->currentTopic)->level = 9;
  EXPECT_EQ(Link("Style", 0x1), "Style");
}

TEST_F(GlossaryLinks, EachPopupBookmarkIsMadeOnce) {
  Link("Style Style Style");
  Link("Style");
  int bookmarks = 0;
  for (const RecordNode* r = c.get()->bookmarks; r; r = r->next) ++bookmarks;
  EXPECT_EQ(bookmarks, 1);
  EXPECT_STREQ(RecordData<BookmarkRecord>(c.get()->bookmarks)->name, "_pop00000015");
}

}  // namespace
