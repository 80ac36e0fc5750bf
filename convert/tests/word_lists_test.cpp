/*
 * Checks how the list markers Word writes as text become HTML lists. A marker is first classified
 * by its text and font, then BeginListItem places it among the open lists, and
 * PrepareListParagraph returns the list tags due before the paragraph and turns the paragraph into
 * an item. One ListLevels carries the open lists from paragraph to paragraph, and CloseListLevels
 * must come last to close what is still open. ConvertLists runs this sequence over a fixture page,
 * while the other tests call the steps singly.
 */
#include "convert/reader/word_lists.h"

#include <gtest/gtest.h>

#include <string>

#include "common/text/small_html_tag_reader.h"
#include "convert/convert_string_ids.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/tests/convert_test_support.h"
#include "convert/reader/text_buffer.h"

namespace {

using converttest::ReportLog;

// One row of the table below. A type of 0 means that no list type is set, and the start counts
// only for "ol" rows.
struct MarkerCase {
  const char* text;
  const char* font;
  const char* element;
  char type;
  int start;
  const char* kept;  // Word's text as the marker keeps it
};

class ClassifyListMarkerTest : public testing::TestWithParam<MarkerCase> {};

TEST_P(ClassifyListMarkerTest, FromTheVisibleText) {
  const MarkerCase& c = GetParam();
  const ListMarker marker = ClassifyListMarker(c.text, c.font);
  EXPECT_STREQ(marker.element, c.element);
  EXPECT_EQ(marker.type, c.type);
  EXPECT_STREQ(marker.text, c.kept);
  // Bullets have no number, so the start given in their rows is not compared.
  if (marker.element[0] == 'o') {
    EXPECT_EQ(marker.start, c.start);
  }
}

// The font can outweigh the text: "1" set in Symbol is a bullet. Of a number with several parts
// the last counts, so "1.2." starts at 2. "i." is read as roman 1 and not as the ninth letter, yet
// "C." is the third letter and not roman 100. A number too large is held at 1000000. The text is
// kept for numbers and for a bullet without a known shape, such as "-".
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyListMarkerTest,
    testing::Values(MarkerCase{"\xC2\xB7      ", "", "ul", 'd', 1, ""},
                    MarkerCase{"\xC2\xB7", "Symbol", "ul", 'd', 1, ""},
                    MarkerCase{"o   ", "\"Courier New\"", "ul", 'c', 1, ""},
                    MarkerCase{"\xC2\xA7 ", "Wingdings", "ul", 's', 1, ""},
                    MarkerCase{"\xC3\x98", "Wingdings", "ul", 'd', 1, ""},
                    MarkerCase{"-", "", "ul", 0, 1, "-"},
                    MarkerCase{"", "", "ul", 'd', 1, ""},
                    MarkerCase{"1.     ", "", "ol", 0, 1, "1."},
                    MarkerCase{"12.", "", "ol", 0, 12, "12."},
                    MarkerCase{"1.2.", "", "ol", 0, 2, "1.2."},
                    MarkerCase{"2.1.1.", "", "ol", 0, 1, "2.1.1."},
                    MarkerCase{"(3)", "", "ol", 0, 3, "(3)"},
                    MarkerCase{"1)", "", "ol", 0, 1, "1)"},
                    MarkerCase{"a)", "", "ol", 'a', 1, "a)"},
                    MarkerCase{"C.", "", "ol", 'A', 3, "C."},
                    MarkerCase{"iv.", "", "ol", 'i', 4, "iv."},
                    MarkerCase{"i.", "", "ol", 'i', 1, "i."},
                    MarkerCase{"XII)", "", "ol", 'I', 12, "XII)"},
                    MarkerCase{"1", "Symbol", "ul", 'd', 1, ""},
                    MarkerCase{"99999999999999.", "", "ol", 0, 1000000, "99999999999999."}));

