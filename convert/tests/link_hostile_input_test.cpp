// Documents cut short, over-long names and values, and deep nesting reach
// the link handlers as they stand: every case ends with bounded text and
// no handler reads or writes beyond its buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "convert/shared/link_handlers.h"
#include "convert/index/word_chars.h"
#include "convert/tests/link_test_context.h"
#include "interfaces/record_flags.h"

namespace {

using linktest::LinkContext;
using linktest::WalkFragment;

std::string Repeat(const std::string& text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

TEST(LinkHandlers, HostileFragmentsEndCleanlyInBothPasses) {
  const std::string longName(5000, 'n');
  // Each fragment breaks one expectation: a missing end tag, a value of thousands of characters,
  // more end tags than start tags, or deep nesting. The last one is built with an explicit length
  // because a plain C string would stop at its zero byte.
  const std::string fragments[] = {
      "<a href=\"x.htm\">never closed",
      "<a href=\"" + std::string(3000, 'h') + "\">" + std::string(3000, 'w') + "</a>",
      "<a href=\"x.htm\" word=\"" + std::string(4000, 'w') + "\">x</a>",
      "<a name=\"" + longName + "\"></a><a name=\"SPAN_" + longName +
          "\">s</a>"
          "<a name=\"DIV_" +
          longName + "\"></a>",
      Repeat("<a name=\"n\">", 5000) + Repeat("</a>", 6000),
      "<!--[if supportFields]> XE \"never ended",
      "<!--[if supportFields]> MACROBUTTON Quillbarn <img src=\"" + std::string(2000, 'p') +
          ".gif\"><![endif]-->",
      "<!--[if " + std::string(3000, 'x') + " supportFields]>XE y<![endif]-->",
      "<!--" + std::string(70000, '-'),
      Repeat("<!--[if supportFields]>", 200) + "XE deep" + Repeat("<![endif]-->", 200),
      "<a style='mso-footnote-id:ftn1' href=\"#_ftn1\">",
      "<span style='mso-field-code:\" PAGEREF " + longName + " \\h \"'>" + Repeat("<span>", 3000),
      "<div style='mso-element:footnote-list'>" + Repeat("<div>", 3000) +
          "<div style='mso-element:footnote' id=\"" + longName + "\">x",
      "<img src=\"" + std::string(3000, 'i') + "\" alt=\"" + std::string(3000, 'a') +
          ":b\" "
          "width=\"99999999999999999999\">",
      "<a style='mso-subdocument:yes' href=\"" + longName + ".doc\">",
      std::string("<a href=\"x.htm\">\xA0\x93\x94\0\x01</a>", 24),
  };
  // Both passes get every fragment, since the handlers record in the first and write in the
  // second. A fresh context each time keeps one fragment's open anchors and pending records out of
  // the next.
  for (int pass : {1, 2}) {
    for (const std::string& fragment : fragments) {
      SCOPED_TRACE(fragment.substr(0, 60));
      LinkContext c(pass);
      WalkFragment(c, fragment);
      // The comment of 70000 dashes is by itself longer than this bound, so the limit is really
      // put to the test.
      EXPECT_LE(c.text().size(), 65534u);
      // The deepest fragment opens 5000 anchors and then closes 6000, so the depth has to stay
      // within that range of tags.
      EXPECT_LE(c.get()->writer.anchorGroupDepth, 6000);
      // The 5000-character names must not reach a record whole. strlen also relies on the stored
      // name being terminated.
      for (const RecordNode* r = c.get()->writer.pendingBookmarks; r; r = r->next)
        EXPECT_LT(strlen(RecordData<BookmarkRecord>(r)->name), 260u);
      const TopicRecord* topic = RecordData<TopicRecord>(c.get()->currentTopic);
      EXPECT_LT(strlen(topic->title), 129u);
    }
  }
}

TEST(LinkHandlers, AParagraphFullOfTermsKeepsWithinItsBuffer) {
  LinkContext c(2);
  ASSERT_TRUE(LoadWordCharTable(c.get()->wordChars, nullptr, nullptr));
  // Level 10 puts this topic on the glossary list, so its title "a" is the term to link. The
  // current topic remains "Chapter".
  c.AddTopic(30, 10, "a", "a.htm");
  // Set on the current topic, whose paragraph is about to be linked, not on the glossary topic.
  RecordData<TopicRecord>(c.get()->currentTopic)->options = TOPIC_OPTION_AUTOLINK;
  // 30000 times two characters is 60000, which fits the 65534 that the test above allows. Even a
  // bare <a href=""></a> adds 15 characters per term, 450000 in all, so the linked form can't fit.
  const std::string terms = Repeat("a ", 30000);
  AppendToTextBuffer(c.paragraph(), terms.c_str());
  LinkKeywordsInParagraph(nullptr, c.get(), c.conversion());
  // Linked, the paragraph would not fit: it keeps its text.
  EXPECT_EQ(c.text(), terms);
}

}  // namespace
