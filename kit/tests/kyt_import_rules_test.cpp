// The value rules of the predecessor import: the output chosen by the help
// system code, window units and flags, keyword folders, style flags and
// CSS, jump-topic URLs, the citation switch and field codes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interfaces/engine_settings_types.h"
#include "interfaces/record_flags.h"
#include "kit/kyt/kyt_import_rules.h"
#include "kit/tests/kit_in_process.h"
#include "kit/tests/kyt_fixture.h"

namespace {

using kyt::KytRecord;
using kyt::ModuleItem;

// Two inputs decide the pair, but in this table the variant matters for code 167 alone: 163 with
// variant 5 gives the same pair as 161 with 0. Codes 160 and 0 share one answer, engine 7 with
// contents 1. An expected contents item of {0, 0} means no contents module goes with the engine.
TEST(KytImportRules, TheHelpSystemCodeChoosesEngineAndContents) {
  struct Case {
    uint16_t code, variant;
    ModuleItem engine, contents;
  };
  const Case cases[] = {
      {161, 0, {MODULE_MODCHM, 1}, {0, 0}},
      {163, 5, {MODULE_MODCHM, 1}, {0, 0}},
      {165, 0, {MODULE_MODBASE, 7}, {0, 0}},
      {167, 0, {MODULE_MODCHM, 1}, {0, 0}},
      {167, 1, {MODULE_MODBASE, 7}, {MODULE_MODCHM, 2}},
      {167, 2, {MODULE_MODBASE, 7}, {MODULE_MODCHM, 3}},
      {167, 3, {MODULE_MODBASE, 7}, {0, 0}},
      {171, 0, {MODULE_MODBASE, 7}, {MODULE_MODTOCPLUS, 3}},
      {172, 0, {MODULE_MODBASE, 7}, {MODULE_MODTOCPLUS, 2}},
      {160, 0, {MODULE_MODBASE, 7}, {MODULE_MODTOCPLUS, 1}},
      {0, 0, {MODULE_MODBASE, 7}, {MODULE_MODTOCPLUS, 1}},
  };
  for (const Case& c : cases) {
    const kyt::OutputChoice choice = kyt::ChooseOutput(c.code, c.variant);
    EXPECT_EQ(choice.engine, c.engine) << c.code << "/" << c.variant;
    EXPECT_EQ(choice.contents, c.contents) << c.code << "/" << c.variant;
  }
}

// Builds a main or contents window record for the tests below. The record and its window body have
// a flag word apiece: flags lands on the record, windowFlags on the body, and the rules read them
// separately, so a bit put in the wrong one changes nothing or means something else.
std::unique_ptr<KytRecord> Window(uint32_t flags, uint16_t width, uint16_t fifth, uint32_t windowFlags = 0) {
  auto record = std::make_unique<KytRecord>();
  record->chain = 20;
  record->flags = flags;
  record->window = std::make_unique<kyt::KytWindow>();
  record->window->width = width;
  record->window->fifth = fifth;
  record->window->windowFlags = windowFlags;
  return record;
}

TEST(KytImportRules, TheContentsPaneTakesItsShareOfTheMainWindow) {
  struct Case {
    uint32_t flags;
    uint16_t width, fifth, mainWidth;
    int percent;
  };
  // With 0x4000000 in the record's flags the fifth value is measured: 200 of 800 is 25, and 200 of
  // the fallback 320 is 62.5, cut to 62. Without the bit the width counts, and not as a plain
  // ratio: 160 against 640 is expected to be 50, not 25. Results stop at 100, as for 2000 against
  // 640.
  const Case cases[] = {
      {0, 160, 0, 640, 50},
      {0x4000000, 160, 200, 800, 25},
      {0x4000000, 160, 200, 0, 62},  // a main window of no width: 320 wide
      {0, 0, 0, 640, 0},
      {0, 1000, 0, 640, 100},  // wider than the whole window
      {0x4000000, 160, 2000, 640, 100},
  };
  for (const Case& c : cases) {
    const auto contents = Window(c.flags, c.width, c.fifth);
    const auto main = Window(0, c.mainWidth, 0);
    EXPECT_EQ(kyt::ContentsPercent(*contents, *main), c.percent) << c.flags << " " << c.mainWidth;
  }
}

TEST(KytImportRules, WindowUnitsAndFlags) {
  // Both results fit a factor of 2.5 with the fraction dropped toward zero: 101 gives 252.5 and so
  // 252, while -3 gives -7.5 and so -7. Rounding down would turn the second into -8.
  EXPECT_EQ(kyt::HtmlHelpUnits(101), 252);
  EXPECT_EQ(kyt::HtmlHelpUnits(-3), -7);
  EXPECT_EQ(kyt::TargetUnits(101), 63);
  // Every bit goes in, so the expected value is the exact set that may come through, 0x801727 in
  // all. A rule that lets one more bit pass, or loses one, fails here.
  EXPECT_EQ(kyt::HtmlHelpFormatFlags(0xFFFFFFFFu), 0x800000u | 0x1000u | 0x400u | 0x200u | 0x100u | 0x20u | 0x7u);
  EXPECT_EQ(kyt::HtmlHelpContentsFormatFlags(0x100u | 0x2u | 0x8u), uint32_t{HHXFORMAT_RAISED_EDGE | HHXFORMAT_LINES});
  struct Tabs {
    uint32_t windowFlags, flags;
  };
  // Bit 0x4 works in reverse: when it is clear, the contents tab is still set but HHTABS_HIDE_TOC
  // joins it. So 0 gives two flags and 0x4 gives one. The other bits add their tabs directly, as
  // 0x2004 shows by adding the index to what 0x4 gives.
  for (const Tabs& t : {Tabs{0x4, HHTABS_CONTENTS}, Tabs{0, HHTABS_CONTENTS | HHTABS_HIDE_TOC},
                        Tabs{0x2004, HHTABS_CONTENTS | HHTABS_INDEX},
                        Tabs{0x1000 | 0x80000 | 0x100000 | 0x400000 | 0x4,
                             HHTABS_CONTENTS | HHTABS_BINARY_TOC | HHTABS_ADVANCED_SEARCH | HHTABS_FAVORITES |
                                 HHTABS_SEARCH}})
    EXPECT_EQ(kyt::HtmlHelpTabFlags(t.windowFlags), t.flags) << std::hex << t.windowFlags;
  // The default size is what remains when the first word has neither 0x40000 nor 0x80000; either
  // of them drops HHSIZE_DEFAULT. Topmost comes from 0x10 in the second word and is independent of
  // that, so the third call still returns it without the default.
  EXPECT_EQ(kyt::HtmlHelpSizeFlags(0, 0x10), HHSIZE_DEFAULT | HHSIZE_TOPMOST);
  EXPECT_EQ(kyt::HtmlHelpSizeFlags(0x40000, 0), 0u);
  EXPECT_EQ(kyt::HtmlHelpSizeFlags(0x80000, 0x10), static_cast<uint32_t>(HHSIZE_TOPMOST));
  EXPECT_EQ(kyt::WebTabFlags(0x1000 | 0x2000 | 0x8), uint32_t{TABS_FIND | TABS_INDEX | TABS_SINGLE_INDEX_TOPIC});
}

TEST(KytImportRules, TargetWindowsKeepToTheHelpWindowAndOthersTakeTheirState) {
  struct Case {
    uint32_t attr, recordFlags;
    bool main;
    uint32_t flags;
  };
  // The attributes given are kept, as 0x40 shows, and HHTARGET_INCLUDE is added by OR, so a value
  // that has it already stays the same. The record's 0x20000 and 0x10 become maximized and topmost
  // unless the target is the main window, where both are ignored.
  const Case cases[] = {
      {0, 0, false, HHTARGET_INCLUDE},
      {0, 0x20000, false, HHTARGET_INCLUDE | HHTARGET_MAXIMIZED},
      {0, 0x10, false, HHTARGET_INCLUDE | HHTARGET_TOPMOST},
      {0x40, 0x20010, false, 0x40 | HHTARGET_INCLUDE | HHTARGET_MAXIMIZED | HHTARGET_TOPMOST},
      {0, 0x20010, true, HHTARGET_INCLUDE},
      {HHTARGET_INCLUDE, 0, true, HHTARGET_INCLUDE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kyt::HtmlHelpTargetFlags(c.attr, c.recordFlags, c.main), c.flags)
        << std::hex << c.attr << " " << c.recordFlags << " " << c.main;
}

TEST(KytImportRules, ShownButtonsSetTheirBitsAndHiddenOnesNone) {
  auto window = Window(0, 640, 0);
  // The vector owns the button records while the window's subChain holds bare pointers to them.
  // Because the elements are unique_ptrs, growth of the vector moves the pointers but not the
  // records, so addresses already in subChain stay valid. A vector of plain records would break
  // that.
  std::vector<std::unique_ptr<KytRecord>> buttons;
  auto button = [&](uint16_t type, uint32_t flags) {
    buttons.push_back(std::make_unique<KytRecord>());
    buttons.back()->type = type;
    buttons.back()->flags = flags;
    window->subChain.push_back(buttons.back().get());
  };
  // Here 0x20000 in a button record's flags means that the button is shown. The same bit in a
  // window record means maximized in the target test above, so its meaning depends on the kind of
  // record that carries it.
  button(406, 0x20000);
  button(204, 0x20000);
  button(410, 0x20000);
  button(408, 0x20000);
  button(400, 0);  // not shown
  // Four shown buttons account for four of these flags. The fifth, HHBUTTONS_TEXT, belongs to no
  // button: it comes from the window's own flag word, which is still 0 here.
  EXPECT_EQ(kyt::HtmlHelpButtonFlags(*window),
            HHBUTTONS_TEXT | HHBUTTONS_HOME | HHBUTTONS_BACK | HHBUTTONS_PREVIOUS | HHBUTTONS_OPTIONS);
  // This bit is a negative one: setting it takes HHBUTTONS_TEXT away and leaves the buttons' own
  // flags alone. A window with no flags therefore has labelled buttons.
  window->window->windowFlags = 0x40000000u;
  EXPECT_EQ(kyt::HtmlHelpButtonFlags(*window), HHBUTTONS_HOME | HHBUTTONS_BACK | HHBUTTONS_PREVIOUS | HHBUTTONS_OPTIONS);
}

TEST(KytImportRules, KeywordGroupsFileTheirKeywordsByLetter) {
  struct Case {
    const char* group;
    char letter;
    kyt::IndexFolder folder;
  };
  // The group's name is matched with its case, so "associated keys" falls back to K where
  // "Associated keys" gives A. A multikey table takes the letter at the end of its name, and an
  // unknown name such as "Glossary" also falls back to K. The folder then follows from the letter:
  // K is standard, A associative, and the L, M and B used here go to help.
  const Case cases[] = {
      {"Index", 'K', kyt::IndexFolder::kStandard},
      {"Multikey table - L", 'L', kyt::IndexFolder::kHelp},
      {"Multikey table - M", 'M', kyt::IndexFolder::kHelp},
      {"Associated keys", 'A', kyt::IndexFolder::kAssociative},
      {"Delphi entry keys", 'B', kyt::IndexFolder::kHelp},
      {"associated keys", 'K', kyt::IndexFolder::kStandard},
      {"Glossary", 'K', kyt::IndexFolder::kStandard},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(kyt::KeywordLetter(c.group), c.letter) << c.group;
    EXPECT_EQ(kyt::IndexFolderOf(kyt::KeywordLetter(c.group)), c.folder) << c.group;
  }
}

TEST(KytImportRules, TopicStylesTakeTheirFormatTopicsFlagsAndLines) {
  // The style's own bits below the five options stay whole; the options
  // are the format topic's.
  constexpr uint32_t kOwnBits = ~uint32_t{TOPICSTYLE_NEW};
  constexpr uint32_t kLowBit = 0x2;  // no meaning in these flags, kept like the others
  // The title option is reversed between the two sides: a topic flag word of 0 yields
  // TOPICSTYLE_SHOWS_TITLE, so a case that wants no option at all must pass kTopicHidesTitle. The
  // first case does so with every style bit set, and exactly the TOPICSTYLE_NEW bits are cleared
  // from the result.
  struct Case {
    uint32_t style;
    uint32_t topic;
    uint32_t flags;
  } cases[] = {
      {0xFFFFFFFFu, kyt::kTopicHidesTitle, kOwnBits},
      {TOPICSTYLE_NAME_FIXED | kLowBit, kyt::kTopicHidesTitle, TOPICSTYLE_NAME_FIXED | kLowBit},
      {0, 0, TOPICSTYLE_SHOWS_TITLE},
      {0,
       kyt::kTopicHidesTitle | kyt::kTopicTitleArea | kyt::kTopicAutoLink | kyt::kTopicFirstOnly | kyt::kTopicFindAll,
       TOPICSTYLE_TITLE_AREA | TOPICSTYLE_AUTOLINK | TOPICSTYLE_FIRST_ONLY | TOPICSTYLE_FIND_ALL},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kyt::TopicStyleFlags(c.style, c.topic), c.flags) << std::hex << c.style << " " << c.topic;
  // The number of lines is held between 1 and 5: 0 and -2 rise to 1, 9 falls to 5, and 3 passes
  // unchanged.
  for (auto [given, lines] : {std::pair{0, 1}, std::pair{3, 3}, std::pair{9, 5}, std::pair{-2, 1}})
    EXPECT_EQ(kyt::TopicStyleLines(given), lines);
}

TEST(KytImportRules, LinkStylesBecomeRulesForEveryLinkState) {
  KytRecord font;
  font.chain = 10;
  font.name = "Verdana";
  KytRecord style;
  style.chain = 17;
  style.flags = kyt::kLinkStyleBold | kyt::kLinkStyleOwnColour;
  style.styleBody = std::make_unique<kyt::KytStyle>();
  // The style refers to the font record by pointer, as a resolved reference does after reading, so
  // font has to outlive each call that uses the style.
  style.styleBody->font.to = &font;
  style.styleBody->fontSize = 9;
  style.styleBody->colour = 0x00332211;  // red 0x11, green 0x22, blue 0x33
  const auto rules = kyt::LinkStyleRules(style);
  // Five properties for four link states make 20 rules, grouped by state. The index is state * 5 +
  // property, so the colour, property 4, is at 4 for link, at 2 * 5 + 4 = 14 for hover and at 3 *
  // 5 + 4 = 19 for visited. It is an ASSERT because the lines below index the list.
  ASSERT_EQ(rules.size(), 20u);
  EXPECT_EQ(rules[0], (std::pair<std::string, std::string>{"link:font-family", "Verdana"}));
  EXPECT_EQ(rules[1], (std::pair<std::string, std::string>{"link:font-size", "9pt"}));
  EXPECT_EQ(rules[2], (std::pair<std::string, std::string>{"link:font-weight", "bold"}));
  EXPECT_EQ(rules[3], (std::pair<std::string, std::string>{"link:text-decoration", "none"}));
  EXPECT_EQ(rules[4], (std::pair<std::string, std::string>{"link:color", "#112233"}));
  EXPECT_EQ(rules[14].first, "hover:color");
  EXPECT_EQ(rules[19].first, "visited:color");
  // The underline flag adds no rule; it merely stops "text-decoration: none" from being written.
  // The black flag gives #000000 although the body still holds 0x00332211, since the own-colour
  // flag is now off.
  style.flags = kyt::kLinkStyleUnderlined | kyt::kLinkStyleBlack | kyt::kLinkStyleItalic;
  style.styleBody->font.to = nullptr;
  const auto plain = kyt::LinkStyleRules(style);
  // Four states with two rules apiece, the italic and the colour. The body's size is still 9, yet
  // no font-size rule appears: without a font record the size is left out along with the family.
  ASSERT_EQ(plain.size(), 8u);
  EXPECT_EQ(plain[0], (std::pair<std::string, std::string>{"link:font-style", "italic"}));
  EXPECT_EQ(plain[1], (std::pair<std::string, std::string>{"link:color", "#000000"}));
}

TEST(KytImportRules, JumpTopicsOpenTheirFileAsAUrl) {
  EXPECT_EQ(kyt::JumpTopicUrl("C:\\Help\\a:b.htm"), "file:///C|/Help/a:b.htm");
  EXPECT_EQ(kyt::JumpTopicUrl("\\\\server\\share\\x.doc"), "file://///server/share/x.doc");
}

TEST(KytImportRules, TheCitationFooterIsAskedForOnlyByABlockThatHoldsTheBit) {
  kyt::KytHeader header;
  header.citation = "Copyright";
  // The block is shared with the header, so the later changes to its data are seen through
  // header.blocks without storing it again.
  auto block = std::make_shared<kyt::KytObjectBlock>();
  block->data.assign(176, 0);
  // The value is a little-endian 32-bit number at offset 172, so its third byte, at 174, holds
  // bits 16 to 23: 0x08 there is 0x08 << 16 = 0x80000. The 176 bytes end exactly with this value.
  block->data[172 + 2] = 0x08;  // 0x80000
  // Blocks are filed by help code less 160, so this is index 7 and the one block filled. Codes
  // 161, 163 and 166 are expected to want the footer too, which means they are answered from this
  // same block and not from their own index; 165 is not.
  header.blocks[167 - 160] = block;
  struct Case {
    uint16_t code;
    bool wanted;
  };
  // The comma expression stores the code in the header before WantsCitation reads it. Codes 0 and
  // 159 lie below 160 and 200 lies far above, so they have no block and must give false.
  for (const Case& c : {Case{167, true}, Case{161, true}, Case{163, true}, Case{166, true}, Case{165, false},
                        Case{0, false}, Case{200, false}, Case{159, false}})
    EXPECT_EQ((header.helpCode = c.code, kyt::WantsCitation(header)), c.wanted) << c.code;
  header.helpCode = 167;
  block->data.resize(100);  // too short to hold the value
  EXPECT_FALSE(kyt::WantsCitation(header));
  // The data is long enough again and has every bit set, so the empty citation is the one thing
  // left that can refuse the footer.
  block->data.assign(176, 0xFF);
  header.citation.clear();
  EXPECT_FALSE(kyt::WantsCitation(header));
}

TEST(KytImportRules, FieldCodesNameTheirRecordAndKeepTheirText) {
  struct Case {
    const char* code;
    bool parsed;
    const char* letters;
    uint32_t id;
    const char* text;
  };
  // The name is three letters followed by up to eight hex digits in either case, and the text is
  // whatever comes after, its leading space included. Spaces before the field code are skipped. In
  // "GRP12x" the digits stop at x, so the id is 0x12, and the x does not turn up in the text. A
  // code with no reference after the field's name is not parsed.
  const Case cases[] = {
      {"MACROBUTTON KytField LNK0000002A Read on", true, "LNK", 0x2A, " Read on"},
      {"   MACROBUTTON KytField KYT000000ff", true, "KYT", 0xFF, ""},
      {"MACROBUTTON KytField PIC00000001 ", true, "PIC", 1, " "},
      {"MACROBUTTON KytField GRP12x", true, "GRP", 0x12, ""},
      {"MACROBUTTON KytField", false, "", 0, ""},
      {"", false, "", 0, ""},
  };
  for (const Case& c : cases) {
    kyt::KytFieldReference reference;
    ASSERT_EQ(kyt::ParseKytFieldCode(c.code, &reference), c.parsed) << c.code;
    if (!c.parsed) continue;
    EXPECT_EQ(reference.letters, c.letters) << c.code;
    EXPECT_EQ(reference.id, c.id) << c.code;
    EXPECT_EQ(reference.text, c.text) << c.code;
  }
}

// Turns the fixture into bytes and reads them; callers expect 1 for success. The bytes are gone on
// return, so the tests rely on the project holding no pointer into them.
int ReadFixture(kytfix::KytFile& file, kyt::KytProject* project) {
  const std::vector<uint8_t> bytes = file.Make();
  return kyt::ReadKytProject(bytes.data(), bytes.size(), kyt::KytReadOptions(), project);
}

TEST(KytImportRules, LeafKeywordsBecomeIndexTermsNamedByTheirPath) {
  kytfix::KytFile file(60);
  const int sub = file.Keyword("Colour");
  const int paper = file.Keyword("Paper");
  // The link order sets the order of the entries, not the order of creation: Paper was made after
  // Colour but comes first here and in the result. Printing has sub-keywords and so gets no entry
  // of its own.
  const int printing = file.Keyword("Printing", file.Link({paper, sub}));
  const int assoc = file.Keyword("IDH_PRINT");
  const int linked = file.Keyword("Setup", assoc);
  // The top keywords are groups. Their names give the entries their letter, K for "Index" and A
  // for "Associated keys", and are left out of the path.
  file.Head(14, {file.Keyword("Index", printing), file.Keyword("Associated keys", linked)});
  kyt::KytProject project;
  ASSERT_EQ(ReadFixture(file, &project), 1);
  const auto entries = kyt::KeywordEntries(project);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].name, "Printing, Paper");
  EXPECT_EQ(entries[0].letter, 'K');
  EXPECT_EQ(entries[1].name, "Printing, Colour");
  // One sub-keyword in the associated keys: one term named by both names.
  EXPECT_EQ(entries[2].name, "Setup, IDH_PRINT");
  EXPECT_EQ(entries[2].letter, 'A');
}

