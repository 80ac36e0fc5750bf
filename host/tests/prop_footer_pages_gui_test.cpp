// The footer and frame-content records in the property-sheet host: their
// pages store what the user changed, their elements read and write the
// project file's attributes, and the bread-crumb trail turns its link
// rules into declarations of the link-state rules the build makes.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/controls/property_grid.h"
#include "host/pages/prop_resource.h"
#include "prop_page_host.h"
#include "interfaces/record_flags.h"

namespace {

// The records as modbase's footer and frame procs register them when they
// are initialised.
struct Registration {
  int type;
  int dialog;
  const char* element;
  const char* format;
};
// A null format here means the descriptor must have none either. The dialog number is compared as
// it stands, so the zeros of the style records are checked like the other numbers.
const Registration kRegistrations[] = {
    {REC_CITATION, 4000, "citation", "message=\"%s\""},
    {REC_RELATED_LIST, 4001, "related-list", "mode=\"%d\" caption=\"%s\""},
    {REC_RELATED_HEAD_STYLE, 0, "related-head-style", nullptr},
    {REC_RELATED_BODY_STYLE, 0, "related-body-style", nullptr},
    {REC_FOOTFILE, 4002, "footfile", "src=\"%s\""},
    {REC_BREAD_CRUMB_TRAIL, 4041, "bread-crumb-trail", nullptr},
    {REC_FRAME_FILE, 4005, "frame-file", "src=\"%s\""},
};

class FooterPages : public proptest::PageHost {
 public:
  // A footer choice in the global footers folder, as a footer's records
  // hang under it.
  RecordNode* HeadFoot() {
    // The footers folder is reached as a child of the global properties, so these have to exist
    // before the footer choice. Each call builds a new set of them, which keeps the records of two
    // calls apart.
    RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
    return Create(REC_HEADFOOT, 0, Child(global, REC_FOOTERS));
  }
  RecordNode* Footer(int type) { return Create(type, 0, HeadFoot()); }

  // The element's attributes as the project writer gets them.
  std::string Written(RecordNode* record) {
    // Starts as an empty string, so a record that writes no attributes gives "" instead of
    // leftover bytes.
    char attributes[kTagAttributeBytes] = "";
    TagWriter writer{};
    writer.descriptor = Handler(record->type)->descriptor;
    writer.elementName = writer.descriptor->element;
    writer.attributes = attributes;
    writer.type = record->type;
    // RECM_WRITE goes to the type's handler with no record as its target: the writer travels in
    // wParam and the record to be written in lParam. The handler fills the buffer behind
    // writer.attributes.
    SendRecordMessage(Handler(record->type), nullptr, RECM_WRITE, reinterpret_cast<WPARAM>(&writer),
                      reinterpret_cast<LPARAM>(record));
    return attributes;
  }
  // A record read from attribute pairs ("name\0value\0...\0").
  RecordNode* ReadFrom(int type, const std::string& pairs) {
    // One NUL ends the last value and the second ends the list. With empty pairs the token is just
    // the two NULs, an element without attributes. The copy also gives the handler a buffer it may
    // write to.
    std::string token = pairs + std::string(2, '\0');
    char name[64] = "";
    // The tag name is handed over in a writable buffer, cut to 63 characters and a terminator.
    lstrcpynA(name, Handler(type)->descriptor->element, sizeof(name));
    TagReader reader{};
    reader.descriptor = Handler(type)->descriptor;
    reader.tagName = name;
    reader.token = token.data();
    reader.type = type;
    // The reader, the name and the token go away on return, so the record must hold its own copies
    // of what it read. Callers check the result for null before they use it.
    return reinterpret_cast<RecordNode*>(
        SendRecordMessage(Handler(type), nullptr, RECM_READ, reinterpret_cast<WPARAM>(&reader), 0));
  }
};

TEST_F(FooterPages, TheProcsRegisterTheirRecordsWithTheirPages) {
  for (const Registration& r : kRegistrations) {
    SCOPED_TRACE(r.element);
    RecordHandler* handler = Handler(r.type);
    // An assertion ends the test here, which keeps the lines below from going through a null
    // handler; the rest of the table is then not looked at.
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->dialogId, r.dialog);
    ASSERT_NE(handler->descriptor, nullptr);
    EXPECT_STREQ(handler->descriptor->element, r.element);
    if (r.format) {
      EXPECT_STREQ(handler->descriptor->format, r.format);
    } else {
      EXPECT_EQ(handler->descriptor->format, nullptr);
    }
  }
}

