// The built-in record types: header values and defaults of new records,
// tree labels, drops in the tree and the CSS that style records add.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "interfaces/record_flags.h"
#include "common/tests/support/test_support.h"
#include "host_binding.h"

namespace {

using hosttest::HostBinding;

// The tests drive the record handlers as the host does: they look a handler up by record type in
// the host's function table and send it messages to create, label, drop or style a record. The
// fixture binds a fresh copy of the modbase and loads its modules before each test, since handlers
// are looked up after that. New records join trees that hang from list heads in the same table,
// and the tests then read their fields and links directly. The CSS test instead keeps its records
// apart and collects the output through callbacks.
class BuiltinRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here ends SetUp and skips the test body, so no test runs on an unbound
    // table.
    ASSERT_EQ(host_.Bind(hosttest::CopyModbase(folder_.path())), 1);
    host_.LoadModules();
  }

  RecordHandler* Handler(int type) { return host_.table.GetRecordHandlerPntr(type); }
  // No record exists yet, so the record argument is null and the parent travels in lParam. What
  // wParam means depends on the type: for an action it packs a folder type and an outline level.
  RecordNode* Create(int type, WPARAM wParam, RecordNode* parent) {
    return reinterpret_cast<RecordNode*>(SendRecordMessage(
        Handler(type), nullptr, RECM_CREATE, wParam, reinterpret_cast<LPARAM>(parent)));
  }
  RecordNode* Find(RecordNode* first, int type) {
    return host_.table.FindInLinkedList(first, FindRecordType, 0, type);
  }
  // Asks for the label with the request a tree view sends for display text. The record goes in the
  // item's lParam, not in the record argument. The handler must write into the buffer it is given;
  // the "?" stays visible if it writes nothing.
  std::string Label(RecordNode* record) {
    char text[260] = "?";
    NMTVDISPINFOA request{};
    request.item.pszText = text;
    request.item.cchTextMax = sizeof(text);
    request.item.lParam = reinterpret_cast<LPARAM>(record);
    SendRecordMessage(Handler(record->type), nullptr, RECM_GETLABEL, 0,
                      reinterpret_cast<LPARAM>(&request));
    return text;
  }
  // A toc-item with its three style folders under a new table of contents.
  RecordNode* NewItem() {
    RecordNode* toc = Create(REC_TABLE_OF_CONTENTS, 0, nullptr);
    return Create(REC_TOC_ITEM, 1, toc);
  }
  // An item's style folders hang from the layout list in its data, not from its child list.
  RecordNode* Folder(RecordNode* item, int type) {
    return Find(RecordData<TocItemData>(item)->fileLayout, type);
  }

  // Members are destroyed in reverse order, so the host binding goes before the folder that holds
  // its modbase copy. Keep the folder declared first.
  tsltest::TempDir folder_;
  HostBinding host_;
};

