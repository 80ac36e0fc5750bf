// The table-of-contents scanner over small RTF texts: each case gives the
// RTF and the topic tree it must give, written as name=bookmark with the
// children in braces.
#include <gtest/gtest.h>

#include <string>

#include "addins/tslauthor/word/rtf_contents.h"
#include "interfaces/record_types.h"

namespace {

using namespace author;

// Calls itself for the children, so One with a child Two gives "One=_Toc1{Two=_Toc2}". The
// bookmark is read from the record's style field, and an empty list gives "".
std::string Tree(RecordNode* first) {
  std::string out;
  for (RecordNode* topic = first; topic; topic = topic->next) {
    const auto* item = RecordData<CatalogueItemData>(topic);
    if (!out.empty()) out += ";";
    out += std::string(item->name) + "=" + item->style;
    if (topic->child) out += "{" + Tree(topic->child) + "}";
  }
  return out;
}

// The style sheet of a document with two TOC levels and a third.
const std::string kSheet =
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Times New Roman;}}{\\colortbl;\\red0\\green0\\blue0;}"
    "{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0 heading 1;}{\\*\\cs10 Default Paragraph Font;}"
    "{\\s20\\sbasedon0\\snext0 toc 1;}{\\s21\\sbasedon0 toc 2;}{\\s22 TOC 3;}}";

// One entry as Word copies a hyperlinked table of contents.
std::string Entry(int style, const std::string& text, const std::string& bookmark) {
  // Four backslashes here are two in the RTF, which is how RTF writes the single one of the
  // field's \l or \h switch. The PAGEREF field is nested in the result of the HYPERLINK field, so
  // its page number 3 lies inside the entry's own text and the scanner has to leave it out.
  return "\\pard\\plain \\s" + std::to_string(style) + " {\\field{\\*\\fldinst {HYPERLINK \\\\l \"" + bookmark +
         "\"}}{\\fldrslt {" + text + "\\tab }{\\field{\\*\\fldinst { PAGEREF " + bookmark +
         " \\\\h }}{\\fldrslt {3}}}}}\\par\n";
}

// kSheet leaves its \rtf1 group open. The three closing braces end the field's result, the field
// and then that group, so a body must have balanced braces of its own.
std::string Toc(const std::string& body) {
  return kSheet + "{\\field\\fldedit{\\*\\fldinst { TOC \\\\o \"1-3\" \\\\h }}{\\fldrslt " + body + "}}}";
}

// The mark itself is kept, and its first occurrence counts. It has to occur in the text, since the
// end position is computed from where it is found.
std::string CutAfter(const std::string& text, const std::string& mark) {
  return text.substr(0, text.find(mark) + mark.size());
}

// rtf is the complete input, including its style sheet, because the scanner learns from the style
// names which \s numbers are TOC levels. An empty tree means that no topic may come out.
struct ScanCase {
  const char* what;
  std::string rtf;
  std::string tree;
};

