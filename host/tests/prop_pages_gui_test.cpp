// modbase's property pages in a small property-sheet host: each page shows
// its record, takes what is typed and chosen in its controls, and stores it
// on apply (or at once where the tree label or preview follows).
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "interfaces/record_flags.h"
#include "common/controls/color16.h"
#include "common/controls/water.h"
#include "common/tests/support/hosted_control_test.h"
#include "host/pages/prop_resource.h"
#include "prop_page_host.h"

namespace {

// Builds records through the callback table, opens their pages in the shared sheet, works the
// controls and compares the record's memory with an expected copy. The plain pages share one
// parameterised test: a case makes the record, edits its page, and repeats the same change on a
// snapshot taken before the page opened, so a stray write to another byte fails. The tests after
// it cover behaviour that needs its own steps, such as fields stored before apply. Counters in
// g_calls start at zero in each test, and ChangedPosts empties its queue when read, so a call with
// its result ignored serves as a reset.
class Pages : public proptest::PageHost {
 public:
  // A global-properties record with its folders, and a page style's
  // page-properties.
  RecordNode* Global() { return Create(REC_GLOBAL_PROPERTIES, 1, nullptr); }
  // Each call to Global builds a new tree, so records from two helper calls do not share a parent.
  RecordNode* PageProperties() { return Create(REC_PAGE_PROPERTIES, 1, Global()); }
  // The rule is created under the tags folder that the global record already holds; Child looks
  // that folder up by type.
  RecordNode* TagRule() { return Create(REC_HTML_TAG, 0, Child(Global(), REC_HTML_TAGS)); }
  RecordNode* Item() {
    RecordNode* toc = Create(REC_TABLE_OF_CONTENTS, 0, nullptr);
    return Create(REC_TOC_ITEM, 1, toc);
  }
  // Style folders hang from the item's fileLayout list, not from its children, so Child would not
  // find them.
  RecordNode* StyleFolder(int type) {
    return Table().FindInLinkedList(RecordData<TocItemData>(Item())->fileLayout, FindRecordType, 0, type);
  }
};

// ---- Table of simple pages: type into the controls, apply, read the record.

struct PageCase {
  const char* name;
  // The callbacks take the fixture as an argument because the table is built before any fixture
  // exists.
  std::function<RecordNode*(Pages*)> make;
  std::function<void(Pages*)> edit;
  // Makes on a copy of the record as it was what the edit should change.
  std::function<void(RecordNode*)> expect;
};

// gtest finds this by argument lookup and prints the case's name; without it a failure would show
// the raw bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

// Pages brings the fixture and WithParamInterface brings GetParam, so the plain TEST_F tests on
// Pages stay free of a parameter.
class SimplePages : public Pages, public testing::WithParamInterface<PageCase> {};

TEST_P(SimplePages, ApplyStoresWhatWasEditedAndSetsTheDirtyFlag) {
  const PageCase& c = GetParam();
  RecordNode* record = c.make(this);
  ASSERT_NE(record, nullptr);
  // Taken before Open, so a change made by merely opening the page is caught as well.
  const std::vector<unsigned char> before = Snapshot(record);
  ASSERT_NE(Open(record), nullptr) << c.name;
  c.edit(this);
  // ExpectChangedOnly takes the snapshot by value, so the expected change is made on its own copy
  // and the snapshot here stays as it was. ApplyStoresOnce then applies a second time and expects
  // the dirty count to stand still.
  ApplyStoresOnce([&] { ExpectChangedOnly(record, before, c.expect); });
  Screenshot(std::string("page_") + c.name + ".bmp");
}

// A case's name becomes the test's suffix and part of the screenshot's file name, so it must be
// unique and hold only letters, digits and underscores.
const PageCase kSimpleCases[] = {
    {"meta",
     [](Pages* p) { return p->Create(REC_META, 0, p->Child(p->Global(), REC_META_TAGS)); },
     [](Pages* p) {
       p->Type(IDC_META_NAME, "keywords");
       p->Click(IDC_META_KIND_HTTP);
       p->Type(IDC_META_CONTENT, "help, pages");
     },
     [](RecordNode* r) {
       auto* d = RecordData<MetaData>(r);
       lstrcpyA(d->name, "keywords");
       d->kind = 1;
       lstrcpyA(d->content, "help, pages");
     }},
    {"search",
     [](Pages* p) { return p->Create(REC_SEARCH, 0, p->Child(p->Global(), REC_SEARCH_FOLDER)); },
     [](Pages* p) {
       p->Type(IDC_SEARCH_STARTS, "<b>");
       p->Type(IDC_SEARCH_ENDS, "</b>");
       p->Type(IDC_SEARCH_REPLACE, "<strong>");
       p->Click(IDC_SEARCH_IGNORE_CASE);
       p->Click(IDC_SEARCH_BACKSLASH);
       p->Click(IDC_SEARCH_EXCLUDE);
     },
     [](RecordNode* r) {
       auto* d = RecordData<SearchData>(r);
       lstrcpyA(d->find, "<b>");
       lstrcpyA(d->end, "</b>");
       lstrcpyA(d->replace, "<strong>");
       // Assigned, not or-ed: after the three clicks the whole value must be 13, and a further bit
       // left over from creation would fail.
       d->flags = 1u | 4u | 8u;
     }},
    {"baggage",
     [](Pages* p) { return p->Create(REC_BAGGAGE_FILE, 0, p->Child(p->Global(), REC_BAGGAGE_FILES)); },
     [](Pages* p) {
       // Read before typing, so this checks what a new record shows.
       EXPECT_EQ(p->Text(IDC_BAGGAGE_SUBFOLDER), "Images");
       p->Type(IDC_BAGGAGE_FILE, "C:\\art\\logo.gif");
       p->Type(IDC_BAGGAGE_SUBFOLDER, "Art");
     },
     [](RecordNode* r) {
       lstrcpyA(RecordData<BaggageFileData>(r)->src, "C:\\art\\logo.gif");
       lstrcpyA(RecordData<BaggageFileData>(r)->dst, "Art");
     }},
    {"script_file",
     [](Pages* p) { return p->Create(REC_SCRIPT_FILE, 0, p->Child(p->Global(), REC_SCRIPTS)); },
     [](Pages* p) { p->Type(IDC_SCRIPT_FILE, "C:\\js\\menu.js"); },
     [](RecordNode* r) { lstrcpyA(RecordData<ScriptFileData>(r)->src, "C:\\js\\menu.js"); }},
    {"script_inline",
     [](Pages* p) { return p->Create(REC_SCRIPT_INLINE, 1, p->Child(p->Global(), REC_SCRIPTS)); },
     [](Pages* p) { p->Type(IDC_SCRIPT_TEXT, "MsgBox \"hi\""); },
     [](RecordNode* r) {
       // The record here is the snapshot from before the edit, so this checks that the 1 passed to
       // Create became the language.
       EXPECT_EQ(RecordData<ScriptInlineData>(r)->language, 1);
       lstrcpyA(RecordData<ScriptInlineData>(r)->text, "MsgBox \"hi\"");
     }},
    {"output_filename",
     [](Pages* p) { return p->Property(p->PageProperties(), REC_OUTPUT_FILENAME); },
     [](Pages* p) {
       p->Click(IDC_FILENAME_FIXED);
       p->Type(IDC_FILENAME_NAME, "intro");
     },
     [](RecordNode* r) {
       RecordData<OutputFilenameData>(r)->kind = 2;
       lstrcpyA(RecordData<OutputFilenameData>(r)->src, "intro");
     }},
    {"options",
     [](Pages* p) { return p->Property(p->PageProperties(), REC_OPTIONS); },
     // The options of a new page style start with both bits set.
     [](Pages* p) { p->Click(IDC_OPTIONS_FIRST_ONLY); },
     [](RecordNode* r) { RecordData<OptionsData>(r)->flags = TOPIC_OPTION_AUTOLINK; }},
    {"links",
     [](Pages* p) { return p->Property(p->Global(), REC_LINKS); },
     [](Pages* p) {
       // The prefix of a new record, checked before it is replaced.
       EXPECT_EQ(p->Text(IDC_LINKS_PREFIX), "page");
       p->Type(IDC_LINKS_PREFIX, "p");
       p->Type(IDC_LINKS_HEADER, "C:\\src\\help.h");
       p->Type(IDC_LINKS_MASK, "Topic *");
       p->Click(IDC_LINKS_SINGLE);
       p->Click(IDC_LINKS_META);
     },
     [](RecordNode* r) {
       auto* d = RecordData<LinksData>(r);
       lstrcpyA(d->page, "p");
       lstrcpyA(d->inc, "C:\\src\\help.h");
       lstrcpyA(d->mask, "Topic *");
       // The whole flags value is expected, so both boxes must start clear and no other bit may be
       // set.
       d->flags = LINKS_ONE_LETTER_WORDS | LINKS_KEYWORD_METAS;
     }},
    {"target",
     [](Pages* p) { return p->Create(REC_TARGET, reinterpret_cast<WPARAM>("side"), p->Child(p->Global(), REC_TARGETS)); },
     [](Pages* p) { p->Type(IDC_TARGET_NAME, "sidebar"); },
     [](RecordNode* r) { lstrcpyA(RecordData<TargetData>(r)->name, "sidebar"); }},
    {"stylesheet",
     [](Pages* p) { return p->Create(REC_STYLESHEET, 0, p->Child(p->Global(), REC_STYLESHEET_FILES)); },
     [](Pages* p) {
       p->Choose(IDC_SHEET_KIND, 4);
       p->Choose(IDC_SHEET_MEDIA, 2);
       p->Type(IDC_SHEET_FILE, "C:\\rules.txt");
       p->Type(IDC_SHEET_COMMAND, "%1 %3");
     },
     [](RecordNode* r) {
       auto* d = RecordData<StylesheetData>(r);
       // Kind and media are stored as the rows chosen in their lists.
       d->kind = 4;
       d->media = 2;
       lstrcpyA(d->src, "C:\\rules.txt");
       lstrcpyA(d->cmd, "%1 %3");
     }},
    {"tag",
     [](Pages* p) { return p->TagRule(); },
     [](Pages* p) {
       p->Choose(IDC_TAG_TAG, 26);  // "p"
       p->Type(IDC_TAG_CLASS_TEXT, "note");
       p->Choose(IDC_TAG_PSEUDO, 2);  // "hover"
       p->Click(IDC_TAG_MODE_BOTH);
     },
     [](RecordNode* r) {
       // The page joins the chosen parts into one name: "p", then "." and the class "note", then
       // ":" and "hover".
       lstrcpyA(RecordData<HtmlTagData>(r)->name, "p.note:hover");
       RecordData<HtmlTagData>(r)->cssMode = 2;
     }},
    {"action",
     [](Pages* p) {
       // The action is not created directly; it is a property that comes with a pattern made in
       // the page styles folder.
       RecordNode* mapping = p->Create(REC_PATTERN, 0, p->StyleFolder(REC_PAGE_STYLES));
       return p->Property(mapping, REC_ACTION);
     },
     [](Pages* p) {
       EXPECT_EQ(SendMessageA(p->Control(IDC_ACTION_LIST), LB_GETCOUNT, 0, 0), 11);
       EXPECT_EQ(p->Text(IDC_ACTION_CAPTION), "Tessify <<pattern>> as:");
       // LB_SETCURSEL sends no notification, so the page has to read the row when it is applied.
       // With 11 rows the valid ones are 0 to 10, and row 9 is stored as level 9.
       SendMessageA(p->Control(IDC_ACTION_LIST), LB_SETCURSEL, 9, 0);
     },
     [](RecordNode* r) { RecordData<ActionData>(r)->level = 9; }},
    {"pattern",
     [](Pages* p) { return p->Create(REC_PATTERN, 0, p->StyleFolder(REC_CHAR_STYLES)); },
     [](Pages* p) {
       EXPECT_EQ(p->Text(IDC_PATTERN_FONT), "Arial");
       SendMessageA(p->Control(IDC_PATTERN_COLOR), COLOR16M_SETCOLOR, 0, 0x00800000);
       p->Type(IDC_PATTERN_CLASS, "code");
       // The search starts at the top with -1 and takes the first entry that begins with "9". It
       // sends no notification either, so this value also waits for apply.
       SendDlgItemMessageA(p->page_, IDC_PATTERN_SIZE, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>("9"));
     },
     [](RecordNode* r) {
       auto* d = RecordData<PatternData>(r);
       // Checked on the snapshot: a pattern made in the character styles folder starts with the
       // "span" tag.
       EXPECT_STREQ(d->tag, "span");
       d->color = 0x00800000u;
       lstrcpyA(d->className, "code");
       d->size = 9;
     }},
};

// The last argument replaces gtest's numbered suffixes with the case names.
INSTANTIATE_TEST_SUITE_P(Pages, SimplePages, testing::ValuesIn(kSimpleCases),
                         [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// ---- Live fields: stored at once, the tree label follows.

TEST_F(Pages, TypedLabelFieldsAreStoredAtOnceAndTheLabelFollows) {
  RecordNode* meta = Create(REC_META, 0, Child(Global(), REC_META_TAGS));
  Open(meta);
  // Drops the posts from opening, so the later count belongs to the typing.
  ChangedPosts();
  proptest::g_calls.dirty = 0;
  Type(IDC_META_NAME, "author");
  // No apply has been sent, so the value came through the edit's change command.
  EXPECT_STREQ(RecordData<MetaData>(meta)->name, "author");
  EXPECT_EQ(Label(meta), "author");
  EXPECT_GE(ChangedPosts(), 1u);
  EXPECT_GE(proptest::g_calls.dirty, 1);
  // The content is not a label field: it waits for apply.
  Type(IDC_META_CONTENT, "someone");
  EXPECT_STREQ(RecordData<MetaData>(meta)->content, "");
  // The count taken above emptied the queue, so 0 means that typing the content posted nothing.
  EXPECT_EQ(ChangedPosts(), 0u);
}

// An over-long text is cut to what the page's control takes, which can
// be less than the record's field holds.
TEST_F(Pages, TextsAreCutToTheirControlsLimit) {
  struct Case {
    const char* name;
    std::function<RecordNode*(Pages*)> make;
    int control;
    std::function<const char*(RecordNode*)> field;
    // Characters without the closing null, compared with strlen after apply.
    size_t limit;
  } cases[] = {
      {"meta content", [](Pages* p) { return p->Create(REC_META, 0, p->Child(p->Global(), REC_META_TAGS)); },
       IDC_META_CONTENT, [](RecordNode* r) { return RecordData<MetaData>(r)->content; }, 1024},
      {"meta name", [](Pages* p) { return p->Create(REC_META, 0, p->Child(p->Global(), REC_META_TAGS)); },
       IDC_META_NAME, [](RecordNode* r) { return RecordData<MetaData>(r)->name; }, 32},
      {"script file", [](Pages* p) { return p->Create(REC_SCRIPT_FILE, 0, p->Child(p->Global(), REC_SCRIPTS)); },
       IDC_SCRIPT_FILE, [](RecordNode* r) { return RecordData<ScriptFileData>(r)->src; }, 260},
      {"inline script", [](Pages* p) { return p->Create(REC_SCRIPT_INLINE, 0, p->Child(p->Global(), REC_SCRIPTS)); },
       IDC_SCRIPT_TEXT, [](RecordNode* r) { return RecordData<ScriptInlineData>(r)->text; }, 512},
      {"baggage subfolder",
       [](Pages* p) { return p->Create(REC_BAGGAGE_FILE, 0, p->Child(p->Global(), REC_BAGGAGE_FILES)); },
       IDC_BAGGAGE_SUBFOLDER, [](RecordNode* r) { return RecordData<BaggageFileData>(r)->dst; }, 260},
      {"style sheet", [](Pages* p) { return p->Create(REC_STYLESHEET, 0, p->Child(p->Global(), REC_STYLESHEET_FILES)); },
       IDC_SHEET_FILE, [](RecordNode* r) { return RecordData<StylesheetData>(r)->src; }, 260},
      {"parser command", [](Pages* p) { return p->Create(REC_STYLESHEET, 0, p->Child(p->Global(), REC_STYLESHEET_FILES)); },
       IDC_SHEET_COMMAND, [](RecordNode* r) { return RecordData<StylesheetData>(r)->cmd; }, 260},
      {"title mask", [](Pages* p) { return p->Property(p->Global(), REC_LINKS); }, IDC_LINKS_MASK,
       [](RecordNode* r) { return RecordData<LinksData>(r)->mask; }, 128},
  };
  // Longer than the largest limit in the table, 1024, so each case is really cut.
  const std::string longText(1100, 'x');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordNode* record = c.make(this);
    ASSERT_NE(Open(record), nullptr);
    // A plain edit control's text limit binds what the user types, not text set from code, so the
    // full 1100 characters can reach the control and the cut has to be made on the way to the
    // record.
    Type(c.control, longText.c_str());
    EXPECT_TRUE(Apply());
    EXPECT_EQ(strlen(c.field(record)), c.limit);
  }
}

TEST_F(Pages, OpeningAPageChangesNothing) {
  RecordNode* search = Create(REC_SEARCH, 0, Child(Global(), REC_SEARCH_FOLDER));
  Open(search);
  // Nothing is cleared after Create, so creating the record must leave the flag alone too.
  EXPECT_EQ(proptest::g_calls.dirty, 0);
  EXPECT_EQ(ChangedPosts(), 0u);
  EXPECT_STREQ(RecordData<SearchData>(search)->find, "<<enter find string>>");
}

TEST_F(Pages, PatternCheckBoxAppliesAtOnceAndItsLabelNamesTheColour) {
  RecordNode* pattern = Create(REC_PATTERN, 0, StyleFolder(REC_PARA_STYLES));
  Open(pattern);
  ChangedPosts();
  Click(IDC_PATTERN_ITALIC);
  // One click on italic gives both bits, so a new pattern in the paragraph styles folder is
  // already bold.
  EXPECT_EQ(RecordData<PatternData>(pattern)->attr, PATTERN_BOLD | PATTERN_ITALIC);
  // Exactly one post, since the posts from opening were dropped above.
  EXPECT_EQ(ChangedPosts(), 1u);
  SendMessageA(Control(IDC_PATTERN_COLOR), COLOR16M_SETCOLOR, 0, 0x00000080);
  // The colour is set by message, so the change notification is sent by hand, as for a choice in a
  // list.
  SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_PATTERN_COLOR, CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Control(IDC_PATTERN_COLOR)));
  EXPECT_EQ(RecordData<PatternData>(pattern)->color, 0x00000080u);
  // A COLORREF keeps red in its lowest byte, so 0x00000080 is red at 128, shown as "dark red".
  EXPECT_EQ(Label(pattern), "Arial, 12pt, bold, italic, dark red");
  // Written straight to the record, past the page. This colour has no name, so the label ends
  // after the comma and space.
  RecordData<PatternData>(pattern)->color = 0x00123456;
  EXPECT_EQ(Label(pattern), "Arial, 12pt, bold, italic, ");
}