TEST_F(BuiltinRecords, NewRecordsGetTheirHeaderValues) {
  RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
  RecordNode* item = NewItem();
  struct Case {
    const char* name;
    RecordNode* record;
    int image;
    uint32_t flags;
    int order;
  };
  // The same record type is created under different folders because the parent decides part of the
  // header: a class gets image 0 under page-styles but 40 under para-styles.
  RecordNode* pageClass = Create(REC_CLASS, 0, Folder(item, REC_PAGE_STYLES));
  RecordNode* paraClass = Create(REC_CLASS, 0, Folder(item, REC_PARA_STYLES));
  RecordNode* charPattern = Create(REC_PATTERN, 0, Folder(item, REC_CHAR_STYLES));
  // Actions and links are fetched with FindProperty because properties are not in the child list:
  // the para class has an action although its child pointer is null.
  const Case cases[] = {
      {"table of contents", host_.table.TocLayoutList, 4, 0x546, 1},
      {"toc-item", item, 10, 0x160, 2},
      {"global properties", global, 4, 0x606, 38},
      {"page-styles", Folder(item, REC_PAGE_STYLES), 4, 0x504, 5},
      {"class under page-styles", pageClass, 0, 0x184, 8},
      {"class under para-styles", paraClass, 40, 0x180, 9},
      {"pattern under char-styles", charPattern, 40, 0x380, 13},
      {"page action", host_.table.FindProperty(pageClass, REC_ACTION), 40, 0, 15},
      {"para action", host_.table.FindProperty(paraClass, REC_ACTION), 40, 0, 14},
      {"headers", Find(global->child, REC_HEADERS), 4, 0x544, 25},
      {"stylesheet files", Find(global->child, REC_STYLESHEET_FILES), 4, 0x544, 45},
      {"target", Find(global->child, REC_TARGET), 46, 0x384, 44},
      {"links", host_.table.FindProperty(global, REC_LINKS), 40, 0, 39},
  };
  for (const Case& c : cases) {
    // Fatal, because the lines below read through the pointer.
    ASSERT_NE(c.record, nullptr) << c.name;
    EXPECT_EQ(c.record->image, c.image) << c.name;
    EXPECT_EQ(c.record->flags, c.flags) << c.name;
    EXPECT_EQ(c.record->order, c.order) << c.name;
  }
  EXPECT_STREQ(RecordData<PatternData>(charPattern)->tag, "span");
  EXPECT_STREQ(RecordData<PatternData>(charPattern)->face, "Arial");
  EXPECT_EQ(RecordData<PatternData>(charPattern)->size, 12);
  // Page styles carry the page furniture folders; para styles do not.
  EXPECT_NE(Find(pageClass->child, REC_PAGE_PROPERTIES), nullptr);
  EXPECT_EQ(paraClass->child, nullptr);
  // The second argument of 1 at creation came back as no particular setting here; these are the
  // values a new record starts with.
  auto* settings = RecordData<GlobalPropertiesData>(global);
  EXPECT_EQ(settings->module, 1);
  EXPECT_EQ(settings->item, 7);
  EXPECT_EQ(settings->size, 128);
  EXPECT_STREQ(settings->name, "default");
  EXPECT_STREQ(settings->ext, ".htm");
}

TEST_F(BuiltinRecords, ActionLevelsComeFromTheOutlineLevel) {
  RecordNode* item = NewItem();
  RecordNode* mapping = Create(REC_CLASS, 0, Folder(item, REC_PAGE_STYLES));
  // Pairs of outline level and expected action level. Levels 1 to 8 are kept, 9 becomes 0, and
  // from 10 on the level drops by one, so 10 gives 9 and 11 gives 10.
  const std::pair<int, int> levels[] = {{1, 1}, {8, 8}, {9, 0}, {10, 9}, {11, 10}, {0, 0}};
  for (const auto& [outline, level] : levels) {
    // The low word carries the folder type and the high word the outline level; the action keeps
    // the type as it came.
    RecordNode* action = Create(REC_ACTION, MAKEWPARAM(REC_PAGE_STYLES, outline), mapping);
    EXPECT_EQ(RecordData<ActionData>(action)->level, level) << outline;
    EXPECT_EQ(RecordData<ActionData>(action)->type, REC_PAGE_STYLES);
  }
}

// A new pattern's class is a name an author can read on its page and in
// the style sheet: the first "pattern<n>" no other pattern of the
// document's style folders has.
TEST_F(BuiltinRecords, ANewPatternsClassIsTheFirstFreeNameOfTheDocument) {
  RecordNode* item = NewItem();
  auto className = [](RecordNode* pattern) { return std::string(RecordData<PatternData>(pattern)->className); };
  RecordNode* first = Create(REC_PATTERN, 0, Folder(item, REC_CHAR_STYLES));
  // Made in another folder on purpose: the numbering runs across the style folders of the
  // document, so this one must not be pattern1 again.
  RecordNode* second = Create(REC_PATTERN, 0, Folder(item, REC_PAGE_STYLES));
  RecordNode* third = Create(REC_PATTERN, 0, Folder(item, REC_CHAR_STYLES));
  EXPECT_EQ(className(first), "pattern1");
  EXPECT_EQ(className(second), "pattern2");
  EXPECT_EQ(className(third), "pattern3");
  // Renaming the first pattern frees "pattern1". The next one must take that gap, not go on to
  // "pattern4".
  lstrcpyA(RecordData<PatternData>(first)->className, "Note");
  EXPECT_EQ(className(Create(REC_PATTERN, 0, Folder(item, REC_PARA_STYLES))), "pattern1");
  // Another document's patterns are its own.
  EXPECT_EQ(className(Create(REC_PATTERN, 0, Folder(NewItem(), REC_CHAR_STYLES))), "pattern1");
}

