// The parameter and event pages of a tag rule, driven through their grid:
// entries are added and deleted from the context menu, names and values
// typed into the grid's editor, check boxes clicked; each change reaches
// the entry at once.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/controls/property_grid.h"
#include "common/tests/support/hosted_control_test.h"
#include "host/pages/prop_resource.h"
#include "prop_page_host.h"

namespace {

constexpr int kHeader = 17;  // grid header height; each row 17 pixels below it

class EntryGrids : public proptest::PageHost {
 public:
  RecordNode* TagRuleProperty(int type) {
    RecordNode* global = Create(REC_GLOBAL_PROPERTIES, 1, nullptr);
    RecordNode* rule = Create(REC_HTML_TAG, 0, Child(global, REC_HTML_TAGS));
    return Property(rule, type);
  }
  HWND Grid(int id) { return Control(id); }
  int Rows(int id) { return static_cast<int>(SendMessageA(Grid(id), LB_GETCOUNT, 0, 0)); }
  void Menu(UINT command) {
    SendMessageA(page_, WM_COMMAND, command, 0);
    tsltest::PumpPendingMessages();
  }
  // Types into the grid's open editor and ends the edit, committing.
  void TypeInGrid(int id, const char* text) {
    HWND editor = reinterpret_cast<HWND>(SendMessageA(Grid(id), LVM_GETEDITCONTROL, 0, 0));
    ASSERT_TRUE(IsWindowVisible(editor));
    SetWindowTextA(editor, text);
    SendMessageA(Grid(id), PROPERTYM_ENDEDIT, 0, 0);
    tsltest::PumpPendingMessages();
  }
  void EditCell(int id, int row, int column) {
    SendMessageA(Grid(id), LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageA(Grid(id), PROPERTYM_BEGINEDIT, static_cast<WPARAM>(column), 0);
    tsltest::PumpPendingMessages();
  }
  bool EditorOpen(int id) {
    return IsWindowVisible(reinterpret_cast<HWND>(SendMessageA(Grid(id), LVM_GETEDITCONTROL, 0, 0))) != FALSE;
  }
  // A pixel of the tick in the row's check box.
  COLORREF TickPixel(int id, int row) { return tsltest::ClientPixel(Grid(id), 6, kHeader + 17 * row + 9); }
  void ClickCheck(int id, int row) { tsltest::ClickAt(Grid(id), 7, kHeader + 17 * row + 8); }
  // An edit the grid ends with a new text.
  void EndEdit(int id, RecordNode* entry, int column, const char* text) {
    ASSERT_NE(entry, nullptr);
    NMLVDISPINFOA end{};
    end.hdr.hwndFrom = Grid(id);
    end.hdr.idFrom = static_cast<UINT_PTR>(id);
    end.hdr.code = LVN_ENDLABELEDITA;
    end.item.iSubItem = column;
    end.item.lParam = reinterpret_cast<LPARAM>(entry);
    std::string copy = text;
    end.item.pszText = copy.data();
    SendMessageA(page_, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&end));
  }
  // The text the page gives for a cell, as the grid asks for it.
  std::string CellText(int id, RecordNode* entry, int column, UINT* state = nullptr) {
    NMLVDISPINFOA ask{};
    ask.hdr.hwndFrom = Grid(id);
    ask.hdr.idFrom = static_cast<UINT_PTR>(id);
    ask.hdr.code = LVN_GETDISPINFOA;
    ask.item.mask = LVIF_TEXT;
    ask.item.iSubItem = column;
    ask.item.lParam = reinterpret_cast<LPARAM>(entry);
    SendMessageA(page_, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&ask));
    if (state) *state = ask.item.state;
    return ask.item.pszText ? ask.item.pszText : "";
  }
};

std::vector<std::string> Parameters(RecordNode* container) {
  std::vector<std::string> entries;
  for (RecordNode* entry = container->child; entry; entry = entry->next) {
    char line[300];
    wsprintfA(line, "%s=%s #%X", RecordData<ParameterData>(entry)->name, RecordData<ParameterData>(entry)->value,
              entry->flags);
    entries.push_back(line);
  }
  return entries;
}