// The colour list stands as high as the page's font and size lists, and
// its own list fills it (its lower edge was cut, the control taller than
// its neighbours).
TEST_F(Pages, TheColourListIsAsHighAsThePagesOtherLists) {
  ASSERT_NE(Open(Create(REC_PATTERN, 0, StyleFolder(REC_CHAR_STYLES))), nullptr);
  const auto height = [](HWND window) {
    RECT shown{};
    GetWindowRect(window, &shown);
    return shown.bottom - shown.top;
  };
  // The window of a closed drop-down list measures only its selection field, so the three heights
  // can be compared.
  const int plain = height(Control(IDC_PATTERN_FONT));
  EXPECT_EQ(height(Control(IDC_PATTERN_SIZE)), plain);
  EXPECT_EQ(height(Control(IDC_PATTERN_COLOR)), plain);
  EXPECT_EQ(height(GetWindow(Control(IDC_PATTERN_COLOR), GW_CHILD)), plain);
  Screenshot("page_pattern_lists.bmp");
}

// ---- Tag rule: a typed name is split back into its parts.

TEST_F(Pages, TagRuleSplitsATypedNameIntoItsParts) {
  // The separator picks the button: "#" means by id, "." or no text means by class. "blink" is not
  // in the tag list and shows as "<<user defined>>", yet its "x" is still split off.
  // "TD:FIRST-LINE" is matched without regard to case and shows the list's own lower-case entries.
  struct Case {
    const char* name;
    const char* tag;
    bool byId;
    const char* text;
    const char* pseudo;
  } cases[] = {
      {"p.note:hover", "p", false, "note", "hover"},
      {"div#main", "div", true, "main", "<<none>>"},
      {"blink.x", "<<user defined>>", false, "x", "<<none>>"},
      {"TD:FIRST-LINE", "td", false, "", "first-line"},
  };
  RecordNode* rule = TagRule();
  Open(rule);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChangedPosts();
    Type(IDC_TAG_NAME, c.name);
    // Stored while typing and in the typed spelling, so "TD:FIRST-LINE" keeps its capitals in the
    // record even though the lists show lower case.
    EXPECT_STREQ(RecordData<HtmlTagData>(rule)->name, c.name);
    EXPECT_EQ(Text(IDC_TAG_TAG), c.tag);
    EXPECT_EQ(Checked(IDC_TAG_BY_ID), c.byId);
    EXPECT_EQ(Checked(IDC_TAG_BY_CLASS), !c.byId);
    EXPECT_EQ(Text(IDC_TAG_CLASS_TEXT), c.text);
    EXPECT_EQ(Text(IDC_TAG_PSEUDO), c.pseudo);
    EXPECT_GE(ChangedPosts(), 1u);
    // The split did not rebuild the name.
    EXPECT_EQ(Text(IDC_TAG_NAME), c.name);
  }
}

