// The record properties dialog of a contents entry, driven in-process under
// Xvfb while it runs: its toolbar, the commands that make, move, copy and
// delete settings records, and the context menus by record type.
#include "interfaces/record_flags.h"
#include "apps/tessapress/tests/tessapress_fixture.h"

#include <algorithm>
#include <functional>

#include "common/controls/help_pane.h"
#include "common/dialogs/record_pages.h"

namespace {

using namespace presstest;
using PropertiesDialog = TessapressTest;

// The script runs once the dialog is up; the dialog is closed after it.
std::function<void(HWND)> g_script;
std::string g_caption;
bool g_ran = false;

void CALLBACK RunScript(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = FindWindowA(MAKEINTATOM(32770), g_caption.c_str());
  if (!dialog || !IsWindowVisible(dialog)) return;
  KillTimer(nullptr, timer);
  g_ran = true;
  g_script(dialog);
  PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

void WithProperties(HWND main, RecordNode* entry, const char* caption, std::function<void(HWND)> script) {
  g_script = std::move(script);
  g_caption = caption;
  g_ran = false;
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, RunScript);
  press::ShowRecordProperties(main, entry);
  KillTimer(nullptr, timer);
  EXPECT_TRUE(g_ran) << "no dialog \"" << caption << "\"";
}

HWND Tree(HWND dialog) { return GetDlgItem(dialog, IDC_PRESS_PROP_TREE); }

void Select(HWND dialog, RecordNode* record) {
  SelectRecordInTree(Tree(dialog), record);
  TessapressTest::Pump();
}

// A command on a record, as the tree's keys and menus send it.
void Command(HWND dialog, RecordNode* record, int command) {
  Select(dialog, record);
  SendMessageA(dialog, RECM_CONTEXTMENU, command, 0);
  TessapressTest::Pump();
}

RecordNode* ChildOfType(RecordNode* parent, int type) {
  for (RecordNode* child = parent ? parent->child : nullptr; child; child = child->next) {
    if (child->type == type) return child;
  }
  return nullptr;
}

RecordNode* PageStylesOf(RecordNode* entry) {
  RecordNode* settings = RecordData<TocItemData>(entry)->fileLayout;
  while (settings && settings->type != REC_PAGE_STYLES) settings = settings->next;
  return settings;
}

// A copy of the example opened; its first entry, that entry's page styles
// and their first class. Null members when the example lacks them.
struct EntryStyles {
  RecordNode* entry = nullptr;
  RecordNode* pageStyles = nullptr;
  RecordNode* heading = nullptr;
};
EntryStyles OpenEntryStyles(const char* copy) {
  EntryStyles styles;
  if (!TessapressTest::Open(TessapressTest::CopyExample(copy) + "\\manual.tsl")) return styles;
  styles.entry = Entry('G');
  styles.pageStyles = styles.entry ? PageStylesOf(styles.entry) : nullptr;
  styles.heading = styles.pageStyles ? styles.pageStyles->child : nullptr;
  return styles;
}

std::vector<RecordNode*> Children(RecordNode* parent) {
  std::vector<RecordNode*> children;
  for (RecordNode* child = parent->child; child; child = child->next) children.push_back(child);
  return children;
}

HWND TabPage(HWND tabs, int index) {
  TCITEMA item{};
  item.mask = TCIF_PARAM;
  TabCtrl_GetItem(tabs, index, &item);
  return reinterpret_cast<HWND>(item.lParam);
}

bool Enabled(HWND dialog, int command) {
  return SendMessageA(GetDlgItem(dialog, IDC_PRESS_TOOLBAR), TB_ISBUTTONENABLED, command, 0) != 0;
}

std::vector<std::string> FooterNames() {
  std::vector<std::string> names;
  for (ModuleEntry* entry = press::Table().ModuleList; entry; entry = entry->next) {
    if (entry->kind != PROC_KIND_FOOTER) continue;
    char name[129] = "";
    entry->proc(0, EXTM_GETNAME, 128, reinterpret_cast<LPARAM>(name));
    names.push_back(std::string("New ") + name + " ...");
  }
  return names;
}

TEST_F(PropertiesDialog, ToolbarAndCommandsEditTheEntrysSettings) {
  const auto [entry, pageStyles, heading] = OpenEntryStyles("tessapress_properties");
  ASSERT_NE(heading, nullptr);
  RecordNode* metaTags = ChildOfType(heading, REC_META_TAGS);
  RecordNode* scripts = ChildOfType(heading, REC_SCRIPTS);
  RecordNode* headers = ChildOfType(heading, REC_HEADERS);
  ASSERT_TRUE(metaTags && scripts && headers);
  const std::vector<std::string> footers = FooterNames();
  ASSERT_FALSE(footers.empty());
  press::State().modified = false;

  WithProperties(main_, entry, "Properties for getting_started.htm", [&](HWND dialog) {
    // The toolbar sits where the tree's top was, the tree right below it.
    HWND toolbar = GetDlgItem(dialog, IDC_PRESS_TOOLBAR);
    ASSERT_TRUE(IsWindowVisible(toolbar));
    RECT bar, tree;
    GetWindowRect(toolbar, &bar);
    GetWindowRect(Tree(dialog), &tree);
    EXPECT_EQ(tree.top, bar.top + 25);
    EXPECT_EQ(tree.left, bar.left);
    EXPECT_EQ(tree.right, bar.right);

    // Records of one kind share the pages; another kind gets its own.
    HWND tabs = GetDlgItem(dialog, IDC_PRESS_PROP_TABS);
    Select(dialog, heading);
    const HWND headingPage = TabPage(tabs, 0);
    const int headingTabs = TabCtrl_GetItemCount(tabs);
    ASSERT_NE(heading->next, nullptr);
    Select(dialog, heading->next);
    EXPECT_EQ(TabPage(tabs, 0), headingPage);
    EXPECT_EQ(TabCtrl_GetItemCount(tabs), headingTabs);
    Select(dialog, metaTags);
    EXPECT_NE(TabPage(tabs, 0), headingPage);
    EXPECT_FALSE(IsWindow(headingPage));

    // Buttons follow the selected record: a fixed folder is not deleted or
    // cut, and only movable records move.
    Select(dialog, metaTags);
    EXPECT_TRUE(Enabled(dialog, IDM_ENTRY_NEW));
    EXPECT_FALSE(Enabled(dialog, IDM_ENTRY_DELETE));
    EXPECT_FALSE(Enabled(dialog, IDM_ENTRY_CUT));
    EXPECT_TRUE(Enabled(dialog, IDM_ENTRY_COPY));
    EXPECT_FALSE(Enabled(dialog, IDM_ENTRY_UP));

    // New in a folder makes its item; New on an item makes a sibling.
    Command(dialog, metaTags, IDM_ENTRY_NEW);
    ASSERT_EQ(Children(metaTags).size(), 1u);
    RecordNode* meta = metaTags->child;
    EXPECT_EQ(meta->type, REC_META);
    EXPECT_EQ(GetSelectedRecord(Tree(dialog)), meta);
    EXPECT_GE(TabCtrl_GetItemCount(GetDlgItem(dialog, IDC_PRESS_PROP_TABS)), 2);
    EXPECT_TRUE(press::State().modified);
    EXPECT_TRUE(Enabled(dialog, IDM_ENTRY_DELETE));
    Command(dialog, meta, IDM_ENTRY_NEW);
    EXPECT_EQ(Children(metaTags).size(), 2u);

    // Copy an item, paste it into its folder; delete one after asking.
    Command(dialog, meta, IDM_ENTRY_COPY);
    Command(dialog, metaTags, IDM_ENTRY_PASTE);
    EXPECT_EQ(Children(metaTags).size(), 3u);
    {
      ConfirmAnswer yes(IDYES);
      Command(dialog, metaTags->child, IDM_ENTRY_DELETE);
      EXPECT_TRUE(ConfirmAnswer::shown());
    }
    EXPECT_EQ(Children(metaTags).size(), 2u);

    // Scripts: a file, a JavaScript and a VBScript block; a script selected
    // stands for its folder.
    Command(dialog, scripts, IDM_SCRIPT_FILE);
    Command(dialog, scripts, IDM_SCRIPT_JAVASCRIPT);
    Command(dialog, scripts->child, IDM_SCRIPT_VBSCRIPT);
    std::vector<std::string> made;
    for (RecordNode* script : Children(scripts)) {
      made.push_back(script->type == REC_SCRIPT_FILE
                         ? "file"
                     : RecordData<ScriptInlineData>(script)->language ? "vbscript"
                                                                      : "javascript");
    }
    EXPECT_EQ(made, (std::vector<std::string>{"file", "javascript", "vbscript"}));

    // Headers from the first footer proc; headers move among themselves.
    Command(dialog, headers, IDM_FOOTER_FIRST);
    Command(dialog, headers, IDM_FOOTER_FIRST);
    std::vector<RecordNode*> two = Children(headers);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]->type, REC_HEADFOOT);
    Select(dialog, two[0]);
    EXPECT_TRUE(Enabled(dialog, IDM_ENTRY_DOWN));
    EXPECT_FALSE(Enabled(dialog, IDM_ENTRY_UP));
    Command(dialog, two[0], IDM_ENTRY_DOWN);
    EXPECT_EQ(Children(headers), (std::vector<RecordNode*>{two[1], two[0]}));

    // A pattern in the page styles.
    const size_t styles = Children(pageStyles).size();
    Command(dialog, pageStyles, IDM_STYLE_PATTERN);
    ASSERT_EQ(Children(pageStyles).size(), styles + 1);
    RecordNode* pattern = Children(pageStyles).back();
    EXPECT_EQ(pattern->type, REC_PATTERN);
    // Its pages show it as made (and leave it so).
    EXPECT_STREQ(RecordData<PatternData>(pattern)->tag, "p");
    EXPECT_STREQ(RecordData<PatternData>(pattern)->face, "Arial");
    EXPECT_EQ(RecordData<PatternData>(pattern)->attr & PATTERN_BOLD, uint32_t{PATTERN_BOLD});
    // The page shown again for the same record reads it afresh.
    Select(dialog, pageStyles);
    Select(dialog, pattern);
    HWND patternPage = TabPage(tabs, 0);
    Select(dialog, pattern);
    EXPECT_EQ(TabPage(tabs, 0), patternPage);
    std::vector<std::string> texts;
    for (HWND edit = FindWindowExA(patternPage, nullptr, "Edit", nullptr); edit;
         edit = FindWindowExA(patternPage, edit, "Edit", nullptr)) {
      char text[64] = "";
      GetWindowTextA(edit, text, sizeof(text));
      texts.push_back(text);
    }
    EXPECT_NE(std::find(texts.begin(), texts.end(), "p"), texts.end());
    // Each tab is named by its page's template.
    char tabText[64] = "";
    TCITEMA tabItem{};
    tabItem.mask = TCIF_TEXT;
    tabItem.pszText = tabText;
    tabItem.cchTextMax = sizeof(tabText);
    TabCtrl_GetItem(tabs, 0, &tabItem);
    EXPECT_STREQ(tabText, "Pattern");
    // The page lies below the tab row, so the names show.
    RECT row{}, shown{};
    TabCtrl_GetItemRect(tabs, 0, &row);
    GetWindowRect(patternPage, &shown);
    MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&shown), 2);
    EXPECT_GE(shown.top, row.bottom);
    EXPECT_STREQ(RecordData<PatternData>(pattern)->tag, "p");
    Screenshot(dialog, "tessapress_properties.bmp");
  });
  press::State().modified = false;
}

