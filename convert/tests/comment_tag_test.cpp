// Comments and Word's field blocks: XE index entries in the first pass,
// page references in both, MACROBUTTON fields of the kit and hotspot
// pictures in the second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "convert/shared/link_handlers.h"
#include "convert/tests/link_test_context.h"

namespace {

using linktest::LinkContext;
using linktest::ServiceCall;
using linktest::WalkFragment;

std::vector<std::string> PendingKeywords(const BuildContext* context) {
  std::vector<std::string> keywords;
  for (const RecordNode* r = context->writer.pendingIndexEntries; r; r = r->next)
    keywords.push_back(RecordData<IndexEntry>(r)->keyword);
  return keywords;
}

// Word's form of a field: the code in a "[if supportFields]" block, the
// end in another.
std::string Field(const std::string& code) {
  return "<!--[if supportFields]><span style='mso-element:field-begin'></span>" + code +
         "<![endif]--><!--[if supportFields]><span style='mso-element:field-end'></span>"
         "<![endif]-->";
}

TEST(HandleCommentTag, CommentsAndOtherConditionalBlocksWriteNothing) {
  const char* fragments[] = {
      "a<!-- plain comment with <b>tags</b> -->b",
      "a<!---->b",
      "a<!--[if gte mso 9]><xml><w:WordDocument></w:WordDocument></xml><![endif]-->b",
      "a<!--[if !supportFields]>x<![endif]-->b",
      "a<!--[if supportLists]-->b",
  };
  for (int pass : {1, 2}) {
    for (const char* fragment : fragments) {
      SCOPED_TRACE(fragment);
      LinkContext c(pass);
      WalkFragment(c, fragment);
      EXPECT_EQ(c.text(), "ab");
      EXPECT_TRUE(c.calls().empty());
      EXPECT_EQ(c.get()->writer.pendingIndexEntries, nullptr);
    }
  }
}

TEST(HandleCommentTag, IndexFieldsAddEntriesInTheFirstPassOnly) {
  const std::string html = "Print" + Field(" XE &quot;Printing:Setup&quot; ") + "ing" +
                           Field(
                               "<span style='mso-spacerun:yes'>&nbsp;</span>xe Fonts \\t "
                               "&quot;See Text&quot;") +
                           ".";
  LinkContext first(1);
  WalkFragment(first, html);
  EXPECT_EQ(first.text(), "Printing.");
  EXPECT_EQ(PendingKeywords(first.get()), (std::vector<std::string>{"Printing, Setup", "Fonts"}));
  EXPECT_STREQ(RecordData<IndexEntry>(first.get()->writer.pendingIndexEntries->next)->seeAlso,
               "See Text");
  LinkContext second(2);
  WalkFragment(second, html);
  EXPECT_EQ(second.text(), "Printing.");
  EXPECT_EQ(second.get()->writer.pendingIndexEntries, nullptr);
}

// A page reference as Word saves it in field blocks: its page number and
// the word "page" before it go; in the second pass a link titled after
// the bookmark's topic takes their place. The field's separator may stand
// in the code's block or in one of its own; a field whose end is missing
// keeps its number.
TEST(HandleCommentTag, PageReferenceFieldsLoseTheirPageNumber) {
  const std::string separator = "<span style='mso-element:field-separator'></span>";
  const std::string begin = "<!--[if supportFields]><span style='mso-element:field-begin'></span>";
  const std::string end = "<!--[if supportFields]><span\r\nstyle='mso-element:field-end'></span><![endif]-->";
  const struct {
    std::string html;
    const char* first;
    const char* second;
  } cases[] = {
      {"in Setup, page " + begin + "\r\nPAGEREF _Toc42 \\h " + separator + "<![endif]-->1" + end + ".",
       "in Setup, .", "in Setup, <a href=\"#_Toc42\">Setup &#38; Use</a>."},
      {"see Page " + begin + " PAGEREF _Toc42 \\h <![endif]--><!--[if supportFields]>" + separator +
           "<![endif]--><span>12</span>" + end + "!",
       "see !", "see <a href=\"#_Toc42\">Setup &#38; Use</a>!"},
      {"on page " + begin + " PAGEREF _Toc42 \\h <![endif]-->7 and more", "on page 7 and more",
       "on page 7 and more"},
      // An entry of Word's own table of contents: a link whose page number
      // Word hides; the entry keeps its one link.
      {"<a href=\"#_Toc42\">Setup" + begin + " PAGEREF _Toc42 \\h " +
           separator + "<![endif]--><span style='display:none'>3</span>" + end + "</a>",
       "Setup", "<a href=\"#_Toc42\">Setup</a>"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.html);
    for (int pass : {1, 2}) {
      LinkContext c(pass);
      RecordNode* setup = c.AddTopic(7, 2, "Setup & Use", "setup.htm");
      AddTopicBookmark(c.get(), c.conversion(), setup, "_Toc42");
      WalkFragment(c, k.html);
      EXPECT_EQ(c.text(), pass == 1 ? k.first : k.second);
    }
  }
}

TEST(HandleCommentTag, KitFieldsGoToTheirServices) {
  LinkContext c(2);
  RecordNode kitProject{};
  c.get()->kitProject = &kitProject;
  WalkFragment(c, "A" + Field(" MACROBUTTON ZepField TOP0000002AIntro &amp; more ") + "B" +
                      Field(" MACROBUTTON TslField LNK00000003<span>Go</span> on") +
                      Field(" MACROBUTTON ZepField PIC00000010") +
                      Field(" MACROBUTTON ZepField XYZ00000001no service") +
                      Field(" MACROBUTTON OtherMacro TOP00000001text") +
                      Field(" MACROBUTTON ZepField TOP0000001") + "C");
  EXPECT_EQ(c.text(), "ABC");
  EXPECT_EQ(c.calls(), (std::vector<ServiceCall>{{"WriteTopicField", "42", "Intro &#38; more"},
                                                 {"WriteLinkField", "3/243", "Go on"},
                                                 {"WritePictureField", "16", ""}}));
}

TEST(HandleCommentTag, OutsideKitBuildsMacroFieldsWriteNothing) {
  LinkContext c(2);
  WalkFragment(c, "A" + Field(" MACROBUTTON ZepField TOP0000002AIntro") + "B");
  EXPECT_EQ(c.text(), "AB");
  EXPECT_TRUE(c.calls().empty());
}

TEST(HandleCommentTag, HotspotPictureKeepsItsImgAndGetsAMap) {
  LinkContext c(2);
  tsltest::WriteFileBytes(c.document("spot.gif"), "GIF89a");
  WalkFragment(c, "x" + Field(" MACROBUTTON Quillbarn <img src=\"spot.gif\" alt=\"Spot\">") + "y");
  EXPECT_EQ(c.text(), "x<img alt=\"Spot\" usemap=\"#map1\" border=\"0\" src=\"./Images/spot.gif\" />y");
  ASSERT_NE(c.get()->writer.imageMaps, nullptr);
  EXPECT_EQ(RecordData<ImageMapEntry>(c.get()->writer.imageMaps)->path, c.document("spot.gif"));
}

TEST(HandleCommentTag, FieldBlocksNestedDeeplyEndWithoutOverrun) {
  LinkContext c(2);
  std::string html = "a";
  for (int i = 0; i < 40; ++i) html += "<!--[if supportFields]>XE x";
  html += "<![endif]-->b";
  WalkFragment(c, html);
  EXPECT_EQ(c.text().substr(0, 1), "a");
  EXPECT_EQ(c.get()->writer.pendingIndexEntries, nullptr);
}

}  // namespace
