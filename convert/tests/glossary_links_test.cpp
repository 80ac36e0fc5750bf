// Glossary terms in paragraphs become popup links to their glossary topics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/shared/link_handlers.h"
#include "convert/tests/link_test_context.h"
#include "convert/index/word_chars.h"
#include "interfaces/record_flags.h"

namespace {

using linktest::LinkContext;
using linktest::ServiceCall;

class GlossaryLinks : public ::testing::Test {
 protected:
  GlossaryLinks() {
    EXPECT_TRUE(LoadWordCharTable(c.get()->wordChars, nullptr, nullptr));
    // Longest title first, as the build keeps them.
    c.AddTopic(20, 10, "Style sheet", "stylesheet.htm");
    styleTerm = c.AddTopic(21, 10, "Style", "style.htm");
    c.AddTopic(22, 10, "Caf\xC3\xA9", "cafe.htm");
    RecordData<TopicRecord>(c.get()->currentTopic)->options |= kLinkTerms;
  }
  std::string Link(const std::string& paragraph, int32_t options = kLinkTerms) {
    TopicRecord* topic = RecordData<TopicRecord>(c.get()->currentTopic);
    topic->options = options;
    ClearTextBuffer(c.paragraph());
    AppendToTextBuffer(c.paragraph(), paragraph.c_str());
    LinkKeywordsInParagraph(nullptr, c.get(), c.conversion());
    return c.text();
  }
  std::string Href(const char* bookmark) { return c.document("chapter.htm") + "#" + bookmark; }

  static constexpr int32_t kLinkTerms = TOPIC_OPTION_AUTOLINK;
  static constexpr int32_t kLinkTermsOnce = TOPIC_OPTION_AUTOLINK | TOPIC_OPTION_FIRST_ONLY;
  LinkContext c{2};
  RecordNode* styleTerm = nullptr;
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
  EXPECT_EQ(Link("<a href=\"x.htm\">Style</a> Style Style", kLinkTerms),
            "<a href=\"x.htm\">Style</a> " + style + "Style</a> " + style + "Style</a>");
  ClearKeywordLinkMarks(c.get());
  EXPECT_EQ(Link("Style Style", kLinkTermsOnce), style + "Style</a> Style");
  // The mark stays for the rest of the topic, until the next heading.
  EXPECT_EQ(Link("Style", kLinkTermsOnce), "Style");
  ClearKeywordLinkMarks(c.get());
  EXPECT_EQ(Link("Style", kLinkTermsOnce), style + "Style</a>");
}

// A glossary topic's own choice to link terms once is its setting, not the
// mark that it was linked in the topic being written.
TEST_F(GlossaryLinks, AGlossaryTopicThatLinksOnceItselfIsStillLinked) {
  const std::string style = "<a href=\"" + Href("_pop00000015") + "\">";
  RecordData<TopicRecord>(styleTerm)->options = kLinkTermsOnce;
  EXPECT_EQ(Link("Style Style", kLinkTermsOnce), style + "Style</a> Style");
  ClearKeywordLinkMarks(c.get());
  EXPECT_EQ(RecordData<TopicRecord>(styleTerm)->options, kLinkTermsOnce);
  EXPECT_EQ(Link("Style", kLinkTermsOnce), style + "Style</a>");
}

TEST_F(GlossaryLinks, OnlyContentsTopicsWithTheOptionAreScanned) {
  EXPECT_EQ(Link("Style", 0x0), "Style");
  RecordData<TopicRecord>(c.get()->currentTopic)->level = 9;
  EXPECT_EQ(Link("Style", kLinkTerms), "Style");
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