// ---- Global properties: the folder, extension and engine rules.

TEST_F(Pages, GlobalPropertiesStoreTheDefaultFolderEmptyAndTheExtensionWithADot) {
  RecordNode* global = Global();
  auto* data = RecordData<GlobalPropertiesData>(global);
  Open(global);
  // The folder shown comes from the fixture's DefaultFolder slot.
  EXPECT_EQ(Text(IDC_OUTPUT_FOLDER), "C:\\Projects\\Output files");
  EXPECT_EQ(Text(IDC_OUTPUT_EXTENSIONS), ".htm");
  // The standard browser engine is listed and chosen.
  EXPECT_GE(SendMessageA(Control(IDC_OUTPUT_ENGINE), CB_GETCOUNT, 0, 0), 1);
  EXPECT_GE(Selected(IDC_OUTPUT_ENGINE), 0);
  // A folder equal to the default, whatever its case, is stored as an empty string; another is
  // stored as typed. "htm" gains its dot and ".html" keeps the one it has.
  struct Case {
    const char* folder;
    const char* extension;
    const char* storedFolder;
    const char* storedExtension;
  } cases[] = {
      {"C:\\Projects\\Output files", "htm", "", ".htm"},
      {"D:\\Site", ".html", "D:\\Site", ".html"},
      {"c:\\projects\\output FILES", "asp", "", ".asp"},
  };
  // The middle case stores "D:\Site", so the last one must turn a stored folder back into an empty
  // one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    Type(IDC_OUTPUT_FOLDER, c.folder);
    Type(IDC_OUTPUT_EXTENSIONS, c.extension);
    EXPECT_TRUE(Apply());
    EXPECT_STREQ(data->src, c.storedFolder);
    EXPECT_STREQ(data->ext, c.storedExtension);
  }
  // Emptied fields show their defaults again.
  Type(IDC_OUTPUT_FOLDER, "");
  // No apply comes between, so the default returns as part of handling the emptied edit.
  EXPECT_EQ(Text(IDC_OUTPUT_FOLDER), "C:\\Projects\\Output files");
  Type(IDC_OUTPUT_EXTENSIONS, "");
  EXPECT_EQ(Text(IDC_OUTPUT_EXTENSIONS), ".htm");
  Click(IDC_OUTPUT_CLEAR);
  Choose(IDC_OUTPUT_CODING, 1);
  EXPECT_TRUE(Apply());
  // The attribute must be this one bit and nothing else.
  EXPECT_EQ(data->attr, uint32_t{GLOBAL_CLEAR_OUTPUT});
  EXPECT_EQ(data->coding, 1);
  EXPECT_EQ(data->module, 1);
  EXPECT_EQ(data->item, 7);
  Screenshot("page_output.bmp");
}