// ---- Pages of the footer records: edit, apply, read the record.

struct PageCase {
  const char* name;
  int type;
  // Drives the open page as a user would. It also gets the live record, for pages that store while
  // the user types and not just on Apply.
  std::function<void(FooterPages*, RecordNode*)> edit;
  // Makes on a copy of the record as it was what the edit should change.
  std::function<void(RecordNode*)> expect;
};

// GoogleTest finds this overload by argument lookup and prints the case's name in messages, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const PageCase& c, std::ostream* os) { *os << c.name; }

class FooterPageCases : public FooterPages, public testing::WithParamInterface<PageCase> {};

TEST_P(FooterPageCases, ApplyStoresWhatWasEdited) {
  const PageCase& c = GetParam();
  RecordNode* record = Footer(c.type);
  ASSERT_NE(record, nullptr);
  // Taken before the page opens, so a change made by merely opening it shows up in the comparison
  // as well.
  const std::vector<unsigned char> before = Snapshot(record);
  // The counter is global and building the record may have raised it. From zero, the check after
  // Open sees what filling the controls alone caused: setting their texts must not count as an
  // edit.
  proptest::g_calls.dirty = 0;
  ASSERT_NE(Open(record), nullptr) << c.name;
  EXPECT_EQ(proptest::g_calls.dirty, 0);
  c.edit(this, record);
  // The comparison takes the old bytes, lets expect change a copy, and sets that against the
  // record. A field changed without being named in expect therefore fails the case.
  ApplyStoresOnce([&] { ExpectChangedOnly(record, before, c.expect); });
  Screenshot(std::string("page_") + c.name + ".bmp");
}

const PageCase kPageCases[] = {
    {"citation", REC_CITATION,
     [](FooterPages* p, RecordNode*) {
       EXPECT_EQ(p->Text(IDC_CITATION_MESSAGE), "Visit our web site at http://www.example.com/");
       // The control stops the user at 256 characters, the same length to which an over-long
       // message is cut when it is read from a project file.
       EXPECT_EQ(SendMessageA(p->Control(IDC_CITATION_MESSAGE), EM_GETLIMITTEXT, 0, 0), 256);
       p->Type(IDC_CITATION_MESSAGE, "Mail mailto:help@example.com with questions");
     },
     [](RecordNode* r) { lstrcpyA(RecordData<CitationData>(r)->message, "Mail mailto:help@example.com with questions"); }},
    {"related", REC_RELATED_LIST,
     [](FooterPages* p, RecordNode*) {
       EXPECT_TRUE(p->Checked(IDC_RELATED_CHILDREN));
       EXPECT_EQ(p->Text(IDC_RELATED_CAPTION), "Related topics");
       // A new list has the children choice set; picking the siblings is what should turn the
       // stored mode into 1.
       p->Click(IDC_RELATED_SIBLINGS);
       p->Type(IDC_RELATED_CAPTION, "See also");
     },
     [](RecordNode* r) {
       RecordData<RelatedListData>(r)->mode = 1;
       lstrcpyA(RecordData<RelatedListData>(r)->caption, "See also");
     }},
    {"footfile", REC_FOOTFILE,
     [](FooterPages* p, RecordNode*) { p->Type(IDC_FOOTFILE_FILE, "C:\\site\\footer.htm"); },
     [](RecordNode* r) { lstrcpyA(RecordData<FootFileData>(r)->src, "C:\\site\\footer.htm"); }},
    {"framefile", REC_FRAME_FILE,
     [](FooterPages* p, RecordNode* r) {
       // This page stores as the text is typed, so the record is already changed when the shared
       // test applies. The snapshot from before opening still shows the whole change.
       p->Type(IDC_FRAMEFILE_FILE, "http://example.com/banner.htm");
       // The designer's preview follows the text: its host applies the page
       // before it redraws.
       EXPECT_GE(proptest::g_calls.frameUpdates, 1);
       EXPECT_STREQ(RecordData<FrameFileData>(r)->src, "http://example.com/banner.htm");
     },
     [](RecordNode* r) { lstrcpyA(RecordData<FrameFileData>(r)->src, "http://example.com/banner.htm"); }},
};