TEST(KytImportRules, LongKeywordPathsAreCut) {
  kytfix::KytFile file(60);
  int deepest = file.Keyword(std::string(60, 'c'));
  // Builds the chain from the inside out, each new keyword becoming the parent of the last. Seven
  // names of 60 letters with six ", " between them make 420 + 12 = 432 characters, well past the
  // 255 that are kept.
  for (int i = 0; i < 6; ++i) deepest = file.Keyword(std::string(60, static_cast<char>('a' + i)), deepest);
  file.Head(14, {file.Keyword("Index", deepest)});
  kyt::KytProject project;
  ASSERT_EQ(ReadFixture(file, &project), 1);
  const auto entries = kyt::KeywordEntries(project);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name.size(), 255u);
}

TEST(KytImportRules, EachTopicFindsItsPlaceByItsStyleAndFlags) {
  kytfix::KytFile file(60);
  kytfix::WindowSpec popupSpec;
  popupSpec.name = "popup";
  const int popup = file.Window(popupSpec);
  file.Head(20, {popup});
  // Makes the format topic a style points to. The place of a topic is decided from that format
  // topic's style flags and window, not from the style record itself, so the four styles below
  // differ in these two values alone.
  auto format = [&](uint16_t styleFlags, int window) {
    kytfix::TopicSpec topic;
    topic.title = "format";
    topic.styleFlags = styleFlags;
    topic.window = window;
    return file.Topic(topic);
  };
  const int inContents = file.Style({.name = "Contents", .formatTopic = format(kyt::kStyleTopicsInContents, 0)});
  const int autoLink = file.Style({.name = "Glossary", .formatTopic = format(kyt::kStyleTopicsAutoLink, 0)});
  const int popupStyle = file.Style({.name = "Popup", .formatTopic = format(0, popup)});
  const int plain = file.Style({.name = "Plain", .formatTopic = format(0, 0)});
  // Popup is linked first on purpose: a topic without a style takes the first one, and the "no
  // style" case expects the place and the name of that style.
  file.Head(17, {file.Style({.name = "Topic styles", .kind = 176, .firstChild = file.Link({popupStyle, inContents, autoLink, plain})})});
  const int doc = file.File("C:\\Help\\guide.doc", 32);
  file.Head(9, {doc});
  kytfix::Bytes openFile = kytfix::Values({{9, doc}});
  kytfix::Bytes openUrl;
  openUrl.U16(0);
  openUrl.Str("http://example.com/");
  // A jump topic finds its macro list by name, TOP and its id as eight hex digits. Ids count from
  // 1 in the order of the cases, so 9 and 0xA are the file and URL jumps, and the last case, 0xB,
  // has no list and leads to nothing. A case inserted before them would shift these names.
  file.Head(16, {file.MacroList("TOP00000009", file.Macro(22, openFile)), file.MacroList("TOP0000000A", file.Macro(83, openUrl))});
  struct Case {
    const char* title;
    int style;
    uint32_t flags;
    uint16_t subkind;
    bool child;
    kyt::TopicPlace place;
  };
  const Case cases[] = {
      {"in contents", inContents, 0, 0, false, kyt::TopicPlace::kParent},
      {"auto link", autoLink, 0, 0, false, kyt::TopicPlace::kAutoLink},
      {"auto link with children", autoLink, 0, 0, true, kyt::TopicPlace::kParent},
      {"popup", popupStyle, 0, 0, false, kyt::TopicPlace::kRichText},
      {"plain", plain, 0, 0, false, kyt::TopicPlace::kNotInContents},
      {"no style: the first", 0, 0, 0, false, kyt::TopicPlace::kRichText},
      {"hidden", plain, 0, kyt::kTopicSubkindLeftOut, false, kyt::TopicPlace::kSkipped},
      {"children instead", plain, 0, kyt::kTopicSubkindChildren, false, kyt::TopicPlace::kChildrenInstead},
      {"jump to a file", plain, 0x800000, 0, false, kyt::TopicPlace::kUrl},
      {"jump to a URL", plain, 0x800000, 0, false, kyt::TopicPlace::kUrl},
      {"jump to nothing", plain, 0x800000, 0, false, kyt::TopicPlace::kNothing},
  };
  std::vector<int> topics;
  uint32_t id = 1;
  for (const Case& c : cases) {
    kytfix::TopicSpec topic;
    topic.title = c.title;
    topic.id = id++;
    topic.style = c.style;
    // A child turns an auto-link topic into a parent in the contents, which is the difference
    // between the second and third cases.
    if (c.child) {
      kytfix::TopicSpec child;
      child.title = "child";
      topic.firstChild = file.Topic(child);
    }
    topics.push_back(file.Topic(topic, c.subkind, c.flags));
  }
  file.Head(19, topics);
  kyt::KytProject project;
  ASSERT_EQ(ReadFixture(file, &project), 1);
  // The chain counts top-level topics, so the child made above adds nothing and position i still
  // belongs to cases[i].
  ASSERT_EQ(project.Chain(19).size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const kyt::TopicPlan plan = kyt::PlanTopic(project, *project.Chain(19)[i]);
    EXPECT_EQ(plan.place, cases[i].place) << cases[i].title;
  }
  EXPECT_EQ(kyt::PlanTopic(project, *project.Chain(19)[5]).style->name, "Popup");
  // The saved path comes back as a URL, in the form JumpTopicUrl gives, while the address from the
  // URL macro below is returned as it was saved.
  EXPECT_EQ(kyt::PlanTopic(project, *project.Chain(19)[8]).url, "file:///C|/Help/guide.doc");
  EXPECT_EQ(kyt::PlanTopic(project, *project.Chain(19)[9]).url, "http://example.com/");
}