// The font a marker is set in tells the bullet's shape, wherever it
// stands in the list of fonts the style names, however long that list is.
TEST(ReadListMarker, TheMarkersFontIsFoundAnywhereInALongFontList) {
  // Adds quoted names until the list has at least 200 characters, so that the font that matters
  // stands far behind the start.
  std::string fallbacks;
  for (int i = 0; fallbacks.size() < 200; ++i) fallbacks += "\"Fallback Face " + std::to_string(i) + "\",";
  // The character is the same in all three cases. Only with Wingdings among the fonts is it a
  // square; without it the bullet has no type.
  const struct {
    std::string fonts;
    char type;
  } cases[] = {
      {"Wingdings", 's'},
      {fallbacks + "Wingdings", 's'},
      {fallbacks + "\"Times New Roman\"", 0},
  };
  for (const auto& c : cases) {
    // The cases differ at the end of the list, so the trace shows its last 20 characters. The size
    // is tested first because the subtraction would wrap around for a shorter name.
    SCOPED_TRACE(c.fonts.substr(c.fonts.size() > 20 ? c.fonts.size() - 20 : 0));
    ReportLog log;
    // What follows Word's "<![if !supportLists]>" for a bullet item.
    converttest::Document file("<span style='font-family:" + c.fonts +
                               "'>&#167;<span style='font:7.0pt \"Times New Roman\"'>&nbsp; "
                               "</span></span><![endif]>Item");
    ASSERT_TRUE(file.opened());
    const ListMarker marker = ReadListMarker(file.get(), log.host());
    EXPECT_STREQ(marker.element, "ul");
    EXPECT_EQ(marker.type, c.type);
    EXPECT_TRUE(log.reports().empty());
  }
}