INSTANTIATE_TEST_SUITE_P(Footers, FooterPageCases, testing::ValuesIn(kPageCases),
                         [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

// No Apply is called here: typing alone has to store the path, post a change and renew both
// labels.
TEST_F(FooterPages, TheIncludedFileLabelsItsFooterAsItIsTyped) {
  RecordNode* headfoot = HeadFoot();
  RecordNode* footfile = Create(REC_FOOTFILE, 0, headfoot);
  // The footer choice takes its label from its first property record, so the label check at the
  // end depends on the included file standing first.
  ASSERT_EQ(headfoot->properties, footfile);
  EXPECT_EQ(Label(footfile), "Include <<no file>>");
  Open(footfile);
  // The result is dropped on purpose. The call takes the posts made so far out of the way, and the
  // count after typing then belongs to the typing.
  ChangedPosts();
  Type(IDC_FOOTFILE_FILE, "C:\\site\\legal notice.htm");
  EXPECT_STREQ(RecordData<FootFileData>(footfile)->src, "C:\\site\\legal notice.htm");
  EXPECT_GE(ChangedPosts(), 1u);
  // The label shows the file name without its folder: C:\site\legal notice.htm becomes "Include
  // legal notice.htm". Before a file is chosen, the placeholder stands in its place.
  EXPECT_EQ(Label(footfile), "Include legal notice.htm");
  EXPECT_EQ(Label(headfoot), "Include legal notice.htm");
}

// A footer choice is labelled with its proc's name, unless its first record
// names it better (the included file does).
TEST_F(FooterPages, FooterChoicesAreLabelledByProcOrByTheirFirstRecord) {
  struct Case {
    int procId;
    const char* label;
  } cases[] = {{9, "Citation message"}, {8, "List of related links"}, {10, "Include <<no file>>"}, {11, "Bread crumb trail"}};
  RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procId);
    ModuleEntry* footer = Table().GetModulePntr(MODULE_MODBASE, c.procId);
    ASSERT_NE(footer, nullptr);
    // Passing the proc's entry makes the new footer choice come with that proc's records, which is
    // why its properties are filled without a further Create. HeadFoot() passes 0 and adds its
    // records by hand.
    RecordNode* headfoot = Create(REC_HEADFOOT, reinterpret_cast<WPARAM>(footer), Child(global, REC_FOOTERS));
    ASSERT_NE(headfoot, nullptr);
    ASSERT_NE(headfoot->properties, nullptr);
    EXPECT_EQ(Label(headfoot), c.label);
  }
}

// ---- The related list's style records.

TEST_F(FooterPages, StyleRecordsAreChildrenWithTheirStylePropertiesKeptInPlace) {
  RecordNode* headfoot = HeadFoot();
  RecordNode* head = Create(REC_RELATED_HEAD_STYLE, 0, headfoot);
  RecordNode* body = Create(REC_RELATED_BODY_STYLE, 0, headfoot);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(body, nullptr);
  // Style records hang in the child list, unlike the included file, which goes into the
  // properties. Heading comes before body, in line with their orders 502 and 503.
  EXPECT_EQ(headfoot->child, head);
  EXPECT_EQ(head->next, body);
  EXPECT_EQ(head->parent, headfoot);
  // Compared as a whole and not by mask, so an additional flag would fail too.
  EXPECT_EQ(head->flags, RECORD_HASMENU | RECORD_FIXED);
  EXPECT_EQ(head->order, 502);
  EXPECT_EQ(body->order, 503);
  EXPECT_EQ(Label(head), "Heading style");
  EXPECT_EQ(Label(body), "Body style");
  ASSERT_NE(Property(head, REC_CSS_RULES), nullptr);
  ASSERT_NE(Property(head, REC_WATERMARK), nullptr);

  // A style record read without its watermark gets it back.
  RecordNode* css = Property(body, REC_CSS_RULES);
  // Properties are chained through each record's own properties pointer. Pointing the body at the
  // rules drops what stood before them, and clearing the rules' pointer drops what followed, so
  // the watermark is gone wherever it was in the chain.
  body->properties = css;
  css->properties = nullptr;
  // RECM_VERIFY gets the parent in wParam. It has to add what is missing and leave the rest: the
  // rules must still be the same record afterwards, not a new one.
  SendRecordMessage(Handler(REC_RELATED_BODY_STYLE), body, RECM_VERIFY, reinterpret_cast<WPARAM>(headfoot), 0);
  EXPECT_EQ(Property(body, REC_CSS_RULES), css);
  EXPECT_NE(Property(body, REC_WATERMARK), nullptr);
}