TEST(KytImportRules, MacrosSendLinksToTopicsFilesUrlsAndKeywords) {
  kytfix::KytFile file(60);
  kytfix::WindowSpec mainSpec;
  kytfix::WindowSpec sideSpec;
  sideSpec.name = "side";
  sideSpec.id = 2;
  const int main = file.Window(mainSpec);
  const int side = file.Window(sideSpec);
  file.Head(20, {main, side});
  const int styled = file.Style({.name = "Hot", .window = side});
  file.Head(17, {file.Style({.name = "Links", .kind = 177, .firstChild = styled})});
  kytfix::TopicSpec topicSpec;
  topicSpec.title = "Target";
  topicSpec.id = 3;
  const int topic = file.Topic(topicSpec);
  file.Head(19, {topic});
  const int doc = file.File("C:\\Help\\sheet.xls", 40);
  file.Head(9, {doc});
  const int plainKey = file.Keyword("plain");
  const int assocKey = file.Keyword("IDH_A");
  file.Head(14, {file.Keyword("Index", plainKey), file.Keyword("Associated keys", assocKey)});
  kytfix::Bytes url;
  url.U16(0);
  url.Str("http://example.com/a");
  // A list whose one macro names the list itself.
  const int loopList = 12;
  const int loopMacro = file.Macro(24, kytfix::Values({{16, loopList}}));
  const int selfList = file.MacroList("LOOP", loopMacro);
  ASSERT_EQ(selfList, loopList) << "the list's node number is named before it is made";
  file.Head(16, {selfList, file.MacroList("LNK0000000A", file.Macro(83, url))});
  struct Case {
    const char* what;
    uint16_t kind;
    kytfix::Bytes data;
    uint32_t flags;
    kyt::LinkAction action;
    int linkKind, pictureKind;
  };
  // A topic jump starts with an empty pair; with a file in that place it plans nothing. The flag
  // 0x1000000 changes the link from topic text to topic title, but a picture has one topic kind
  // for both. Of the two keywords in the keyword macro, the one under "Associated keys" is taken,
  // though the plain one comes first.
  std::vector<Case> cases = {
      {"jump with its window", 26, kytfix::Values({{0, 0}, {19, topic}, {20, main}}), 0, kyt::LinkAction::kTopic, ZEPLINK_TOPIC_TEXT, ZEPPICTURE_TOPIC},
      {"jump in the style's window", 26, kytfix::Values({{0, 0}, {19, topic}}), 0x1000000, kyt::LinkAction::kTopic, ZEPLINK_TOPIC_TITLE, ZEPPICTURE_TOPIC},
      {"jump with a first value", 26, kytfix::Values({{9, doc}, {19, topic}}), 0, kyt::LinkAction::kNone, ZEPLINK_NONE, ZEPPICTURE_NONE},
      {"open a file", 22, kytfix::Values({{9, doc}}), 0, kyt::LinkAction::kFile, ZEPLINK_FILE, ZEPPICTURE_FILE},
      {"open a URL", 83, url, 0, kyt::LinkAction::kUrl, ZEPLINK_URL, ZEPPICTURE_URL},
      {"an associated keyword", 71, kytfix::Values({{0, 0}, {14, plainKey}, {14, assocKey}}), 0, kyt::LinkAction::kKeyword, ZEPLINK_INDEX, ZEPPICTURE_INDEX},
      {"the link's own list", 82, kytfix::Values({{0, 0}}), 0, kyt::LinkAction::kUrl, ZEPLINK_URL, ZEPPICTURE_URL},
      {"a list that names itself", 24, kytfix::Values({{16, selfList}}), 0, kyt::LinkAction::kNone, ZEPLINK_NONE, ZEPPICTURE_NONE},
      {"another kind", 99, kytfix::Values({}), 0, kyt::LinkAction::kNone, ZEPLINK_NONE, ZEPPICTURE_NONE},
  };
  // Nodes are numbered in the order they are made: fill up to the list.
  std::vector<int> links;
  uint32_t id = 1;
  // Kind 82 carries no target and looks for the list named after the link's own id, so that link
  // gets 0x0A to match LNK0000000A. The others are numbered from 101 and match no list.
  for (const Case& c : cases) links.push_back(file.LinkRecord(c.kind, c.data, c.kind == 82 ? 0x0A : id++ + 100, styled, c.flags));
  file.Head(13, links);
  kyt::KytProject project;
  ASSERT_EQ(ReadFixture(file, &project), 1) << static_cast<int>(project.error);
  ASSERT_EQ(project.Chain(13).size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const KytRecord& link = *project.Chain(13)[i];
    // The id and the style are passed beside the macro because some plans need them: the id finds
    // the link's own list, and the style supplies the window when the macro names none.
    const kyt::LinkPlan plan = kyt::PlanMacro(project, link.blocks[0].get(), link.flags, link.id, link.style.to);
    EXPECT_EQ(plan.action, cases[i].action) << cases[i].what;
    EXPECT_EQ(kyt::LinkKind(plan, false), cases[i].linkKind) << cases[i].what;
    EXPECT_EQ(kyt::LinkKind(plan, true), cases[i].pictureKind) << cases[i].what;
  }
  // Plans a link again by its position in cases, so the numbers below must follow if a case is
  // added or moved.
  const auto plan = [&](size_t i) {
    const KytRecord& link = *project.Chain(13)[i];
    return kyt::PlanMacro(project, link.blocks[0].get(), link.flags, link.id, link.style.to);
  };
  EXPECT_EQ(plan(0).topic, project.Chain(19)[0]);
  EXPECT_EQ(plan(0).window->name, "main");
  // This macro names no window, so the one set on the "Hot" style is used; the link before it has
  // the same style, but its own window wins.
  EXPECT_EQ(plan(1).window->name, "side");
  // A link to a file keeps the path as saved, unlike a jump topic, which turns it into a file URL.
  EXPECT_EQ(plan(3).href, "C:\\Help\\sheet.xls");
  EXPECT_EQ(plan(4).href, "http://example.com/a");
  EXPECT_EQ(plan(5).keyword->name, "IDH_A");
  EXPECT_EQ(plan(6).href, "http://example.com/a");
}