// ---- Background colour and watermark.

TEST_F(Pages, BackgroundColourFollowsTheBarsAndEditsWithinRange) {
  RecordNode* background = Create(REC_BKCOLOR, 0, Global());
  // Whether a colour was chosen is a flag in the record's header, apart from the colour value in
  // its data.
  ASSERT_EQ(background->flags & BKCOLOR_CHOSEN, 0u);
  Open(background);
  EXPECT_TRUE(Checked(IDC_BK_NOCOLOR));
  Type(IDC_BK_RED_EDIT, "0");
  // Typing any value, even 0, counts as choosing a colour and clears the box.
  EXPECT_FALSE(Checked(IDC_BK_NOCOLOR));
  // One step left from 0 must stay at 0. The bar's handle travels in lParam, which is how the page
  // tells the three bars apart.
  SendMessageA(page_, WM_HSCROLL, SB_LINELEFT, reinterpret_cast<LPARAM>(Control(IDC_BK_RED_BAR)));
  EXPECT_EQ(Text(IDC_BK_RED_EDIT), "0");
  SendMessageA(page_, WM_HSCROLL, SB_RIGHT, reinterpret_cast<LPARAM>(Control(IDC_BK_GREEN_BAR)));
  EXPECT_EQ(Text(IDC_BK_GREEN_EDIT), "255");
  // A page step is 16, so red goes from 0 to 16.
  SendMessageA(page_, WM_HSCROLL, SB_PAGERIGHT, reinterpret_cast<LPARAM>(Control(IDC_BK_RED_BAR)));
  EXPECT_EQ(Text(IDC_BK_RED_EDIT), "16");
  Type(IDC_BK_BLUE_EDIT, "300");
  // Setting the text does not move the focus, so the loss of focus is sent by hand; the page then
  // pulls 300 back to 255.
  SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_BK_BLUE_EDIT, EN_KILLFOCUS),
               reinterpret_cast<LPARAM>(Control(IDC_BK_BLUE_EDIT)));
  EXPECT_EQ(Text(IDC_BK_BLUE_EDIT), "255");
  EXPECT_GE(proptest::g_calls.frameUpdates, 1);
  EXPECT_TRUE(Apply());
  // Red from the page step, green from the jump to the right end, blue from the corrected edit.
  EXPECT_EQ(RecordData<BkColorData>(background)->color, RGB(16, 255, 255));
  EXPECT_EQ(background->flags & BKCOLOR_CHOSEN, uint32_t{BKCOLOR_CHOSEN});
  Screenshot("page_bkcolor.bmp");
  // Checking the box again clears the flag at the next apply; the colour value itself is not
  // checked after that.
  Click(IDC_BK_NOCOLOR);
  EXPECT_TRUE(Apply());
  EXPECT_EQ(background->flags & BKCOLOR_CHOSEN, 0u);
}