TEST_F(EntryGrids, ParametersAreAddedTypedCheckedAndDeleted) {
  RecordNode* parameters = TagRuleProperty(REC_PARAMETER);
  ASSERT_NE(parameters, nullptr);
  ASSERT_NE(Open(parameters), nullptr);
  EXPECT_EQ(Rows(IDC_PARAMETER_GRID), 0);
  proptest::g_calls.dirty = 0;

  // A new entry opens its name for typing.
  Menu(IDM_ADD_TEXT_PARAMETER);
  ASSERT_EQ(Rows(IDC_PARAMETER_GRID), 1);
  TypeInGrid(IDC_PARAMETER_GRID, "border");
  EditCell(IDC_PARAMETER_GRID, 0, 1);
  TypeInGrid(IDC_PARAMETER_GRID, "0");

  Menu(IDM_ADD_FILE_PARAMETER);
  TypeInGrid(IDC_PARAMETER_GRID, "background");
  // A file value comes from the grid's file editor (its browse dialog).
  EndEdit(IDC_PARAMETER_GRID, parameters->child->next, 1, "C:\\art\\paper.gif");
  EXPECT_EQ(Parameters(parameters),
            (std::vector<std::string>{"border=0 #1", "background=C:\\art\\paper.gif #2001"}));
  // The file entry's value is edited as a file.
  UINT state = 0;
  EXPECT_EQ(CellText(IDC_PARAMETER_GRID, parameters->child->next, 1, &state), "C:\\art\\paper.gif");
  EXPECT_EQ(state, static_cast<UINT>(PRF_FILE | PRF_CHECKED));

  // Unchecking keeps the value but no longer lets it be edited.
  ClickCheck(IDC_PARAMETER_GRID, 0);
  EXPECT_EQ(parameters->child->flags & PRF_CHECKED, 0u);
  // The check column shows it: a tick on the checked row only.
  RedrawWindow(Grid(IDC_PARAMETER_GRID), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  EXPECT_EQ(TickPixel(IDC_PARAMETER_GRID, 0), RGB(255, 255, 255));
  EXPECT_EQ(TickPixel(IDC_PARAMETER_GRID, 1), RGB(0, 0, 0));
  EditCell(IDC_PARAMETER_GRID, 0, 1);
  EXPECT_FALSE(EditorOpen(IDC_PARAMETER_GRID));
  EditCell(IDC_PARAMETER_GRID, 0, 0);
  EXPECT_TRUE(EditorOpen(IDC_PARAMETER_GRID));
  SendMessageA(Grid(IDC_PARAMETER_GRID), PROPERTYM_ENDEDIT, 0, 0);
  Screenshot("page_parameters.bmp");

  SendMessageA(Grid(IDC_PARAMETER_GRID), LB_SETCURSEL, 0, 0);
  Menu(IDM_DELETE_PARAMETER);
  EXPECT_EQ(Parameters(parameters), (std::vector<std::string>{"background=C:\\art\\paper.gif #2001"}));
  EXPECT_EQ(Rows(IDC_PARAMETER_GRID), 1);
  // Each add, each changed text, the toggle and the delete.
  EXPECT_EQ(proptest::g_calls.dirty, 8);
  EXPECT_TRUE(Apply());
}

TEST_F(EntryGrids, AnUncheckedEventShowsThatItsHandlerIsRemoved) {
  RecordNode* events = TagRuleProperty(REC_EVENT);
  ASSERT_NE(events, nullptr);
  Open(events);
  Menu(IDM_ADD_EVENT);
  TypeInGrid(IDC_EVENT_GRID, "onclick");
  EditCell(IDC_EVENT_GRID, 0, 1);
  TypeInGrid(IDC_EVENT_GRID, "toggle(this)");
  RecordNode* event = events->child;
  ASSERT_NE(event, nullptr);
  EXPECT_STREQ(RecordData<EventData>(event)->name, "onclick");
  EXPECT_STREQ(RecordData<EventData>(event)->script, "toggle(this)");
  EXPECT_EQ(CellText(IDC_EVENT_GRID, event, 1), "toggle(this)");
  ClickCheck(IDC_EVENT_GRID, 0);
  EXPECT_EQ(CellText(IDC_EVENT_GRID, event, 1), "<<remove event handler>>");
  EXPECT_STREQ(RecordData<EventData>(event)->script, "toggle(this)");
  Screenshot("page_events.bmp");
  // The parameter commands mean nothing here.
  Menu(IDM_ADD_TEXT_PARAMETER);
  EXPECT_EQ(Rows(IDC_EVENT_GRID), 1);
  SendMessageA(Grid(IDC_EVENT_GRID), LB_SETCURSEL, 0, 0);
  Menu(IDM_DELETE_EVENT);
  EXPECT_EQ(events->child, nullptr);
}

// What the context menu showed, read while it is open.
struct ShownMenu {
  std::vector<UINT> commands;
  std::vector<bool> enabled;
};
ShownMenu g_shown;

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (HWND window = FindWindowA("#32768", nullptr)) {
    auto menu = reinterpret_cast<HMENU>(SendMessageA(window, MN_GETHMENU, 0, 0));
    for (int i = 0, n = GetMenuItemCount(menu); i < n; ++i) {
      g_shown.commands.push_back(GetMenuItemID(menu, i));
      g_shown.enabled.push_back((GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED) == 0);
    }
  }
  EndMenu();
}

TEST_F(EntryGrids, ARightClickInTheGridOffersItsCommands) {
  struct Case {
    int type, grid;
    std::vector<UINT> commands;
  } cases[] = {
      {REC_PARAMETER, IDC_PARAMETER_GRID, {IDM_ADD_TEXT_PARAMETER, IDM_ADD_FILE_PARAMETER, IDM_DELETE_PARAMETER}},
      {REC_EVENT, IDC_EVENT_GRID, {IDM_ADD_EVENT, IDM_DELETE_EVENT}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    Open(TagRuleProperty(c.type));
    g_shown = {};
    SetTimer(nullptr, 0, 300, CloseMenu);
    SendMessageA(Grid(c.grid), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, kHeader + 8));
    SendMessageA(Grid(c.grid), WM_RBUTTONUP, 0, MAKELPARAM(40, kHeader + 8));
    tsltest::PumpPendingMessages();
    EXPECT_EQ(g_shown.commands, c.commands);
    // With no row to delete, delete is greyed.
    ASSERT_EQ(g_shown.enabled.size(), c.commands.size());
    EXPECT_FALSE(g_shown.enabled.back());
  }
}

}  // namespace