// ---- Elements in the project file.

TEST_F(FooterPages, ElementsWriteTheirAttributes) {
  // Characters with a meaning in markup are written as decimal character references, so "hi" in
  // quotes comes out between two &#34; and an ampersand as &#38;. Backslashes in paths stay as
  // they are.
  struct Case {
    int type;
    std::function<void(RecordNode*)> set;
    const char* attributes;
  } cases[] = {
      {REC_CITATION, [](RecordNode* r) { lstrcpyA(RecordData<CitationData>(r)->message, "Say \"hi\" & <go>"); },
       "message=\"Say &#34;hi&#34; &#38; &#60;go&#62;\""},
      {REC_RELATED_LIST, [](RecordNode* r) { RecordData<RelatedListData>(r)->mode = 1; },
       "mode=\"1\" caption=\"Related topics\""},
      {REC_FOOTFILE, [](RecordNode* r) { lstrcpyA(RecordData<FootFileData>(r)->src, "D:\\inc\\foot.htm"); },
       "src=\"D:\\inc\\foot.htm\""},
      // A frame's page typed without extension is kept as a page; a dot in
      // a folder name is no extension, but the writer looks no further.
      {REC_FRAME_FILE, [](RecordNode* r) { lstrcpyA(RecordData<FrameFileData>(r)->src, "D:\\site\\banner"); },
       "src=\"D:\\site\\banner.htm\""},
      {REC_FRAME_FILE, [](RecordNode* r) { lstrcpyA(RecordData<FrameFileData>(r)->src, "D:\\site.old\\banner"); },
       "src=\"D:\\site.old\\banner\""},
      {REC_FRAME_FILE, [](RecordNode* r) { lstrcpyA(RecordData<FrameFileData>(r)->src, "http://example.com/"); },
       "src=\"http://example.com/\""},
      {REC_FRAME_FILE, [](RecordNode*) {}, ""},
  };
  for (const Case& c : cases) {
    // A fresh record per case keeps the defaults for whatever set leaves alone, which is how the
    // related list's caption gets into the expected text. A frame file with no source writes no
    // attribute at all, not an empty src.
    RecordNode* record = Footer(c.type);
    ASSERT_NE(record, nullptr);
    c.set(record);
    EXPECT_EQ(Written(record), c.attributes);
  }
  // Writing never changes the record.
  RecordNode* frame = Footer(REC_FRAME_FILE);
  // This name gets .htm in the output, so a writer that worked in place would leave banner.htm in
  // the record.
  lstrcpyA(RecordData<FrameFileData>(frame)->src, "D:\\site\\banner");
  Written(frame);
  EXPECT_STREQ(RecordData<FrameFileData>(frame)->src, "D:\\site\\banner");
}

TEST_F(FooterPages, ElementsReadTheirAttributesWithTheHeaderOfTheirType) {
  using namespace std::string_literals;
  // The s suffix makes a std::string with its full length. From a plain literal the string would
  // end at the NUL after the attribute's name, and the value would be lost.
  RecordNode* citation = ReadFrom(REC_CITATION, "message\0Call &#34;us&#34;"s);
  ASSERT_NE(citation, nullptr);
  EXPECT_STREQ(RecordData<CitationData>(citation)->message, "Call \"us\"");
  // Order and image do not occur in the attributes; the record gets them from the header belonging
  // to its type.
  EXPECT_EQ(citation->order, 500);
  EXPECT_EQ(citation->image, 40);

  // An octal escape takes up to three digits, so \000 is written out in full before the 1. With
  // the shorter \01 the compiler would make a single character of value 1, and the mode would have
  // no separator.
  RecordNode* related = ReadFrom(REC_RELATED_LIST, "mode\0001\0caption\0More"s);
  ASSERT_NE(related, nullptr);
  EXPECT_EQ(RecordData<RelatedListData>(related)->mode, 1);
  EXPECT_STREQ(RecordData<RelatedListData>(related)->caption, "More");

  // An over-long message is cut to its field, never beyond it.
  RecordNode* longer = ReadFrom(REC_CITATION, "message\0"s + std::string(600, 'x'));
  ASSERT_NE(longer, nullptr);
  // Of the 600 characters 256 remain, followed by the terminator that strlen needs to stop.
  EXPECT_EQ(strlen(RecordData<CitationData>(longer)->message), 256u);

  RecordNode* trail = ReadFrom(REC_BREAD_CRUMB_TRAIL, "");
  ASSERT_NE(trail, nullptr);
  EXPECT_EQ(trail->flags & RECORD_CONTAINER, static_cast<uint32_t>(RECORD_CONTAINER));
  EXPECT_EQ(trail->order, 505);
  RecordNode* frame = ReadFrom(REC_FRAME_FILE, "src\0top.htm"s);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->order, 411);
}