TEST_F(Pages, WatermarkStoresPicturesAndPickersAtOnce) {
  RecordNode* watermark = Property(PageProperties(), REC_WATERMARK);
  auto* data = RecordData<WatermarkData>(watermark);
  Open(watermark);
  EXPECT_EQ(SendMessageA(Control(IDC_WM_TILING), WATERM_GETSEL, 0, 0), 3);
  // Cleared after opening, so the counts below are exact: one for the picture, then one for each
  // key.
  proptest::g_calls.frameUpdates = 0;
  Type(IDC_WM_PICTURE, "C:\\art\\paper.gif");
  EXPECT_STREQ(data->src, "C:\\art\\paper.gif");
  // The counting slot also sends PSN_APPLY to the page it is given, so a live change can pass
  // through the page's apply code before the test calls Apply.
  EXPECT_EQ(proptest::g_calls.frameUpdates, 1);
  tsltest::DialogKey(Control(IDC_WM_POSITION), VK_DOWN);
  tsltest::DialogKey(Control(IDC_WM_SCROLLING), VK_RIGHT);
  EXPECT_EQ(data->align, 3);
  EXPECT_EQ(data->mode, 1);
  EXPECT_EQ(proptest::g_calls.frameUpdates, 3);
  SendMessageA(Control(IDC_WM_TILING), WATERM_SETSEL, 0, 0);
  EXPECT_TRUE(Apply());
  // The selection was set by message, so it is checked only after an apply.
  EXPECT_EQ(data->tile, 0);
  Screenshot("page_watermark.bmp");
}

