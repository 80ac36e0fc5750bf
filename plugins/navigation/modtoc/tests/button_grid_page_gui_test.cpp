// The button grid pages: the toolbar contents' buttons (a tsl-toc-tbar
// list) and the navigation toolbar's (a tsl-toolbar). Each row shows a
// button's text and link with a check box; built-in buttons keep their
// link, the author's own buttons take a link or a file, and the context
// menu adds and deletes the author's buttons. Every change in the grid
// reaches the record at once and marks the project changed; the Dynamic
// HTML box waits for Apply.
#include <string>
#include <vector>

#include "common/controls/property_grid_state.h"
#include "record_page_double.h"
#include "plugins/navigation/modtoc/button_grid_page_ids.h"
#include "plugins/navigation/modtoc/modtoc_pages.h"
#include "plugins/navigation/modtoc/modtoc_records.h"
#include "interfaces/record_flags.h"

namespace {

// Drives the real page procedures through window messages and checks both sides: what the grid
// shows and what the record list holds. A test calls OpenDefault first, which makes a fresh
// record, opens its page and zeroes the count of change marks. The helpers then select, edit or
// click as a user would and pump pending messages before anything is checked. Rows are addressed
// by index, and each row's item data is the button's record node.
class ButtonGridPage : public pagetest::PluginPageTest {
 public:
  void SetUp() override {
    PluginPageTest::SetUp();
    // Hands the plug-in the host's function table, which the page procedures need before a record
    // is created.
    TocTessalineToolbarProc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&table_), 0);
  }
  void TearDown() override {
    PluginPageTest::TearDown();
    // Unloading comes last, so the base class can still take down what the plug-in's code serves.
    TocTessalineToolbarProc(0, EXTM_UNLOAD, 0, 0);
  }

  // The default record of the type, its page open.
  void OpenDefault(int16_t type, int dialog, DLGPROC proc) {
    // The page goes before its record, because it works on that record while open. This lets one
    // test open several types in turn.
    if (page_) DestroyWindow(page_);
    page_ = nullptr;
    if (record_) ::DeleteAllFromLinkedList(&record_);
    // Without a window, RECM_CREATE makes the type's default record and returns its pointer as the
    // result.
    record_ = reinterpret_cast<RecordNode*>(proc(nullptr, RECM_CREATE, 0, 0));
    ASSERT_NE(record_, nullptr);
    ASSERT_EQ(record_->type, type);
    ASSERT_NE(Open(dialog, proc, record_), nullptr);
    // Tests count only the marks made after opening.
    dirty_ = 0;
  }
  HWND Grid() { return GetDlgItem(page_, IDC_BUTTONS_GRID); }
  RecordNode* Button(int row) {
    return reinterpret_cast<RecordNode*>(SendMessageA(Grid(), LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
  }
  int Rows() { return static_cast<int>(SendMessageA(Grid(), LB_GETCOUNT, 0, 0)); }
  // Reads the record's child list rather than the grid, so it shows what was really stored.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (RecordNode* button = record_->child; button; button = button->next) {
      names.push_back(RecordData<TslTocTbarData>(button)->name);
    }
    return names;
  }
  HWND VisibleEditor() {
    for (HWND child = GetWindow(Grid(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      // The grid's scroll bar is a child window too and must not pass for an editor.
      if (IsWindowVisible(child) && ClassOf(child) != "ScrollBar") return child;
    }
    return nullptr;
  }
  std::string ClassOf(HWND window) {
    char name[32] = "";
    if (window) GetClassNameA(window, name, sizeof name);
    return name;
  }
  // Opens the cell's editor as a click does; false when the page refused.
  bool BeginEdit(int row, int column) {
    // PROPERTYM_BEGINEDIT carries only the column; the row is the current selection, so that is
    // set first.
    SendMessageA(Grid(), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(Grid(), PROPERTYM_BEGINEDIT, static_cast<WPARAM>(column), 0);
    tsltest::PumpPendingMessages();
    return VisibleEditor() != nullptr;
  }
  void TypeIntoEditor(const char* text) {
    HWND editor = VisibleEditor();
    ASSERT_NE(editor, nullptr);
    SetWindowTextA(editor, text);
    // Ending the edit is what carries the text to the record; setting the window text alone does
    // not finish it.
    SendMessageA(Grid(), PROPERTYM_ENDEDIT, 0, 0);
    tsltest::PumpPendingMessages();
  }
  void ClickCheckBox(int row) {
    RECT cell{};
    // Column -1 stands for the check box; the click goes to the middle of its cell.
    ASSERT_TRUE(GridCellRect(Grid(), Button(row) ? RowOf(row) : nullptr, -1, &cell));
    const POINT at = {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
    SendMessageA(Grid(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(Grid(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    tsltest::PumpPendingMessages();
  }
  // Follows the grid's own row chain: row 2 is two steps from the head. Null when the grid has no
  // state or the chain is shorter.
  PropertyRow* RowOf(int row) {
    PropertyGrid* state = GridState(Grid());
    PropertyRow* found = state ? state->rows : nullptr;
    for (int i = 0; found && i < row; ++i) found = found->next;
    return found;
  }
};

TEST_F(ButtonGridPage, ListsTheToolbarContentsButtonsWithTheirCheckBoxes) {
  OpenDefault(REC_TSL_TOC_TBAR, IDD_TOOLBAR_BUTTONS, reinterpret_cast<DLGPROC>(DoTslTocTBarMsgs));
  ASSERT_EQ(Rows(), 7);
  EXPECT_EQ(Button(0), record_->child);
  EXPECT_TRUE(Checked(IDC_BUTTONS_SCRIPT));
  EXPECT_NE(modtoc::ButtonStateImages(), nullptr);
  RecordNode* hidden = Button(2);  // Glossary
  // Changed behind the page's back, so it adds no change mark; the repaint lets the screenshot
  // show an empty box. The two clicks below then account for the count of 2.
  hidden->flags &= ~BUTTON_SHOWN;
  InvalidateRect(Grid(), nullptr, TRUE);
  EXPECT_FALSE(Screenshot("toolbar_buttons_page.bmp").empty());
  ClickCheckBox(2);
  EXPECT_TRUE(hidden->flags & BUTTON_SHOWN);
  ClickCheckBox(0);
  EXPECT_FALSE(Button(0)->flags & BUTTON_SHOWN);
  EXPECT_EQ(dirty_, 2);
}

TEST_F(ButtonGridPage, BuiltInButtonsKeepTheirLinkAndOwnButtonsTakeALinkOrAFile) {
  OpenDefault(REC_TSL_TOC_TBAR, IDD_TOOLBAR_BUTTONS, reinterpret_cast<DLGPROC>(DoTslTocTBarMsgs));
  // Column 1 is the link and column 0 the text.
  EXPECT_FALSE(BeginEdit(0, 1)) << "the Contents button's link is its kind's";
  ASSERT_TRUE(BeginEdit(0, 0));
  TypeIntoEditor("Table of contents");
  EXPECT_STREQ(RecordData<TslTocTbarData>(record_->child)->name, "Table of contents");
  EXPECT_EQ(dirty_, 1);

  SendMessageA(page_, WM_COMMAND, IDM_BUTTON_ADD, 0);
  tsltest::PumpPendingMessages();
  ASSERT_EQ(Rows(), 8);
  // The added button goes to the end, after the seven defaults.
  RecordNode* own = Button(7);
  EXPECT_EQ(RecordData<TslTocTbarData>(own)->type, TOC_BUTTON_USER);
  EXPECT_TRUE(own->flags & BUTTON_SHOWN);
  EXPECT_EQ(ClassOf(VisibleEditor()), "Edit") << "a new button opens with its text";
  TypeIntoEditor("Support");
  EXPECT_STREQ(RecordData<TslTocTbarData>(own)->name, "Support");

  // A drive path and a server share count as files; a web address and a bare file name do not. The
  // order alternates, so the flag has to be cleared again as well as set.
  const struct {
    const char* value;
    bool file;
  } cases[] = {
      {"C:\\manual\\support.htm", true},
      {"http://www.example.com/support", false},
      {"\\\\server\\share\\faq.htm", true},
      {"support.htm", false},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(BeginEdit(7, 1));
    EXPECT_EQ(ClassOf(VisibleEditor()), "DD_FILE");
    TypeIntoEditor(c.value);
    EXPECT_STREQ(RecordData<TslTocTbarData>(own)->value, c.value);
    EXPECT_EQ((own->flags & VALUE_IS_PATH) != 0, c.file) << c.value;
  }
  // 7 in all: each finished edit marks the project once, and adding a button is a mark of its own.
  EXPECT_EQ(dirty_, 2 + 1 + 4);  // rename, add, its text, four links
}

TEST_F(ButtonGridPage, DeleteIsOfferedAndDoneOnlyForTheAuthorsOwnButtons) {
  OpenDefault(REC_TSL_TOC_TBAR, IDD_TOOLBAR_BUTTONS, reinterpret_cast<DLGPROC>(DoTslTocTBarMsgs));
  SendMessageA(page_, WM_COMMAND, IDM_BUTTON_ADD, 0);
  // Adding opens an editor on the new text; it is closed so that it cannot interfere with the
  // selection and deletion below.
  SendMessageA(Grid(), PROPERTYM_ENDEDIT, 0, 0);
  tsltest::PumpPendingMessages();
  ASSERT_EQ(Rows(), 8);
  // Row 3 is built in, row 7 the added one. GetMenuState returns -1 for an item the menu lacks, so
  // the check is that the command is absent, not merely greyed.
  for (int row : {3, 7}) {
    const tsl::MenuHandle menu = modtoc::LoadButtonGridMenu(Button(row));
    ASSERT_TRUE(menu);
    HMENU popup = GetSubMenu(menu.get(), IDM_BUTTON_GRID_POPUP);
    EXPECT_NE(GetMenuState(popup, IDM_BUTTON_ADD, MF_BYCOMMAND), static_cast<UINT>(-1));
    EXPECT_EQ(GetMenuState(popup, IDM_BUTTON_DELETE, MF_BYCOMMAND) != static_cast<UINT>(-1), row == 7) << row;
  }
  // Drops the mark from adding, so that the counts below belong to deletion alone.
  dirty_ = 0;
  SendMessageA(Grid(), LB_SETCURSEL, 3, 0);  // Home
  // Sent directly, without the menu, to show that the command itself refuses a built-in button.
  SendMessageA(page_, WM_COMMAND, IDM_BUTTON_DELETE, 0);
  EXPECT_EQ(Rows(), 8);
  EXPECT_EQ(dirty_, 0);
  SendMessageA(Grid(), LB_SETCURSEL, 7, 0);
  SendMessageA(page_, WM_COMMAND, IDM_BUTTON_DELETE, 0);
  EXPECT_EQ(Rows(), 7);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Contents", "Index", "Glossary", "Home", "Back", "Forward", "Exit"}));
  EXPECT_EQ(dirty_, 1);
}

TEST_F(ButtonGridPage, TheDynamicHtmlBoxIsStoredOnApplyOnly) {
  const struct {
    int16_t type;
    int dialog;
    DLGPROC proc;
  } pages[] = {
      {REC_TSL_TOC_TBAR, IDD_TOOLBAR_BUTTONS, reinterpret_cast<DLGPROC>(DoTslTocTBarMsgs)},
      {REC_TSL_TOOLBAR, IDD_NAVIGATION_BUTTONS, reinterpret_cast<DLGPROC>(DoToolbarMsgs)},
  };
  for (const auto& p : pages) {
    OpenDefault(p.type, p.dialog, p.proc);
    // The two types keep the bit in differently named fields. The lambda reads record_ at each
    // call, so it sees the record just opened.
    auto bits = [&] {
      return p.type == REC_TSL_TOOLBAR ? static_cast<uint32_t>(RecordData<TslToolbarData>(record_)->attr)
                                       : RecordData<TslTocTbarData>(record_)->attrib;
    };
    const uint32_t before = bits();
    // The box starts checked, so one click clears it and the expected value is the old bits
    // without that one.
    Click(IDC_BUTTONS_SCRIPT);
    EXPECT_EQ(bits(), before) << "not before Apply";
    ASSERT_TRUE(Apply());
    EXPECT_EQ(bits(), before & ~BUTTONS_SCRIPT) << p.type;
    EXPECT_EQ(dirty_, 1);
    // Applying again without a change must not mark the project a second time.
    ASSERT_TRUE(Apply());
    EXPECT_EQ(dirty_, 1) << "nothing changed since";
  }
}

TEST_F(ButtonGridPage, TheNavigationToolbarsPageListsItsFourButtons) {
  OpenDefault(REC_TSL_TOOLBAR, IDD_NAVIGATION_BUTTONS, reinterpret_cast<DLGPROC>(DoToolbarMsgs));
  EXPECT_EQ(Rows(), 4);
  // Names come from the record and the row count from the grid, so the two are checked against
  // each other.
  EXPECT_EQ(Names(), (std::vector<std::string>{"Home", "Previous", "Next", "Up"}));
  EXPECT_FALSE(Screenshot("navigation_buttons_page.bmp").empty());
}

}  // namespace