TEST_F(BuiltinRecords, LabelsNameWhatTheTreeShows) {
  RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
  RecordNode* item = NewItem();
  lstrcpyA(RecordData<TocItemData>(item)->title, "Intro");
  RecordNode* pattern = Create(REC_PATTERN, 0, Folder(item, REC_CHAR_STYLES));
  RecordData<PatternData>(pattern)->attr = PATTERN_BOLD | PATTERN_UNDERLINED;
  RecordData<PatternData>(pattern)->color = 0x00123456;  // none of the sixteen named colours
  RecordNode* mapping = Create(REC_CLASS, 0, Folder(item, REC_PARA_STYLES));
  lstrcpyA(RecordData<ClassData>(mapping)->tag, "p");
  lstrcpyA(RecordData<ClassData>(mapping)->className, "note");
  RecordNode* scripts = Find(global->child, REC_SCRIPTS);
  RecordNode* script = Create(REC_SCRIPT_FILE, 0, scripts);
  // The 1 in wParam makes this a VBScript block, as its label below shows.
  RecordNode* inline_ = Create(REC_SCRIPT_INLINE, 1, scripts);
  RecordNode* search = Create(REC_SEARCH, 0, Create(REC_SEARCH_FOLDER, 0, global));
  RecordNode* sheet = Create(REC_STYLESHEET, 0, Find(global->child, REC_STYLESHEET_FILES));
  lstrcpyA(RecordData<StylesheetData>(sheet)->src, "C:\\styles\\site.css");
  RecordData<StylesheetData>(sheet)->kind = 2;

  EXPECT_EQ(Label(item), "Intro");
  EXPECT_EQ(Label(host_.table.TocLayoutList), "Table of contents");
  EXPECT_EQ(Label(Folder(item, REC_PARA_STYLES)), "Inline paragraph styles");
  EXPECT_EQ(Label(global), "Global properties");
  // The colour has no name to show, so the label ends after the last attribute, with its comma and
  // space.
  EXPECT_EQ(Label(pattern), "Arial, 12pt, bold, underlined, ");
  EXPECT_EQ(Label(mapping), "p.note");
  // A Word style name, once set, takes the place of the tag and class in the label.
  lstrcpyA(RecordData<ClassData>(mapping)->wordStyle, "Body Text");
  EXPECT_EQ(Label(mapping), "Body Text");
  EXPECT_EQ(Label(script), "Include <<no file>>");
  // Only the part after the last backslash is shown, here and for the style sheet.
  lstrcpyA(RecordData<ScriptFileData>(script)->src, "C:\\js\\menu.js");
  EXPECT_EQ(Label(script), "Include menu.js");
  EXPECT_EQ(Label(inline_), "VBScript code block");
  EXPECT_EQ(Label(sheet), "Parse site.css");
  EXPECT_EQ(Label(Find(global->child, REC_TARGET)), "_blank");

  auto* rule = RecordData<SearchData>(search);
  EXPECT_EQ(Label(search), "<<enter find string>>");
  lstrcpyA(rule->find, "<b>");
  lstrcpyA(rule->contain, "x");
  EXPECT_EQ(Label(search), "<b>");  // a contains text alone is not shown
  // With an end text the label joins all three parts with dots; with the find text alone it is
  // just that.
  lstrcpyA(rule->end, "</b>");
  EXPECT_EQ(Label(search), "<b>...x...</b>");
}