// ---- CSS rules: one row per catalogue entry while open.

TEST_F(Pages, CssRulesKeepTheValuedRulesAndDropUnknownOnes) {
  RecordNode* rules = Create(REC_CSS_RULES, 0, Global());
  ASSERT_NE(rules, nullptr);
  // Adds a rule directly to the record tree before the page opens; the copy limits include the
  // closing null.
  auto add = [&](const char* name, const char* value) {
    RecordNode* rule = Create(REC_CSS_RULE, 0, rules);
    lstrcpynA(RecordData<CssRuleData>(rule)->name, name, 32);
    lstrcpynA(RecordData<CssRuleData>(rule)->value, value, 260);
  };
  add("Color", "#FF0000");
  add("no-such-property", "1");
  add("margin-top", "4px");
  Open(rules);
  // Three rules were added, yet the open page lists a row for each property it knows.
  EXPECT_GT(SendMessageA(Control(IDC_CSS_GRID), LB_GETCOUNT, 0, 0), 80);
  Screenshot("page_css_rules.bmp");
  EXPECT_TRUE(Apply());
  std::vector<std::string> kept;
  // Rules without a value are skipped, so the test does not depend on whether empty ones stay in
  // the tree.
  for (RecordNode* rule = rules->child; rule; rule = rule->next)
    if (RecordData<CssRuleData>(rule)->value[0])
      kept.push_back(std::string(RecordData<CssRuleData>(rule)->name) + "=" + RecordData<CssRuleData>(rule)->value);
  // "Color" comes back in lower case, and the property that is not known is gone with its value.
  EXPECT_EQ(kept, (std::vector<std::string>{"color=#FF0000", "margin-top=4px"}));
}

// ---- Contents entries edit their toc-item.