// ---- The bread-crumb trail's link rules.

RecordNode* AddRule(FooterPages* p, RecordNode* trail, const char* name, const char* value) {
  RecordNode* rule = p->Create(REC_CSS_RULE, 0, trail);
  lstrcpynA(RecordData<CssRuleData>(rule)->name, name, 32);
  lstrcpynA(RecordData<CssRuleData>(rule)->value, value, 260);
  return rule;
}

// The rules that have values; while the page is open the others stand for
// its empty rows.
std::vector<std::string> Rules(RecordNode* trail) {
  // Walks the trail's children in list order, so comparing the result checks the order of the
  // rules too. Children are read as CssRuleData without a look at their type.
  std::vector<std::string> rules;
  for (RecordNode* rule = trail->child; rule; rule = rule->next)
    if (RecordData<CssRuleData>(rule)->value[0]) rules.push_back(std::string(RecordData<CssRuleData>(rule)->name) + "=" + RecordData<CssRuleData>(rule)->value);
  return rules;
}

TEST_F(FooterPages, LinkRulesPageOffersEveryStateAndKeepsWhatHasValues) {
  RecordNode* trail = Footer(REC_BREAD_CRUMB_TRAIL);
  ASSERT_NE(trail, nullptr);
  // Mixed case on purpose: after Apply the rule is expected as link:color, its value unchanged.
  AddRule(this, trail, "LINK:Color", "#FF0000");
  // This rule has a value but is expected to be gone after Apply, as the final list has no
  // link:cursor.
  AddRule(this, trail, "link:cursor", "hand");
  Open(trail);
  HWND grid = Control(IDC_CSS_GRID);
  // The grid answers list-box messages, while its notifications to the page below use the
  // list-view codes.
  EXPECT_EQ(SendMessageA(grid, LB_GETCOUNT, 0, 0), 28);
  EXPECT_EQ(GetWindowLongA(grid, GWL_EXSTYLE) & WS_EX_CONTEXTHELP, 0);
  Screenshot("page_link_rules.bmp");

  // The user types a value into the hover state's weight.
  RecordNode* weight = nullptr;
  // The search has to come after Open, because the test itself added no rule for this state.
  // lstrcmpA respects case, so the name must be in lower case.
  for (RecordNode* rule = trail->child; rule; rule = rule->next)
    if (lstrcmpA(RecordData<CssRuleData>(rule)->name, "hover:font-weight") == 0) weight = rule;
  ASSERT_NE(weight, nullptr);
  // Its row shows the property alone, with the state's choices to pick.
  NMLVDISPINFOA ask{};
  ask.hdr.hwndFrom = grid;
  ask.hdr.idFrom = IDC_CSS_GRID;
  ask.hdr.code = LVN_GETDISPINFOA;
  ask.item.mask = LVIF_TEXT;
  ask.item.lParam = reinterpret_cast<LPARAM>(weight);
  SendMessageA(page_, WM_NOTIFY, IDC_CSS_GRID, reinterpret_cast<LPARAM>(&ask));
  ASSERT_NE(ask.item.pszText, nullptr);
  EXPECT_STREQ(ask.item.pszText, "font-weight");
  // Masking with both flags checks two things at once: the row offers choices and is not drawn
  // bold.
  EXPECT_EQ(ask.item.state & (PRF_CHOICES | PRF_BOLD), static_cast<UINT>(PRF_CHOICES));

  NMLVDISPINFOA edit{};
  edit.hdr.hwndFrom = grid;
  edit.hdr.idFrom = IDC_CSS_GRID;
  edit.hdr.code = LVN_ENDLABELEDITA;
  // Column 1 holds the value; the property's name is in column 0.
  edit.item.iSubItem = 1;
  edit.item.lParam = reinterpret_cast<LPARAM>(weight);
  // pszText is not const, so the new value needs an array that can be written to.
  char bold[] = "bold";
  edit.item.pszText = bold;
  SendMessageA(page_, WM_NOTIFY, IDC_CSS_GRID, reinterpret_cast<LPARAM>(&edit));
  EXPECT_GE(proptest::g_calls.dirty, 1);

  EXPECT_TRUE(Apply());
  // The rows left empty are removed again by Apply, and the remaining rules keep the link state
  // ahead of hover.
  EXPECT_EQ(Rules(trail), (std::vector<std::string>{"link:color=#FF0000", "hover:font-weight=bold"}));
}