TEST(RtfContents, GivesTheTopicTreeOfTheTable) {
  const std::string longText(140, 'x');
  const ScanCase cases[] = {
      {"hyperlinked entries take their PAGEREF bookmarks",
       Toc(Entry(20, "Introduction", "_Toc101") + Entry(21, "Setup", "_Toc102") + Entry(20, "Use", "_Toc103")),
       "Introduction=_Toc101{Setup=_Toc102};Use=_Toc103"},
      {"a level-3 entry right after a level-1 entry is its child",
       Toc(Entry(20, "One", "_Toc1") + Entry(22, "Three", "_Toc3") + Entry(21, "Two", "_Toc2")),
       "One=_Toc1{Three=_Toc3;Two=_Toc2}"},
      {"a first entry below level 1 goes to the top",
       Toc(Entry(21, "Two", "_Toc2") + Entry(20, "One", "_Toc1")), "Two=_Toc2;One=_Toc1"},
      {"entry text is cut at 128 characters", Toc(Entry(20, longText, "_Toc9")),
       std::string(128, 'x') + "=_Toc9"},
      {"code-page bytes reach UTF-8 and escapes give their characters",
       Toc(Entry(20, "Caf\\'e9 \\'80\\~x\\_y\\-z", "_Toc5")), "Caf\xC3\xA9 \xE2\x82\xAC x-yz=_Toc5"},
      {"a \\u character replaces its stand-in",
       Toc(Entry(20, "A\\u8364?B", "_Toc6")),
       "A\xE2\x82\xAC"
       "B=_Toc6"},
      {"escaped braces and backslashes are no text and no groups",
       Toc(Entry(20, "L\\{e\\}f\\\\t", "_Toc7")), "Left=_Toc7"},
      {"bookmarks and other ignorable groups in an entry are not text",
       Toc("\\pard\\plain \\s20 {\\field{\\*\\fldinst {HYPERLINK \\\\l \"_Toc8\"}}{\\fldrslt {{\\*\\bkmkstart _Toc8}"
           "Heading{\\*\\bkmkend _Toc8}\\tab }{\\field{\\*\\fldinst { PAGEREF _Toc8 \\\\h }}{\\fldrslt {12}}}}}\\par "),
       "Heading=_Toc8"},
      {"leading and trailing blanks are dropped", Toc(Entry(20, "   Spaced   ", "_Toc4")), "Spaced=_Toc4"},
      {"an entry without a bookmark makes no topic",
       Toc("\\pard\\plain \\s20 Contents\\par " + Entry(20, "Real", "_Toc1")), "Real=_Toc1"},
      {"text in a style that is not a TOC style makes no topic",
       Toc("\\pard\\plain \\s1 {\\field{\\*\\fldinst PAGEREF _Toc1 \\\\h}{\\fldrslt 1}}Heading\\par "), ""},
      {"a style whose name carries an alias is not a TOC style",
       "{\\rtf1{\\stylesheet{\\s20 toc 1,Contents 1;}}" + Entry(20, "Aliased", "_Toc1") + "}", ""},
      {"the page number of a PAGEREF field is not text",
       Toc("\\pard\\plain \\s20 Plain entry\\tab {\\field{\\*\\fldinst PAGEREF _Toc2 \\\\h}{\\fldrslt 42}}\\par "),
       "Plain entry=_Toc2"},
      {"headers, footnotes and pictures are skipped",
       Toc("{\\header \\pard\\s20 Head {\\field{\\*\\fldinst PAGEREF _Toc0}{\\fldrslt 1}}\\par}"
           "{\\pict\\wmetafile8 0a0b}" +
           Entry(20, "After", "_Toc1")),
       "After=_Toc1"},
      {"a file cut off inside an entry gives the entries before it",
       CutAfter(Toc(Entry(20, "Whole", "_Toc1") + Entry(20, "Cut", "_Toc2")), "Cu"),
       "Whole=_Toc1"},
      {"a file cut off inside an escape or the style sheet gives nothing", "{\\rtf1{\\stylesheet{\\s20 toc", ""},
      {"a lone backslash and a half escape at the end", "{\\rtf1 \\'4", ""},
      {"an unbalanced close before any group", "}}}\\par{{" + Entry(20, "Odd", "_Toc1"), ""},
  };
  for (const ScanCase& c : cases) {
    RecordNode* list = nullptr;
    // The list starts null and no parent group is given. The returned number is not looked at
    // here, so broken input is judged by the tree alone.
    ScanRtfContents(c.rtf, &list, nullptr);
    EXPECT_EQ(Tree(list), c.tree) << c.what;
    DeleteAllFromLinkedList(&list);
  }
}

// One has the child Two, while Three has none, so the two top-level topics show the flags with and
// without the parent mark.
TEST(RtfContents, TopicsBelongToTheGroupAndParentsAreMarked) {
  // The group serves only as an address for the parent pointers. It lives on the stack and is not
  // in the list, so deleting the list leaves it alone.
  RecordNode group{};
  RecordNode* list = nullptr;
  const std::string rtf = Toc(Entry(20, "One", "_Toc1") + Entry(21, "Two", "_Toc2") + Entry(20, "Three", "_Toc3"));
  // Three entries give 2, not 3, as the result.
  EXPECT_EQ(ScanRtfContents(rtf, &list, &group), 2);
  // Stops the test before the lines below would read through a null pointer.
  ASSERT_TRUE(list && list->next);
  EXPECT_EQ(list->parent, &group);
  EXPECT_EQ(list->image, kTopicImage);
  EXPECT_EQ(list->flags, kTopicFlags | kTopicParentFlags);
  EXPECT_EQ(list->next->flags, kTopicFlags);
  ASSERT_TRUE(list->child);
  // A nested topic points to the topic above it, not to the group; only the top level gets the
  // group as its parent.
  EXPECT_EQ(list->child->parent, list);
  DeleteAllFromLinkedList(&list);
}

// Whatever the text, the scan stays within it (the view below ends where
// the bytes after it would make a valid entry).
TEST(RtfContents, ReadsOnlyTheBytesItIsGiven) {
  // The second entry follows directly in the same string and uses \s20, which the sheet before it
  // defines, so a scan running past the end would find a usable topic "Beyond".
  const std::string whole = Toc(Entry(20, "Inside", "_Toc1")) + Entry(20, "Beyond", "_Toc2");
  const size_t inside = Toc(Entry(20, "Inside", "_Toc1")).size();
  RecordNode* list = nullptr;
  // The view has no zero at its end: the next byte is the backslash of the second entry's \pard.
  // The scan therefore has to stop by the view's length.
  ScanRtfContents(std::string_view(whole.data(), inside), &list, nullptr);
  EXPECT_EQ(Tree(list), "Inside=_Toc1");
  DeleteAllFromLinkedList(&list);
}

}  // namespace