// What the help page is told to show (HELPM_SHOWCONTEXT's context numbers).
std::vector<LPARAM> g_helpContexts;

LRESULT CALLBACK HelpPageSpy(HWND page, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message == HELPM_SHOWCONTEXT) g_helpContexts.push_back(lParam);
  return DefSubclassProc(page, message, wParam, lParam);
}

// The records whose pages a record shows: itself when it shows its own
// page, then its properties.
bool ShowsPageOf(RecordNode* selected, RecordNode* pageRecord) {
  if (pageRecord == selected) return true;
  for (RecordNode* property = selected->properties; property; property = property->properties)
    if (property == pageRecord) return true;
  return false;
}

TEST_F(PropertiesDialog, TheHelpPageStaysShownAndFollowsTheChosenRecord) {
  const auto [entry, pageStyles, heading] = OpenEntryStyles("tessapress_help_page");
  ASSERT_TRUE(heading && heading->next);

  WithProperties(main_, entry, "Properties for getting_started.htm", [&](HWND dialog) {
    HWND tabs = GetDlgItem(dialog, IDC_PRESS_PROP_TABS);
    // The first record shows the help page alone, current only because
    // nothing else is there: a record with pages then shows its first.
    ASSERT_EQ(TabCtrl_GetItemCount(tabs), 1);
    RecordNode* metaTags = ChildOfType(heading, REC_META_TAGS);
    ASSERT_NE(metaTags, nullptr);
    Command(dialog, metaTags, IDM_ENTRY_NEW);
    RecordNode* meta = metaTags->child;
    ASSERT_NE(meta, nullptr);
    Select(dialog, heading);
    const int last = TabCtrl_GetItemCount(tabs) - 1;
    ASSERT_GE(last, 1);
    EXPECT_EQ(TabCtrl_GetCurSel(tabs), 0);
    EXPECT_TRUE(IsWindowVisible(TabPage(tabs, 0)));
    HWND help = TabPage(tabs, last);
    ASSERT_EQ(PageRecord(help), press::State().helpPage);
    SetWindowSubclass(help, HelpPageSpy, 1, 0);
    g_helpContexts.clear();

    // The help tab chosen: help for the page just left.
    HWND left = TabPage(tabs, 0);
    TabCtrl_SetCurSel(tabs, last);
    NMHDR change{tabs, IDC_PRESS_PROP_TABS, static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(dialog, WM_NOTIFY, IDC_PRESS_PROP_TABS, reinterpret_cast<LPARAM>(&change));
    EXPECT_EQ(g_helpContexts, (std::vector<LPARAM>{PageRecord(left)->order}));
    EXPECT_TRUE(IsWindowVisible(help));

    // Other records chosen while it is shown: it stays shown (the same
    // window, the last tab) and shows help for the new record's page
    // before it.
    struct Choice {
      const char* name;
      RecordNode* record;
      bool pages;  // it has pages of its own before the help page
    };
    const Choice choices[] = {
        {"a record of the same kind", heading->next, true},
        {"a record of another kind", meta, true},
        {"a record with no pages of its own", metaTags, false},
        {"the first kind again", heading, true},
    };
    for (const Choice& choice : choices) {
      SCOPED_TRACE(choice.name);
      ASSERT_NE(choice.record, nullptr);
      g_helpContexts.clear();
      Select(dialog, choice.record);
      const int count = TabCtrl_GetItemCount(tabs);
      EXPECT_EQ(TabPage(tabs, count - 1), help);
      EXPECT_EQ(TabCtrl_GetCurSel(tabs), count - 1);
      EXPECT_TRUE(IsWindowVisible(help));
      if (!choice.pages) {
        EXPECT_EQ(count, 1);
        EXPECT_TRUE(g_helpContexts.empty());
        continue;
      }
      ASSERT_GE(count, 2);
      EXPECT_FALSE(IsWindowVisible(TabPage(tabs, 0)));
      RecordNode* before = PageRecord(TabPage(tabs, count - 2));
      ASSERT_NE(before, nullptr);
      EXPECT_TRUE(ShowsPageOf(choice.record, before));
      EXPECT_EQ(g_helpContexts, (std::vector<LPARAM>{before->order}));
    }

    // Another page shown: a new record shows its first page, and the help
    // page hears nothing.
    TabCtrl_SetCurSel(tabs, 0);
    SendMessageA(dialog, WM_NOTIFY, IDC_PRESS_PROP_TABS, reinterpret_cast<LPARAM>(&change));
    g_helpContexts.clear();
    Select(dialog, meta);
    EXPECT_EQ(TabCtrl_GetCurSel(tabs), 0);
    EXPECT_TRUE(IsWindowVisible(TabPage(tabs, 0)));
    EXPECT_FALSE(IsWindowVisible(help));
    EXPECT_TRUE(g_helpContexts.empty());
    RemoveWindowSubclass(help, HelpPageSpy, 1);
  });
  press::State().modified = false;
}

struct RecordMenuCase {
  const char* name;
  std::function<RecordNode*()> record;
  std::vector<std::string> items;  // with a meta record on the clipboard
};

TEST_F(PropertiesDialog, EachKindOfRecordHasItsMenu) {
  const auto [entry, pageStyles, heading] = OpenEntryStyles("tessapress_record_menus");
  ASSERT_NE(heading, nullptr);
  const std::vector<std::string> footers = FooterNames();
  std::vector<std::string> headfootMenu = footers;
  headfootMenu.push_back("-");
  headfootMenu.push_back("Delete");
  const std::vector<std::string> scriptCommands = {"New file to include script from ...",
                                                   "New JavaScript code block ...", "New VBScript code block ..."};

  WithProperties(main_, entry, "Properties for getting_started.htm", [&](HWND dialog) {
    RecordNode* metaTags = ChildOfType(heading, REC_META_TAGS);
    Command(dialog, metaTags, IDM_ENTRY_NEW);
    Command(dialog, metaTags->child, IDM_ENTRY_COPY);
    Command(dialog, ChildOfType(heading, REC_HEADERS), IDM_FOOTER_FIRST);
    Command(dialog, ChildOfType(heading, REC_SCRIPTS), IDM_SCRIPT_JAVASCRIPT);
    const RecordMenuCase cases[] = {
        {"a class", [&] { return heading; }, {"New class ...", "-", "Cut", "Copy", "Delete"}},
        {"the page styles (fixed)", [&] { return pageStyles; }, {"New class ...", "-", "Copy"}},
        {"meta tags, taking the meta on the clipboard", [&] { return metaTags; }, {"New ...", "-", "Copy", "Paste"}},
        {"a meta tag", [&] { return metaTags->child; }, {"New ...", "-", "Cut", "Copy", "Paste", "Delete"}},
        {"scripts", [&] { return ChildOfType(heading, REC_SCRIPTS); }, {scriptCommands[0], scriptCommands[1], scriptCommands[2], "-", "Copy"}},
        {"a script", [&] { return ChildOfType(heading, REC_SCRIPTS)->child; }, {scriptCommands[0], scriptCommands[1], scriptCommands[2], "-", "Cut", "Copy", "Delete"}},
        {"headers: one item per footer proc", [&] { return ChildOfType(heading, REC_HEADERS); }, footers},
        {"a header", [&] { return ChildOfType(heading, REC_HEADERS)->child; }, headfootMenu},
    };
    for (const RecordMenuCase& test : cases) {
      SCOPED_TRACE(test.name);
      RecordNode* record = test.record();
      ASSERT_NE(record, nullptr);
      MenuReader reader;
      Command(dialog, record, 0);
      EXPECT_EQ(MenuReader::items(), test.items);
    }

    // New on a class offers what its folder may hold, with the folder selected.
    Select(dialog, heading);
    {
      MenuReader reader;
      SendMessageA(dialog, WM_COMMAND, IDM_ENTRY_NEW, 0);
      Pump();
      EXPECT_EQ(MenuReader::items(), (std::vector<std::string>{"New class ...", "-", "Copy"}));
    }
    EXPECT_EQ(GetSelectedRecord(Tree(dialog)), pageStyles);
  });
  press::State().modified = false;
}

}  // namespace