TEST_F(Pages, TopicEntryEditsItsItemsTitleAtOnce) {
  RecordNode* item = Item();
  lstrcpyA(RecordData<TocItemData>(item)->src, "C:\\docs\\guide.htm");
  RecordNode* topic = Create(REC_TOPIC, 0, item);
  ASSERT_NE(topic, nullptr);
  // Both snapshots follow the write to src, so that write does not show up as a difference.
  const std::vector<unsigned char> itemBefore = Snapshot(item), topicBefore = Snapshot(topic);
  Open(topic);
  EXPECT_EQ(Text(IDC_TOPIC_SOURCE), "C:\\docs\\guide.htm");
  EXPECT_EQ(Text(IDC_TOPIC_STYLES), "<<No files present in directory to extract styles from>>");
  Type(IDC_TOPIC_TITLE, "User guide");
  // Checked before apply: the title goes to the parent item as it is typed.
  EXPECT_STREQ(RecordData<TocItemData>(item)->title, "User guide");
  EXPECT_GE(proptest::g_calls.tocUpdates, 1);
  Click(IDC_TOPIC_RESTART);
  EXPECT_TRUE(Apply());
  ExpectChangedOnly(item, itemBefore, [](RecordNode* r) {
    lstrcpyA(RecordData<TocItemData>(r)->title, "User guide");
    // Or-ed in, so the item's other attribute bits must survive the click.
    RecordData<TocItemData>(r)->attr |= TOCITEM_RESTART_LEVELS;
  });
  // The entry's own record must stay the same byte for byte, since both edits belong to its item.
  ExpectChangedOnly(topic, topicBefore, [](RecordNode*) {});
  Screenshot("page_topic.bmp");
}

TEST_F(Pages, UrlEntrySymbolChangesTheItemsImageAtOnce) {
  RecordNode* item = Item();
  RecordNode* url = Create(REC_URL, 0, item);
  ASSERT_NE(url, nullptr);
  const std::vector<unsigned char> itemBefore = Snapshot(item), urlBefore = Snapshot(url);
  Open(url);
  SendMessageA(Control(IDC_URL_SYMBOLS), LB_SETCURSEL, 7, 0);
  // LB_SETCURSEL tells the parent nothing, so the selection change is sent by hand.
  SendMessageA(page_, WM_COMMAND, MAKEWPARAM(IDC_URL_SYMBOLS, LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(Control(IDC_URL_SYMBOLS)));
  // The row number is the image number, and it is kept in the item's header, not in the entry.
  EXPECT_EQ(item->image, 7);
  EXPECT_GE(proptest::g_calls.tocUpdates, 1);
  Type(IDC_URL_URL, "http://example.com/");
  EXPECT_TRUE(Apply());
  // The address belongs to the entry and the image to the item; with two snapshots, a value stored
  // in the wrong record would show.
  ExpectChangedOnly(url, urlBefore, [](RecordNode* r) { lstrcpyA(RecordData<UrlData>(r)->url, "http://example.com/"); });
  ExpectChangedOnly(item, itemBefore, [](RecordNode* r) { r->image = 7; });
  Screenshot("page_url.bmp");
}

}  // namespace

namespace {

// ---- A class mapping's two edits, embedded in a host's own window.

TEST_F(Pages, ClassMappingEditsAHostEmbedsStoreAtOnce) {
  RecordNode* mapping = Create(REC_CLASS, 0, StyleFolder(REC_PARA_STYLES));
  ASSERT_NE(mapping, nullptr);
  lstrcpyA(RecordData<ClassData>(mapping)->tag, "p");
  lstrcpyA(RecordData<ClassData>(mapping)->className, "Note");
  const std::vector<unsigned char> before = Snapshot(mapping);
  HWND host = window_->hwnd();
  // The sheet covers the whole host window and would hide the two edits.
  ShowWindow(sheet_, SW_HIDE);
  HWND tag = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 8, 8, 160, 20, host,
                             reinterpret_cast<HMENU>(IDC_CLASS_TAG), GetModuleHandleA(nullptr), nullptr);
  HWND cls = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 8, 36, 160, 20, host,
                             reinterpret_cast<HMENU>(IDC_CLASS_CLASS), GetModuleHandleA(nullptr), nullptr);
  RecordPageProc proc = Handler(REC_CLASS)->pageProc;
  // The handler copies the procedure pointer and forwards only commands, so the host window stands
  // in for the page.
  window_->handler = [proc](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_COMMAND) return std::nullopt;
    return proc(window, message, wParam, lParam);
  };
  // Hands the mapping to the procedure and fills the edits, so both edits must exist first. The
  // handler is already in place, so change commands raised by the filling reach the procedure too,
  // and they must not count as edits.
  proc(host, 2034, 0, reinterpret_cast<LPARAM>(mapping));
  char text[200] = "";
  GetWindowTextA(tag, text, sizeof(text));
  EXPECT_STREQ(text, "p");
  GetWindowTextA(cls, text, sizeof(text));
  EXPECT_STREQ(text, "Note");
  EXPECT_EQ(proptest::g_calls.dirty, 0);
  ExpectChangedOnly(mapping, before, [](RecordNode*) {});

  SetWindowTextA(cls, "Warning");
  tsltest::PumpPendingMessages();
  // Only the class name may differ; the tag stays "p" because its edit was not touched.
  ExpectChangedOnly(mapping, before, [](RecordNode* r) { lstrcpyA(RecordData<ClassData>(r)->className, "Warning"); });
  EXPECT_EQ(proptest::g_calls.dirty, 1);
  // The host window is shared by the suite, so the handler is removed before the edits go, and the
  // sheet is shown again for the next test.
  window_->handler = nullptr;
  DestroyWindow(tag);
  DestroyWindow(cls);
  ShowWindow(sheet_, SW_SHOW);
}