// ---- A project file carries the footer records and brings them back.

RecordNode* FindType(RecordNode* first, int type) {
  for (RecordNode* record = first; record; record = record->next)
    if (record->type == type) return record;
  return nullptr;
}

TEST_F(FooterPages, FooterRecordsSurviveSavingAndLoadingTheProject) {
  // Emptied first, so the file gets the settings built below and nothing left over from the start
  // of the host.
  Table().DeleteAllFromLinkedList(&Table().GlobalSettingsList);
  Table().DeleteAllFromLinkedList(&Table().TocLayoutList);
  RecordNode* headfoot = HeadFoot();
  headfoot->flags |= RECORD_CONTAINER | 2;  // as the related list's proc sets it
  lstrcpyA(RecordData<CitationData>(Create(REC_CITATION, 0, headfoot))->message, "See http://example.com/ & more");
  RecordNode* related = Create(REC_RELATED_LIST, 0, headfoot);
  RecordData<RelatedListData>(related)->mode = 1;
  Create(REC_RELATED_HEAD_STYLE, 0, headfoot);
  Create(REC_RELATED_BODY_STYLE, 0, headfoot);
  RecordNode* trail = Create(REC_BREAD_CRUMB_TRAIL, 0, headfoot);
  AddRule(this, trail, "hover:color", "#FF0000");
  // A rule without a value must not reach the file; its name is searched for in the text below.
  AddRule(this, trail, "link:font-size", "");
  AddRule(this, trail, "visited:font-style", "italic");
  lstrcpyA(RecordData<FootFileData>(Create(REC_FOOTFILE, 0, headfoot))->src, "C:\\site\\foot.htm");

  const std::string path = folder_->file("footers.tsl");
  ASSERT_NE(host_->WriteProject(path), 0);
  const std::string text = tsltest::ReadFileBytes(path);
  // The last two entries are just the start of a tag, so attributes that follow them are not
  // checked. The others have to match up to the closing bracket.
  for (const char* line : {"<citation message=\"See http://example.com/ &#38; more\" />",
                           "<related-list mode=\"1\" caption=\"Related topics\" />",
                           "<css-rule name=\"hover:color\" value=\"#FF0000\" />",
                           "<css-rule name=\"visited:font-style\" value=\"italic\" />",
                           "<footfile src=\"C:\\site\\foot.htm\" />", "<related-head-style", "<related-body-style"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n"
                                                  << text;
  EXPECT_EQ(text.find("link:font-size"), std::string::npos);

  // With the list emptied, whatever is found below must come from the file. The records built
  // above are deleted here, so headfoot, related and trail must not be used from now on.
  Table().DeleteAllFromLinkedList(&Table().GlobalSettingsList);
  ASSERT_NE(host_->ReadProject(path), 0);
  RecordNode* global = FindType(Table().GlobalSettingsList, REC_GLOBAL_PROPERTIES);
  ASSERT_NE(global, nullptr);
  RecordNode* read = FindType(Child(global, REC_FOOTERS)->child, REC_HEADFOOT);
  ASSERT_NE(read, nullptr);
  RecordNode* citation = Property(read, REC_CITATION);
  ASSERT_NE(citation, nullptr);
  EXPECT_STREQ(RecordData<CitationData>(citation)->message, "See http://example.com/ & more");
  ASSERT_NE(Property(read, REC_RELATED_LIST), nullptr);
  // A new list would not have mode 1, so this value shows that the attribute was read and not
  // filled in by default.
  EXPECT_EQ(RecordData<RelatedListData>(Property(read, REC_RELATED_LIST))->mode, 1);
  ASSERT_NE(Property(read, REC_FOOTFILE), nullptr);
  EXPECT_STREQ(RecordData<FootFileData>(Property(read, REC_FOOTFILE))->src, "C:\\site\\foot.htm");
  RecordNode* readTrail = Property(read, REC_BREAD_CRUMB_TRAIL);
  ASSERT_NE(readTrail, nullptr);
  EXPECT_EQ(Rules(readTrail), (std::vector<std::string>{"hover:color=#FF0000", "visited:font-style=italic"}));
  RecordNode* head = FindType(read->child, REC_RELATED_HEAD_STYLE);
  ASSERT_NE(head, nullptr);
  EXPECT_NE(Property(head, REC_CSS_RULES), nullptr);
  EXPECT_NE(Property(head, REC_WATERMARK), nullptr);
  EXPECT_NE(FindType(read->child, REC_RELATED_BODY_STYLE), nullptr);
  Table().DeleteAllFromLinkedList(&Table().GlobalSettingsList);
}

// SetTagValue as the build context offers it, recording each declaration.
std::vector<std::pair<std::string, std::string>> g_declarations;
// Copies both strings, so the caller may reuse its buffers for the next declaration.
void TSL_API RecordDeclaration(RecordNode*, const char* name, const char* value) {
  g_declarations.emplace_back(name, value);
}

// The text after the selector's colon picks the state. For hover, the rules HOVER:color and
// hover:text-decoration match whatever their case, hover:font-size is skipped for its empty value,
// and the names are declared without the state.
TEST_F(FooterPages, TrailAddsTheRulesOfTheStateItsRuleIsFor) {
  RecordNode* trail = Footer(REC_BREAD_CRUMB_TRAIL);
  AddRule(this, trail, "link:color", "#0000FF");
  AddRule(this, trail, "HOVER:color", "#FF0000");
  AddRule(this, trail, "hover:text-decoration", "underline");
  AddRule(this, trail, "hover:font-size", "");
  AddRule(this, trail, "visited:color", "#800080");

  static BuildContext context;
  // The context is static and keeps its contents between runs, so it is reset before the one
  // service the trail needs is put in.
  context = BuildContext{};
  context.services.SetTagValue = RecordDeclaration;
  // Header and tag data lie in one zero-filled block owned by the vector. The record is in no list
  // and must not be deleted through the table.
  std::vector<unsigned char> storage(sizeof(RecordNode) + sizeof(TagRecord));
  auto* rule = reinterpret_cast<RecordNode*>(storage.data());
  rule->type = REC_TAG;

  using Declarations = std::vector<std::pair<std::string, std::string>>;
  // The last three selectors expect nothing: active has no rules here, one selector has no state,
  // and one ends right after its colon.
  struct Case {
    const char* selector;
    Declarations expected;
  } cases[] = {
      {".p_Note_BreadCrumbTrail:hover", {{"color", "#FF0000"}, {"text-decoration", "underline"}}},
      {".BreadCrumbTrail:link", {{"color", "#0000FF"}}},
      {".BreadCrumbTrail:active", {}},
      {".BreadCrumbTrailPara", {}},
      {".BreadCrumbTrail:", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selector);
    // The same tag record serves all the selectors; only its name is replaced, cut to the size of
    // the field.
    lstrcpynA(RecordData<TagRecord>(rule)->name, c.selector, sizeof(TagRecord::name));
    g_declarations.clear();
    SendRecordMessage(Handler(REC_BREAD_CRUMB_TRAIL), trail, RECM_ADDCSS, reinterpret_cast<WPARAM>(rule),
                      reinterpret_cast<LPARAM>(&context));
    // The order counts: declarations must come in the order of the trail's rules.
    EXPECT_EQ(g_declarations, c.expected);
  }
}

}  // namespace