TEST(KytImportRules, WatermarksAreTiledOrAlignedByTheirMode) {
  struct Case {
    uint8_t mode;
    bool kept, tiled;
    int value;
  };
  // The mode is read without bit 0x80, so 0x86 gives the same layout as 6. Mode 0 is tiled, the
  // tested modes from 1 to 9 are aligned, and 10 and 15 are not kept. The value does not rise with
  // the mode (1 gives 4, 2 gives 0, 5 gives 3), so it cannot be computed by an offset.
  const Case cases[] = {
      {0, true, true, 3}, {1, true, false, 4}, {2, true, false, 0}, {5, true, false, 3}, {6, true, false, 5}, {9, true, false, 8}, {10, false, false, 0}, {15, false, false, 0}, {0x80, true, true, 3}, {0x86, true, false, 5},  // the transparent bit is not the mode
  };
  for (const Case& c : cases) {
    const kyt::WatermarkLayout layout = kyt::WatermarkLayoutOf(c.mode);
    EXPECT_EQ(layout.kept, c.kept) << int(c.mode);
    EXPECT_EQ(layout.tiled, c.tiled) << int(c.mode);
    EXPECT_EQ(layout.value, c.value) << int(c.mode);
  }
  kyt::KytBackground background;
  // A colour in the field is not enough: until the flag says it was set, the background counts as
  // having none.
  background.colour = 0x123456;
  EXPECT_FALSE(kyt::BackgroundSetsColour(background));
  background.flags = kyt::kBackgroundColourSet;
  EXPECT_TRUE(kyt::BackgroundSetsColour(background));
}

}  // namespace