// ---- An element no module knows: shown as read, never changed.

TEST_F(Pages, UnknownElementIsShownAndNeverChanged) {
  using namespace std::string_literals;
  // Attributes are pairs of null-ended strings, name then value, and an empty name ends the list.
  // The s suffix keeps the nulls inside the literals, where a plain C string would stop at the
  // first one.
  std::string token = "href\0a&#38;b\0long\0"s + std::string(300, 'v') + "\0\0"s;
  char name[64] = "future-thing";
  TagReader reader{};
  reader.descriptor = Handler(REC_UNKNOWN)->descriptor;
  reader.tagName = name;
  reader.token = token.data();
  // RECM_READ returns the new record, built from the reader's tag name and attribute text.
  auto* unknown = reinterpret_cast<RecordNode*>(
      SendRecordMessage(Handler(REC_UNKNOWN), nullptr, RECM_READ, reinterpret_cast<WPARAM>(&reader), 0));
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(Label(unknown), "<future-thing>");
  const std::vector<unsigned char> before = Snapshot(unknown);
  Open(unknown);
  // The page's first line says what the element is, in plain words.
  char note[128] = "";
  GetWindowTextA(GetWindow(page_, GW_CHILD), note, sizeof note);
  EXPECT_STREQ(note, "This is an unknown XML tag probably created with a later version of this product.");
  EXPECT_EQ(Text(IDC_UNKNOWN_TAG), "future-thing");
  HWND list = Control(IDC_UNKNOWN_ATTRIBUTES);
  ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
  char line[400] = "";
  // LB_GETTEXT takes no buffer size; the longest line here is "long", a tab and 128 letters, well
  // within 400 bytes.
  SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
  // A tab separates name and value, and the entity is shown decoded as "&".
  EXPECT_STREQ(line, "href\ta&b");
  SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(line));
  // The list shows the first 128 of the value's 300 letters; the record keeps its own bytes, as
  // the last check confirms.
  EXPECT_EQ(std::string(line), "long\t" + std::string(128, 'v'));
  Screenshot("page_unknown.bmp");
  // The long value is wider than the list: scrolled to its right end, the
  // list shows the value's last letters with room to spare.
  SCROLLINFO scroll{};
  scroll.cbSize = sizeof scroll;
  scroll.fMask = SIF_ALL;
  ASSERT_TRUE(GetScrollInfo(list, SB_HORZ, &scroll));
  RECT client;
  GetClientRect(list, &client);
  // With a range that starts at 0, nMax + 1 is the scrollable width, so this shows that there is
  // something to scroll.
  EXPECT_GT(scroll.nMax + 1, static_cast<int>(client.right));
  SendMessageA(list, WM_HSCROLL, SB_RIGHT, 0);
  EXPECT_GT(GetScrollPos(list, SB_HORZ), 0);
  Screenshot("page_unknown_scrolled.bmp");
  RECT row{};
  SendMessageA(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&row));
  const tsltest::ScreenPixels shown = tsltest::ReadScreenOver(list);
  RECT outer;
  GetWindowRect(list, &outer);
  POINT origin{0, 0};
  ClientToScreen(list, &origin);
  int lastInk = -1;
  // Only the part of the row inside the client area is scanned.
  for (int y = std::max<int>(row.top, 0); y < row.bottom && y < client.bottom; ++y) {
    for (int x = 0; x < client.right; ++x) {
      // The item rectangle is in client coordinates, but the picture starts at the window's outer
      // corner. With a border of two pixels, client column 0 is picture column 2.
      const int sx = x + origin.x - outer.left, sy = y + origin.y - outer.top;
      if (sx < 0 || sy < 0 || sx >= shown.width || sy >= shown.height) continue;
      const DWORD rgb = shown.rgb[static_cast<size_t>(sy) * shown.width + sx];
      // The three channels add up to less than 384, three times 128, for dark text; white gives
      // 765 and is passed over. The largest such column is the right end of the visible text.
      if (((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF) < 384) lastInk = std::max(lastInk, x);
    }
  }
  // If no dark pixel was found, lastInk is still -1 and this check fails.
  EXPECT_GT(lastInk, client.right / 2) << "the value's end is not in view";
  EXPECT_LT(lastInk, client.right - 2) << "the value runs past the list's edge";
  // The edit accepts the text, but neither it nor the apply may reach the record or the dirty
  // flag.
  Type(IDC_UNKNOWN_TAG, "changed");
  EXPECT_TRUE(Apply());
  ExpectChangedOnly(unknown, before, [](RecordNode*) {});
  EXPECT_EQ(proptest::g_calls.dirty, 0);
}

}  // namespace