TEST(ListPlacement, FromWordsListDeclaration) {
  // Case and extra spaces do not matter. Level 0 stands for no placement, which is the result for
  // a missing level, for "level0" and for a list number too large to hold.
  const struct {
    const char* value;
    int list, level;
  } cases[] = {{"l4 level2 lfo6", 4, 2}, {" l0  level1 lfo1", 0, 1}, {"L12 Level9 lfo3", 12, 9}, {"Ignore", 0, 0}, {"l1 level0 lfo1", 0, 0}, {"l99999999999 level1", 0, 0}, {"l3", 0, 0}, {"", 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const ListPlacement placement = ParseListPlacement(c.value);
    EXPECT_EQ(placement.level, c.level);
    // Without a level the list number has no meaning and is not compared.
    if (c.level) {
      EXPECT_EQ(placement.list, c.list);
    }
  }
}

TEST(DefaultListMarker, AsABrowserNumbersItems) {
  EXPECT_EQ(DefaultListMarker(0, 7), "7.");
  EXPECT_EQ(DefaultListMarker('a', 3), "c.");
  // Letters run on after Z as column names do: 28 is 26 + 2, hence "AB".
  EXPECT_EQ(DefaultListMarker('A', 28), "AB.");
  EXPECT_EQ(DefaultListMarker('i', 14), "xiv.");
  EXPECT_EQ(DefaultListMarker('I', 1999), "MCMXCIX.");
}

// A paragraph writer reduced to what lists need: paragraphs with their
// markers, other tags dropped.
std::string ConvertLists(const std::string& path, ReportLog* log) {
  BufferedFile file;
  EXPECT_TRUE(OpenBufferedFile(&file, path.c_str(), GENERIC_READ)) << path;
  ListLevels lists{};
  TextBuffer text{};
  OpenTextBuffer(&text);
  // The opening tag is held back until its end tag, because the marker that decides between a
  // paragraph and a list item comes only after it.
  RecordNode* paragraph = nullptr;
  std::string out;
  char c = 0;
  while (ReadBufferedByte(&file, &c)) {
    if (c != '<') {
      // Text outside a paragraph and line breaks are left out, so the expected strings need not
      // repeat the fixture's layout.
      if (paragraph && c != '\r' && c != '\n') AppendCharToTextBuffer(&text, c);
      continue;
    }
    RecordNode* tag = ReadNextTag(&file, log->host(), nullptr, 0);
    if (!tag) break;
    const std::string name = RecordData<TagRecord>(tag)->name;
    if (name == "p") {
      paragraph = tag;
      // The record now belongs to paragraph. Clearing tag keeps the deletion at the end of the
      // loop from freeing it.
      tag = nullptr;
      ClearTextBuffer(&text);
    } else if (name == "![if" && paragraph && GetTagValue(tag, "!supportLists]", nullptr, 0)) {
      // As the writer does: the whole class, none for a paragraph without one.
      std::string className;
      (void)GetWholeTagValue(paragraph, "class", &className);
      // The file stands right behind the "![if" tag here, where ReadListMarker expects it. The
      // marker is read away from the file, so its characters do not end up in the item's text.
      BeginListItem(&lists, log->host(), ReadListMarker(&file, log->host()), className.c_str(),
                    ListPlacementOf(paragraph));
    } else if (name == "/p" && paragraph) {
      // This goes out before the paragraph itself, since it holds the tags that open or close
      // lists ahead of it. It may also rename the record to "li", so the start and end tags below
      // are written only afterwards.
      out += PrepareListParagraph(&lists, log->host(), paragraph);
      // The style is kept both as a value and as a parsed record. Both are removed so that the
      // expected strings show no more than the class.
      RemoveTagValue(paragraph, "style");
      DeleteTagRecord(&RecordData<TagRecord>(paragraph)->style);
      TextBuffer start{};
      OpenTextBuffer(&start);
      AppendTagToTextBuffer(&start, paragraph, nullptr);
      out += start.text + std::string(text.text) + "</" + RecordData<TagRecord>(paragraph)->name + ">\n";
      CloseTextBuffer(&start);
      DeleteTagRecord(&paragraph);
    }
    DeleteTagRecord(&tag);
  }
  // A list that runs to the end of the page has no later paragraph to close it.
  out += CloseListLevels(&lists);
  DeleteTagRecord(&paragraph);
  CloseTextBuffer(&text);
  CloseReadBufferedFile(&file);
  return out;
}

TEST(WordLists, Word2000MarkersBecomeNestedLists) {
  ReportLog log;
  // The third step opens its list with start 3, and the fourth goes on in the same list without a
  // new start. A list's end tag comes with the paragraph that ends it, which is why "</ol></ul>"
  // stands right before "After".
  EXPECT_EQ(ConvertLists(converttest::FixturePath("lists_word2000.htm"), &log),
            "<p class=\"MsoNormal\">Intro</p>\n"
            "<ul type=\"disc\"><li class=\"MsoListBullet\">First bullet</li>\n"
            "<li class=\"MsoListBullet\">Second bullet</li>\n"
            // A list of another class opens inside the open one.
            "<ol start=\"3\"><li class=\"MsoListNumber\">Third step</li>\n"
            "<ol type=\"a\"><li class=\"MsoListNumber2\">Sub step</li>\n"
            "</ol><li class=\"MsoListNumber\">Fourth step</li>\n"
            "</ol></ul><p class=\"MsoNormal\">After</p>\n");
  EXPECT_TRUE(log.reports().empty());
}

TEST(WordLists, Word2002BulletsStayBulletsAndNumbersKeepTheirStart) {
  ReportLog log;
  // The last item ends the page, so its "</ol>" comes from CloseListLevels and has no line break
  // after it.
  EXPECT_EQ(ConvertLists(converttest::FixturePath("lists_word2002.htm"), &log),
            "<ul type=\"disc\"><li class=\"MsoListParagraphCxSpFirst\">Bullet one</li>\n"
            "<li class=\"MsoListParagraphCxSpMiddle\">Bullet two</li>\n"
            "<li class=\"MsoListParagraphCxSpLast\">Bullet three</li>\n"
            "</ul><p class=\"MsoNormal\">Between</p>\n"
            "<ol start=\"12\"><li class=\"MsoListParagraphCxSpFirst\">Twelve</li>\n"
            "<li class=\"MsoListParagraphCxSpLast\">Thirteen&#8217;s end</li>\n"
            "</ol>");
  EXPECT_TRUE(log.reports().empty());
}

TEST(WordLists, ListItemsGetLiStyleAndDeepNestingStopsAtTheLastLevel) {
  ReportLog log;
  ListLevels lists{};
  std::string out;
  for (int i = 0; i < 20; ++i) {
    // Each item has a class not seen before, so each asks for a list inside the one before, until
    // no level is left.
    BeginListItem(&lists, log.host(), ClassifyListMarker("1.", ""), ("L" + std::to_string(i)).c_str());
    RecordNode* p = NewTagRecord("p");
    SetTagValue(p, "class", ("L" + std::to_string(i)).c_str());
    out += PrepareListParagraph(&lists, log.host(), p);
    char indent[16];
    EXPECT_EQ(GetTagValue(RecordData<TagRecord>(p)->style, "text-indent", indent, sizeof indent), 1);
    // Items past the last level are still list items; they just open no further list.
    EXPECT_STREQ(RecordData<TagRecord>(p)->name, "li");
    DeleteTagRecord(&p);
  }
  EXPECT_EQ(lists.depth, kListLevels);
  // The depth is reported once for the whole run, not again for each item that finds no deeper
  // level.
  ASSERT_EQ(log.reports().size(), 1u);
  EXPECT_EQ(log.reports()[0].id, static_cast<UINT>(IDS_CONVERT_LISTS_TOO_DEEP));
  out += CloseListLevels(&lists);
  size_t opened = 0, closed = 0;
  // Stepping one character past a match lets the next search move on instead of finding the same
  // tag again.
  for (size_t at = 0; (at = out.find("<ol", at)) != std::string::npos; ++at) ++opened;
  for (size_t at = 0; (at = out.find("</ol>", at)) != std::string::npos; ++at) ++closed;
  EXPECT_EQ(opened, static_cast<size_t>(kListLevels));
  EXPECT_EQ(closed, opened);
}

TEST(WordLists, CorpusMarkersClassifyWithoutReport) {
  const std::string folder = converttest::FolderFromEnvironment("TSL_WORDHTML");
  const std::string page = folder + "\\en_wdk_storport_readme_word14.htm";
  BufferedFile file;
  ASSERT_FALSE(folder.empty()) << "no Word pages: the pages saved by Word belong beside the repository (../shared/wordhtml)";
  ASSERT_TRUE(OpenBufferedFile(&file, page.c_str(), GENERIC_READ)) << page;
  ReportLog log;
  int bullets = 0, numbers = 0;
  char c = 0;
  while (ReadBufferedByte(&file, &c)) {
    if (c != '<') continue;
    RecordNode* tag = ReadNextTag(&file, log.host(), nullptr, 0);
    if (!tag) break;
    // Skipped as a whole, so that tags inside a comment are not counted as markers.
    if (strcmp(RecordData<TagRecord>(tag)->name, "!--") == 0) SkipHtmlComment(&file);
    // Reading the marker also moves the file past it. The first letter of its element, "ul" or
    // "ol", then picks the counter to raise.
    if (strcmp(RecordData<TagRecord>(tag)->name, "![if") == 0 &&
        GetTagValue(tag, "!supportLists]", nullptr, 0))
      ++(ReadListMarker(&file, log.host()).element[0] == 'u' ? bullets : numbers);
    DeleteTagRecord(&tag);
  }
  CloseReadBufferedFile(&file);
  EXPECT_TRUE(log.reports().empty());
  // Every list of the readme is numbered, its right-aligned roman numbers
  // ("iii." after Word's padding) among them.
  EXPECT_EQ(bullets, 0);
  // The exact number also fails when a marker is missed or read twice.
  EXPECT_EQ(numbers, 97);
}

}  // namespace