TEST_F(BuiltinRecords, AFolderDroppedOnAFolderOfItsTypeReplacesIt) {
  RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
  RecordNode* first = Create(REC_SEARCH_FOLDER, 0, global);
  RecordNode* second = Create(REC_SEARCH_FOLDER, 0, global);
  Create(REC_SEARCH, 0, second);
  RecordNode* scripts = Find(global->child, REC_SCRIPTS);
  RecordNode** head = &host_.table.GlobalSettingsList;

  // RECM_CANACCEPT takes a record type in wParam, so the question can be asked without a record. A
  // search folder takes search rules but no scripts folder.
  EXPECT_EQ(SendRecordMessage(Handler(REC_SEARCH_FOLDER), first, RECM_CANACCEPT, REC_SCRIPTS, 0), 0);
  EXPECT_EQ(SendRecordMessage(Handler(REC_SEARCH_FOLDER), first, RECM_CANACCEPT, REC_SEARCH, 0), 1);
  // For RECM_ACCEPT the record argument is really the address of the list's head pointer, cast to
  // fit. wParam is the dropped record and lParam the one it lands on. The result is 0 when the
  // drop is refused.
  EXPECT_EQ(SendRecordMessage(Handler(REC_SEARCH_FOLDER), reinterpret_cast<RecordNode*>(head),
                              RECM_ACCEPT, reinterpret_cast<WPARAM>(scripts),
                              reinterpret_cast<LPARAM>(first)),
            0);
  EXPECT_EQ(SendRecordMessage(Handler(REC_SEARCH_FOLDER), reinterpret_cast<RecordNode*>(head),
                              RECM_ACCEPT, reinterpret_cast<WPARAM>(second),
                              reinterpret_cast<LPARAM>(first)),
            1);
  // The first folder has been replaced, so from here on the test does not read through it and
  // looks only at what the tree still holds. The count guards against a loop that finds no folder
  // and so checks nothing.
  int folders = 0;
  for (RecordNode* child = global->child; child; child = child->next) {
    if (child->type == REC_SEARCH_FOLDER) {
      ++folders;
      EXPECT_EQ(child, second);
      EXPECT_EQ(child->parent, global);
    }
  }
  EXPECT_EQ(folders, 1);
}

// A record that stands alone (in no list, as one read from the clipboard
// is) is placed where it is dropped; the records around it stay linked.
TEST_F(BuiltinRecords, ARecordThatStandsAloneIsPlacedWhereItIsDropped) {
  struct Case {
    const char* name;
    bool onFolder;  // dropped on the folder, else on its first rule
    // The expected order is a function because the records are made anew for each row. Lambdas
    // without captures convert to this plain pointer type.
    std::vector<RecordNode*> (*expected)(RecordNode* first, RecordNode* second, RecordNode* dropped);
  };
  const Case cases[] = {
      {"on its folder: first of the folder's records", true,
       [](RecordNode* first, RecordNode* second, RecordNode* dropped) {
         return std::vector<RecordNode*>{dropped, first, second};
       }},
      {"on a record of its type: after it", false,
       [](RecordNode* first, RecordNode* second, RecordNode* dropped) {
         return std::vector<RecordNode*>{first, dropped, second};
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
    RecordNode* folder = Create(REC_SEARCH_FOLDER, 0, global);
    RecordNode* first = Create(REC_SEARCH, 0, folder);
    RecordNode* second = Create(REC_SEARCH, 0, folder);
    RecordNode* dropped = Create(REC_SEARCH, 0, folder);
    // Creating the record under the folder gives it proper contents but also links it in. It is
    // unlinked and its pointers cleared to get one that belongs to no list.
    host_.table.UnlinkFromLinkedList(&folder->child, dropped, dropped, 0);
    dropped->next = dropped->prev = dropped->parent = nullptr;
    RecordNode** head = &host_.table.GlobalSettingsList;
    RecordNode* target = test.onFolder ? folder : first;

    // The message goes to the handler of the target's type, so the two rows exercise the folder's
    // handler and the rule's handler in turn.
    EXPECT_EQ(SendRecordMessage(Handler(target->type), reinterpret_cast<RecordNode*>(head), RECM_ACCEPT,
                                reinterpret_cast<WPARAM>(dropped), reinterpret_cast<LPARAM>(target)),
              1);
    std::vector<RecordNode*> rules;
    for (RecordNode* child = folder->child; child; child = child->next) {
      rules.push_back(child);
      EXPECT_EQ(child->parent, folder);
      // Following next alone would not notice a broken back link, so each neighbour's prev is
      // checked as well.
      if (child->next) {
        EXPECT_EQ(child->next->prev, child);
      }
    }
    EXPECT_EQ(rules, test.expected(first, second, dropped));
    EXPECT_EQ(*head, global) << "the list's head is kept";
    // Empties the global list so that the next row's global properties record becomes its head
    // again, as the check above requires.
    host_.table.DeleteAllFromLinkedList(head);
  }
}

// The defaulted comparison lets whole vectors be compared, which also pins the order of the
// declarations.
struct CssDeclaration {
  std::string name;
  std::string value;
  bool operator==(const CssDeclaration&) const = default;
};
// Global because the callback is a plain function pointer and has no place for a target of its
// own.
std::vector<CssDeclaration> g_css;

void TSL_API RecordDeclaration(RecordNode*, const char* name, const char* value) {
  g_css.push_back({name, value});
}
// Stands in for the build's copier by rewriting the path in place: "C:\pictures\back.gif" with
// "Images" becomes "Images/back.gif". Without a backslash, find_last_of gives npos, and adding 1
// wraps to 0, so the whole name is kept.
int TSL_API CopyIntoImages(BuildContext*, char* path, const char* subfolder) {
  std::string name = path;
  name = name.substr(name.find_last_of('\\') + 1);
  lstrcpyA(path, (std::string(subfolder) + "/" + name).c_str());
  return 1;
}

// A copy that fails leaves the author's path in the link.
int TSL_API FailToCopy(BuildContext*, char*, const char*) { return 0; }
// A missing file the copier reports as "path changed" (1) without copying.
int TSL_API ChangeWithoutCopy(BuildContext*, char*, const char*) { return 1; }

TEST_F(BuiltinRecords, WatermarksAndColoursAddTheirCss) {
  // A parent on the stack keeps both records out of the host's lists, so the test has to free them
  // itself at the end.
  RecordNode owner{};
  RecordNode* watermark = Create(REC_WATERMARK, 0, &owner);
  RecordNode* color = Create(REC_BKCOLOR, 0, &owner);
  auto* context = new BuildContext{};
  context->services.SetTagValue = RecordDeclaration;
  context->services.CopyFileToOutput = CopyIntoImages;
  context->imageFolder = "Images";
  RecordNode css{};
  // Clears the collected declarations before each message and returns a copy, so a result holds
  // only what that one call added.
  auto addCss = [&](RecordNode* record) {
    g_css.clear();
    SendRecordMessage(Handler(record->type), record, RECM_ADDCSS, reinterpret_cast<WPARAM>(&css),
                      reinterpret_cast<LPARAM>(context));
    return g_css;
  };

  // No colour chosen and no picture: nothing.
  EXPECT_TRUE(addCss(watermark).empty());
  EXPECT_TRUE(addCss(color).empty());

  color->flags |= BKCOLOR_CHOSEN;
  // RGB keeps red in the lowest byte, so this value is 0x00EFAB12, while CSS writes red first. A
  // handler that printed the number as it is would give #EFAB12.
  RecordData<BkColorData>(color)->color = RGB(0x12, 0xAB, 0xEF);
  EXPECT_EQ(addCss(color), (std::vector<CssDeclaration>{{"background-color", "#12ABEF"}}));

  auto* data = RecordData<WatermarkData>(watermark);
  lstrcpyA(data->src, "C:\\pictures\\back.gif");
  data->tile = 1;
  data->mode = 1;
  // The alignments tested fit a three by three grid counted by rows: 6 is 2 * 3 + 0, bottom left,
  // and 4 below is 1 * 3 + 1, the centre.
  data->align = 6;
  EXPECT_EQ(addCss(watermark), (std::vector<CssDeclaration>{
                                   {"background-image", "url(Images/back.gif)"},
                                   {"background-repeat", "repeat-x"},
                                   {"background-attachment", "scroll"},
                                   {"background-position", "bottom left"},
                               }));
  data->align = 4;
  data->tile = 0;
  data->mode = 0;
  // The indexes rely on the order checked above: image, repeat, attachment, position.
  EXPECT_EQ(addCss(watermark)[3], (CssDeclaration{"background-position", "center"}));
  EXPECT_EQ(addCss(watermark)[1], (CssDeclaration{"background-repeat", "no-repeat"}));
  EXPECT_EQ(addCss(watermark)[2], (CssDeclaration{"background-attachment", "fixed"}));

  // A picture that was not copied: no background picture, and never the
  // author's disk path in the style sheet.
  for (CopyFileToOutputProc copy : {FailToCopy, ChangeWithoutCopy}) {
    // One copier reports failure and the other reports success but leaves the path as it was. The
    // handler therefore cannot go by the return value alone and has to notice an unchanged path.
    context->services.CopyFileToOutput = copy;
    for (const CssDeclaration& declaration : addCss(watermark)) {
      EXPECT_NE(declaration.name, "background-image") << declaration.value;
      EXPECT_EQ(declaration.value.find("pictures"), std::string::npos) << declaration.value;
    }
  }
  delete context;
  // Both records were allocated by the host's side, so they go back through its table and not
  // through delete.
  host_.table.FreeMemory(watermark);
  host_.table.FreeMemory(color);
}

}  // namespace
