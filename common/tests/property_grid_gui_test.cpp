/*
 * Drives a property grid window by window messages and checks what it does to its parent, its
 * child editors, its scroll position and its pixels. The grid holds no texts of its own here: each
 * added item is an index into `rows`, and the fixture's handler answers the grid's text, state and
 * choice requests from that row. Edit, state, list-filling and button events go into `log` as
 * short strings, while the host records the other messages, so a test builds the grid, adds rows,
 * clicks or sends keys, then compares both. The grid must be created before rows are added or
 * cells clicked, and `rows` must be changed before that if a test wants its own.
 */
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/controls/color_controls.h"
#include "common/controls/dropdown.h"
#include "common/controls/edit_fields.h"
#include "common/controls/property_grid.h"
#include "common/resource_ids.h"
#include "common/tests/support/hosted_control_test.h"
#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace {

using HostMessage = tsltest::RecordedMessage;

// The handler answers only notifications with this id, and the same number is the low word of the
// WM_COMMAND messages that the tests look for.
constexpr int kGridId = 600;

// `flags` goes back to the grid with each text and takes in the check state the grid reports.
// `refuseName` makes the handler turn down an edit of the name column only.
struct Row {
  std::string name;
  std::string value;
  uint32_t flags;
  bool refuseName;
};

// The grid's parent: answers text, state and choice requests from `rows`
// and logs every notification in order.
class PropertyGridTest : public tsltest::HostedControlTest {
 protected:
  // The base class goes first, then the grid's class and those of the editors it opens inside
  // itself, before a test creates a grid.
  static void SetUpTestSuite() {
    HostedControlTest::SetUpTestSuite();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    ASSERT_NE(RegisterPropertyClass(instance), 0);
    ASSERT_NE(RegisterGenericEditClass(instance, FALSE), 0);
    ASSERT_NE(RegisterFileClass(instance, FALSE), 0);
    ASSERT_NE(RegisterEditSpinClass(instance), 0);
    ASSERT_NE(RegisterComboExClass(instance, FALSE), 0);
    ASSERT_NE(RegisterColorDlgClass(instance, FALSE), 0);
    ASSERT_NE(RegisterColor256Class(instance, FALSE), 0);
    ASSERT_NE(RegisterPureClass(instance, FALSE), 0);
  }
  static void TearDownTestSuite() {
    HostedControlTest::TearDownTestSuite();
    HINSTANCE instance = GetModuleHandleA(nullptr);
    UnregisterPropertyClass(instance);
    UnregisterGenericEditClass(instance);
    UnregisterFileClass(instance);
    UnregisterEditSpinClass(instance);
    UnregisterComboExClass(instance);
    UnregisterColorDlgClass(instance);
    UnregisterColor256Class(instance);
    UnregisterPureClass(instance);
  }

  // Installs the parent's side of the conversation. Text requests are answered without logging, so
  // `log` shows only editing, toggling, list filling and button presses, and a test that does none
  // of these can expect it to be empty.
  void SetUp() override {
    HostedControlTest::SetUp();
    handler = [this](UINT message, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
      if (message == GENERICEDITM_PRESSBUTTON) log.push_back("press");
      if (message != WM_NOTIFY) return 0;
      auto* info = reinterpret_cast<NMLVDISPINFOA*>(lParam);
      if (info->hdr.idFrom != kGridId) return 0;
      *handled = true;
      // The notification carries the grid's id but the parent's window handle, so a receiver must
      // tell grids apart by id.
      EXPECT_EQ(info->hdr.hwndFrom, Host());
      // The item data is the index into `rows`. An index outside the vector throws here instead of
      // reading a wrong row.
      Row& row = rows.at(static_cast<size_t>(info->item.lParam));
      const std::string name = std::to_string(info->item.lParam);
      switch (info->hdr.code) {
        case LVN_GETDISPINFOA:
          // One notification code serves three requests. A state mask means a check box was
          // toggled, subitem 0 or 1 asks for the name or the value, and any other subitem value is
          // the handle of a list box to fill.
          if (info->item.mask & LVIF_STATE) {
            log.push_back("state " + name + " " + std::to_string(info->item.state));
            // Only the two check bits are replaced, so the bits that choose a row's editor survive
            // a toggle. The next text request then hands the new state back to the grid.
            row.flags = (row.flags & ~static_cast<uint32_t>(PRF_CHECKED | PRF_THIRDSTATE)) | info->item.state;
          } else if (info->item.iSubItem == 0 || info->item.iSubItem == 1) {
            // This lends a pointer into the row's own string, which holds only until that string
            // is changed or `rows` is rebuilt.
            info->item.pszText = const_cast<char*>(info->item.iSubItem == 0 ? row.name.c_str() : row.value.c_str());
            info->item.state = row.flags;
          } else {
            log.push_back("fill " + name);
            // The handle travels in an int field. Window handles have 32 significant bits, so
            // widening through INT_PTR restores it in a 64-bit build too.
            HWND list = reinterpret_cast<HWND>(static_cast<INT_PTR>(info->item.iSubItem));
            for (const char* choice : {"left", "center", "right"})
              SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(choice));
          }
          return 0;
        case LVN_BEGINLABELEDITA:
          log.push_back("begin " + name + " " + std::to_string(info->item.iSubItem));
          // A nonzero answer refuses the edit. Only the name column can be refused; the grid then
          // asks again for column 1 of the same row.
          return info->item.iSubItem == 0 && row.refuseName;
        case LVN_ENDLABELEDITA: {
          // Null and empty text are kept apart in the log: null means there is no new text to
          // report, while '' means the text was emptied.
          std::string text = info->item.pszText ? "'" + std::string(info->item.pszText) + "'" : "null";
          log.push_back("end " + name + " " + std::to_string(info->item.iSubItem) + " " + text);
          // Storing the new text makes the next edit of the row start from it. Column -1, which a
          // check box toggle reports, is neither name nor value and changes nothing.
          if (info->item.pszText && info->item.iSubItem >= 0)
            (info->item.iSubItem == 0 ? row.name : row.value) = info->item.pszText;
          return 1;
        }
      }
      return 0;
    };
  }

  // The grid cuts the height to whole rows: at the default 120 a header and six rows of 17 pixels
  // take 119, so the six default rows all show without scrolling.
  HWND CreateGrid(DWORD style = 0, DWORD exStyle = 0, int height = 120,
                  const char* text = "Attribute|Value|Select file|Graphics|*.gif;*.png|All files|*.*|") {
    grid = Create("DD_PROPERTY", text, WS_TABSTOP | style, 10, 10, 360, height, kGridId, exStyle);
    return grid;
  }
  // Sends indices, not strings, as the item data. Pumping afterwards lets queued work such as
  // painting finish before a test looks at the grid.
  void AddRows() {
    for (size_t i = 0; i < rows.size(); ++i) SendMessageA(grid, LB_ADDSTRING, 0, static_cast<LPARAM>(i));
    tsltest::PumpPendingMessages();
  }
  // Finds the first child of a class, ignoring case, whether it is visible or not. Finding an
  // editor therefore doesn't prove that it is open; tests ask IsWindowVisible for that.
  HWND Editor(const char* className) {
    for (HWND child = GetWindow(grid, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[32];
      GetClassNameA(child, name, sizeof name);
      if (lstrcmpiA(name, className) == 0) return child;
    }
    return nullptr;
  }
  HWND VisibleEditor() {
    for (HWND child = GetWindow(grid, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[32];
      GetClassNameA(child, name, sizeof name);
      if (IsWindowVisible(child) && lstrcmpiA(name, "scrollbar") != 0) return child;
    }
    return nullptr;
  }
  std::string Text(HWND window) {
    char buffer[300] = {};
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
  }
  // Client point inside a cell of the row at visible position p.
  POINT Cell(int position, int column) {
    // The header and each row are 17 pixels high, and 8 more reaches a row's middle: position 2
    // gives 17 + 34 + 8 = 59, inside the row's 51 to 67. Column -1 is the check box, which exists
    // with WS_EX_CONTEXTHELP and pushes the names 15 pixels right. Positions count from the top
    // visible row, so they equal indices only while the grid is unscrolled.
    RECT client;
    GetClientRect(grid, &client);
    int y = 17 + 17 * position + 8;
    if (column < 0) return {7, y};
    if (column == 0) return {(GetWindowLongA(grid, GWL_EXSTYLE) & WS_EX_CONTEXTHELP ? 15 : 0) + 5, y};
    return {client.right - 40, y};
  }
  // The button messages are handled before SendMessage returns; the pump then deals with whatever
  // they left in the queue, so the editor and focus can be checked at once.
  void Click(int position, int column) {
    POINT p = Cell(position, column);
    SendMessageA(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(grid, WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    tsltest::PumpPendingMessages();
  }
  // Counts since the last ClearReceived, or since the test began if it never clears.
  int SelChanges() {
    int count = 0;
    for (const HostMessage& m : Received())
      if (m.msg == WM_COMMAND && m.wParam == MAKEWPARAM(kGridId, LBN_SELCHANGE)) ++count;
    return count;
  }
  // The scroll position is the index of the top visible row.
  int ScrollTop() { return GetScrollPos(Editor("scrollbar"), SB_CTL); }

  // One row for each kind of editor, and tests address them by position: 0 plain text, 1 spin, 2
  // colour, 3 choices, 4 file, 5 button. Inserting a row anywhere but at the end shifts what they
  // click.
  std::vector<Row> rows = {
      {"href", "index.htm", 0, false},
      {"width", "12", PRF_SPIN, false},
      {"color", "#ff0000", PRF_COLOR, true},
      {"align", "left", PRF_CHOICES, false},
      {"src", "C:\\Pictures\\Holiday\\Beach\\photo.gif", PRF_FILE, false},
      {"topic", "Getting started", PRF_BUTTON, false},
  };
  std::vector<std::string> log;
  HWND grid = nullptr;
};

// Of the 100 pixels asked for, 85 remain: the header and four rows. With six rows the range ends
// at 5 and a page is 4, so making row 5 current scrolls to 5 - 4 + 1 = 2. An index past the end
// reads as item data 0, and selecting one clears the selection.
TEST_F(PropertyGridTest, HeightIsCutToWholeRowsAndListMessagesWork) {
  CreateGrid(0, 0, 100);
  RECT client;
  GetClientRect(grid, &client);
  EXPECT_EQ(client.bottom, 85);
  AddRows();
  EXPECT_EQ(SendMessageA(grid, LB_GETCOUNT, 0, 0), 6);
  SCROLLINFO info = {sizeof info, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(Editor("scrollbar"), SB_CTL, &info);
  EXPECT_EQ(info.nPage, 4u);
  EXPECT_EQ(info.nMax, 5);
  EXPECT_EQ(SendMessageA(grid, LB_GETCURSEL, 0, 0), -1);
  SendMessageA(grid, LB_SETCURSEL, 5, 0);
  EXPECT_EQ(SendMessageA(grid, LB_GETCURSEL, 0, 0), 5);
  EXPECT_EQ(ScrollTop(), 2);  // brought into view
  EXPECT_EQ(SendMessageA(grid, LB_GETITEMDATA, 3, 0), 3);
  EXPECT_EQ(SendMessageA(grid, LB_GETITEMDATA, 9, 0), 0);
  SendMessageA(grid, LB_SETITEMDATA, 3, 4);
  EXPECT_EQ(SendMessageA(grid, LB_GETITEMDATA, 3, 0), 4);
  SendMessageA(grid, LB_SETCURSEL, 9, 0);
  EXPECT_EQ(SendMessageA(grid, LB_GETCURSEL, 0, 0), -1);
  EXPECT_EQ(SendMessageA(grid, LVM_GETEDITCONTROL, 0, 0), reinterpret_cast<LRESULT>(Editor("edit")));
  SendMessageA(grid, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(SendMessageA(grid, LB_GETCOUNT, 0, 0), 0);
  EXPECT_TRUE(log.empty());
}

// Both spellings of "alpha" compare equal, so they keep the order they were added in, 1 then 2,
// and "beta", added first, comes last.
TEST_F(PropertyGridTest, SortedGridOrdersNamesIgnoringCaseAndKeepsEqualOnesInOrder) {
  rows = {{"beta", "", 0, false}, {"Alpha", "", 0, false}, {"alpha", "", 0, false}};
  CreateGrid(PGS_SORTED);
  AddRows();
  EXPECT_EQ(SendMessageA(grid, LB_GETITEMDATA, 0, 0), 1);
  EXPECT_EQ(SendMessageA(grid, LB_GETITEMDATA, 1, 0), 2);
  EXPECT_EQ(SendMessageA(grid, LB_GETITEMDATA, 2, 0), 0);
}

TEST_F(PropertyGridTest, PlainTextEditReportsNewTextUnchangedAsNullAndEscRestores) {
  CreateGrid();
  AddRows();
  Click(0, 1);
  HWND edit = Editor("edit");
  ASSERT_TRUE(IsWindowVisible(edit));
  EXPECT_EQ(GetFocus(), edit);
  EXPECT_EQ(Text(edit), "index.htm");
  DWORD selection = static_cast<DWORD>(SendMessageA(edit, EM_GETSEL, 0, 0));
  // The low word is the selection's start. Nine is the length of "index.htm", so the edit opens
  // with the caret at the end and nothing selected.
  EXPECT_EQ(LOWORD(selection), 9);
  SetWindowTextA(edit, "start.htm");
  // The editor claims Enter for itself; otherwise a surrounding dialog would take it for its
  // default button.
  EXPECT_EQ(tsltest::DialogKey(edit, VK_RETURN), DLGC_WANTALLKEYS);
  EXPECT_FALSE(IsWindowVisible(edit));
  EXPECT_EQ(GetFocus(), grid);
  EXPECT_EQ(rows[0].value, "start.htm");
  Click(0, 1);
  tsltest::DialogKey(Editor("edit"), VK_RETURN);
  Click(0, 1);
  SetWindowTextA(Editor("edit"), "typed");
  tsltest::DialogKey(Editor("edit"), VK_ESCAPE);
  std::vector<std::string> expected = {"begin 0 0", "end 0 0 'start.htm'"};
  // The name column was clicked? No: the value cell; begin reports column 1.
  expected = {"begin 0 1", "end 0 1 'start.htm'", "begin 0 1", "end 0 1 null", "begin 0 1", "end 0 1 null"};
  EXPECT_EQ(log, expected);
  // Each click reports a selection change, even though row 0 was already current at the second and
  // third.
  EXPECT_EQ(SelChanges(), 3);
}

// A refused name edit has a "begin" but no "end", and the grid goes straight on to the value of
// the same row.
TEST_F(PropertyGridTest, NameClickEditsTheNameOrTheValueWhenRefused) {
  CreateGrid();
  AddRows();
  Click(0, 0);
  EXPECT_EQ(Text(Editor("edit")), "href");
  tsltest::DialogKey(Editor("edit"), VK_ESCAPE);
  Click(2, 0);  // "color" refuses name edits
  EXPECT_TRUE(IsWindowVisible(Editor("DD_COLORDLG")));
  SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
  std::vector<std::string> expected = {"begin 0 0", "end 0 0 null", "begin 2 0", "begin 2 1", "end 2 1 '#FF0000'"};
  EXPECT_EQ(log, expected);  // lower-case "#ff0000" is read as red and written back in upper case
}

TEST_F(PropertyGridTest, SpinRowStepsItsNumber) {
  CreateGrid();
  AddRows();
  Click(1, 1);
  HWND spin = Editor("DD_EDITSPIN");
  ASSERT_TRUE(IsWindowVisible(spin));
  EXPECT_EQ(Text(spin), "12");
  // The up-down control is the second child of the spin editor, after its text field. The
  // notification below is made by hand in its name, one step up each time, so 12 becomes 14.
  HWND upDown = GetWindow(GetWindow(spin, GW_CHILD), GW_HWNDNEXT);
  NMUPDOWN change = {};
  change.hdr.hwndFrom = upDown;
  change.hdr.code = UDN_DELTAPOS;
  change.iDelta = 1;
  SendMessageA(spin, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
  SendMessageA(spin, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&change));
  EXPECT_EQ(Text(spin), "14");
  // The key goes to the focused window, which may be a child of the spin editor. Without live
  // update both steps are reported as one change, when the edit ends.
  tsltest::DialogKey(GetFocus(), VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(spin));
  std::vector<std::string> expected = {"begin 1 1", "end 1 1 '14'"};
  EXPECT_EQ(log, expected);
}

// Recognises the dialog by a control it contains. Returning FALSE stops the enumeration, and the
// caller's handle stays null if no window matches.
BOOL CALLBACK FindColorDialog(HWND window, LPARAM found) {
  if (GetDlgItem(window, IDC_COLOR_PURE)) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

// Runs the colour dialog of the grid's colour editor and clicks a pure colour.
void CALLBACK PickBlue(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindColorDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  // Stopped before the clicks, so that messages handled during them can't start a second pass over
  // the same dialog.
  KillTimer(nullptr, timer);
  HWND pure = GetDlgItem(dialog, IDC_COLOR_PURE);
  RECT client;
  GetClientRect(pure, &client);
  tsltest::ClickAt(pure, client.right / 4 + 2, client.bottom / 4 + 2);  // entry 6, light blue
  // Closing the dialog lets the test's own SendMessage return; without it the test would hang.
  SendMessageA(dialog, WM_COMMAND, IDC_COLOR_CLOSE, 0);
}

TEST_F(PropertyGridTest, ColourRowTakesTheDialogsColourAndStaysOpenMeanwhile) {
  CreateGrid();
  AddRows();
  Click(2, 1);
  HWND color = Editor("DD_COLORDLG");
  ASSERT_TRUE(IsWindowVisible(color));
  // A COLORREF keeps red in its lowest byte, so "#ff0000" reads as 0x000000FF.
  EXPECT_EQ(SendMessageA(color, COLORDLGM_GETCOLOR, 0, 0), 0x000000FF);
  UINT_PTR timer = SetTimer(nullptr, 0, 10, PickBlue);
  SendMessageA(color, COLORDLGM_OPENDIALOG, 0, 0);
  // Ends the timer in case the callback never found the dialog and so never stopped it itself.
  KillTimer(nullptr, timer);
  tsltest::PumpPendingMessages();
  EXPECT_TRUE(IsWindowVisible(color));  // the dialog's focus did not end the edit
  EXPECT_EQ(Text(color), "#0000FF");
  tsltest::DialogKey(color, VK_RETURN);
  std::vector<std::string> expected = {"begin 2 1", "end 2 1 '#0000FF'"};
  EXPECT_EQ(log, expected);
}

// Looks for a visible window holding the list and returns the list box inside it, not the window
// around it.
BOOL CALLBACK FindList(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && GetDlgItem(window, IDC_DROPDOWN_LIST)) {
    *reinterpret_cast<HWND*>(found) = GetDlgItem(window, IDC_DROPDOWN_LIST);
    return FALSE;
  }
  return TRUE;
}

TEST_F(PropertyGridTest, ChoicesRowOffersTheParentsListAndKeepsTheEditOpenWhileItIsUp) {
  CreateGrid();
  AddRows();
  Click(3, 1);
  HWND combo = Editor("DD_COMBOEX");
  ASSERT_TRUE(IsWindowVisible(combo));
  SendMessageA(combo, COMBOEXM_OPENLIST, 0, 0);
  tsltest::PumpPendingMessages();
  HWND list = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindList, reinterpret_cast<LPARAM>(&list));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 3);
  tsltest::SaveScreenshotAfterPaint(Host(), "property_grid_choices.bmp");
  SendMessageA(list, WM_KEYDOWN, VK_DOWN, 0);  // sorted: center, left, right
  // Escape closes only the list: the edit stays open and the choice made with the arrow key
  // remains in it.
  SendMessageA(list, WM_KEYDOWN, VK_ESCAPE, 0);
  tsltest::PumpPendingMessages();
  EXPECT_TRUE(IsWindowVisible(combo));
  EXPECT_EQ(Text(combo), "right");
  SendMessageA(grid, PROPERTYM_ENDEDIT, 0, 0);
  // The parent is asked to fill the list once, when it opens, and not when the edit begins.
  std::vector<std::string> expected = {"begin 3 1", "fill 3", "end 3 1 'right'"};
  EXPECT_EQ(log, expected);
}

// Clearing the file is reported at once as ''. Enter then finds nothing changed since that report,
// so the closing "end" carries null.
TEST_F(PropertyGridTest, FileRowClearsThroughItsButtonAndLiveUpdateReportsAtOnce) {
  CreateGrid(PGS_LIVEUPDATE);
  AddRows();
  tsltest::SaveScreenshotAfterPaint(Host(), "property_grid.bmp");
  Click(4, 1);
  HWND file = Editor("DD_FILE");
  ASSERT_TRUE(IsWindowVisible(file));
  EXPECT_EQ(Text(file), "C:\\Pictures\\Holiday\\Beach\\photo.gif");
  EXPECT_EQ(GetFocus(), file);
  SendMessageA(file, FILEM_PRESSBUTTON, 0, 0);  // "X"
  tsltest::PumpPendingMessages();
  EXPECT_EQ(Text(file), "");
  tsltest::DialogKey(file, VK_RETURN);
  std::vector<std::string> expected = {"begin 4 1", "end 4 1 ''", "end 4 1 null"};
  EXPECT_EQ(log, expected);
}

TEST_F(PropertyGridTest, ButtonRowShowsTheValueAndItsButtonReachesTheParent) {
  CreateGrid();
  AddRows();
  Click(5, 1);
  HWND generic = Editor("DD_GENERICEDIT");
  ASSERT_TRUE(IsWindowVisible(generic));
  EXPECT_EQ(Text(generic), "Getting started");
  ClearReceived();
  SendMessageA(generic, GENERICEDITM_PRESSBUTTON, 1, 0);
  tsltest::PumpPendingMessages();
  std::vector<HostMessage> presses;
  for (const HostMessage& m : Received())
    if (m.msg == GENERICEDITM_PRESSBUTTON) presses.push_back(m);
  ASSERT_EQ(presses.size(), 0u);  // recorded through the handler instead
  EXPECT_EQ(log.back(), "press");
  // The focus loss that follows a press leaves the edit open.
  SetFocus(Host());
  tsltest::PumpPendingMessages();
  EXPECT_TRUE(IsWindowVisible(generic));
  // Only the focus loss right after a press is let pass. Giving the focus back and taking it away
  // again ends the edit as usual, with null because the text was not changed.
  SetFocus(GetWindow(generic, GW_CHILD));
  SetFocus(Host());
  tsltest::PumpPendingMessages();
  EXPECT_FALSE(IsWindowVisible(generic));
  std::vector<std::string> expected = {"begin 5 1", "press", "end 5 1 null"};
  EXPECT_EQ(log, expected);
}

// Three clicks take the state through 1 and 16 back to 0. With live update each toggle is followed
// by an "end" for column -1 with null, since no text is involved.
TEST_F(PropertyGridTest, ThreeStateChecksCycleAndLiveGridsReportToggles) {
  CreateGrid(PGS_THREESTATE | PGS_LIVEUPDATE, WS_EX_CONTEXTHELP);
  AddRows();
  Click(0, -1);
  Click(0, -1);
  Click(0, -1);
  std::vector<std::string> expected = {"state 0 1", "end 0 -1 null", "state 0 16",
                                       "end 0 -1 null", "state 0 0", "end 0 -1 null"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(SelChanges(), 3);
}

// Setting the same text again is no change and gives no second report; only text that differs from
// the last report is sent.
TEST_F(PropertyGridTest, LiveUpdateReportsEachTypedChange) {
  CreateGrid(PGS_LIVEUPDATE);
  AddRows();
  Click(0, 1);
  SetWindowTextA(Editor("edit"), "a.htm");
  SetWindowTextA(Editor("edit"), "a.htm");
  SetWindowTextA(Editor("edit"), "b.htm");
  std::vector<std::string> expected = {"begin 0 1", "end 0 1 'a.htm'", "end 0 1 'b.htm'"};
  EXPECT_EQ(log, expected);
}

TEST_F(PropertyGridTest, KeysMoveTheCurrentRowAndCarryAnOpenEdit) {
  CreateGrid();
  AddRows();
  tsltest::DialogKey(grid, VK_UP);  // no current row: the top row becomes current
  EXPECT_EQ(SendMessageA(grid, LB_GETCURSEL, 0, 0), 0);
  tsltest::DialogKey(grid, VK_UP);  // nothing above
  EXPECT_EQ(SendMessageA(grid, LB_GETCURSEL, 0, 0), 0);
  tsltest::DialogKey(grid, VK_DOWN);
  EXPECT_EQ(SendMessageA(grid, LB_GETCURSEL, 0, 0), 1);
  // A key the grid has no use for isn't claimed, so the dialog around it can still act on it.
  EXPECT_EQ(tsltest::DialogKey(grid, 'A'), 0);
  SendMessageA(grid, LB_SETCURSEL, 0, 0);
  tsltest::DialogKey(grid, VK_RETURN);
  HWND edit = Editor("edit");
  EXPECT_TRUE(IsWindowVisible(edit));
  EXPECT_EQ(tsltest::DialogKey(edit, VK_UP), DLGC_WANTALLKEYS);  // first row: stays open
  EXPECT_TRUE(IsWindowVisible(edit));
  // Moving down ends the open edit, unchanged and so null, and opens the next row in the same
  // column with that row's own kind of editor.
  tsltest::DialogKey(edit, VK_DOWN);
  EXPECT_EQ(SendMessageA(grid, LB_GETCURSEL, 0, 0), 1);
  EXPECT_TRUE(IsWindowVisible(Editor("DD_EDITSPIN")));
  std::vector<std::string> expected = {"begin 0 1", "end 0 1 null", "begin 1 1"};
  EXPECT_EQ(log, expected);
}

// With 20 rows and 5 visible, the last top row is 15. Half a notch (60) moves nothing, two notches
// (240) move six rows from 15 to 9 with Ctrl held, and one notch back gives 12. A page is five
// rows, hence 7, and scrolling above the top stays at 0.
TEST_F(PropertyGridTest, WheelScrollsThreeRowsPerNotch) {
  rows.clear();
  for (int i = 0; i < 20; ++i) rows.push_back({"row" + std::to_string(i), "", 0, false});
  CreateGrid(0, 0, 102);  // 5 visible rows
  AddRows();
  SendMessageA(grid, WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(ScrollTop(), 15);
  SendMessageA(grid, WM_MOUSEWHEEL, MAKEWPARAM(0, 60), 0);
  EXPECT_EQ(ScrollTop(), 15);
  SendMessageA(grid, WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 240), 0);
  EXPECT_EQ(ScrollTop(), 9);
  SendMessageA(grid, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
  EXPECT_EQ(ScrollTop(), 12);
  SendMessageA(grid, WM_VSCROLL, SB_PAGEUP, 0);
  EXPECT_EQ(ScrollTop(), 7);
  SendMessageA(grid, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(ScrollTop(), 0);
  SendMessageA(grid, WM_VSCROLL, SB_LINEUP, 0);
  EXPECT_EQ(ScrollTop(), 0);
}

// The order matters: by the time the parent hears of the click, the clicked row is already
// current, so a menu can act on it. The point arrives in the grid's own client coordinates, just
// as it was sent.
TEST_F(PropertyGridTest, RightClickSelectsThenTellsTheParentWhere) {
  CreateGrid();
  AddRows();
  POINT p = Cell(2, 1);
  ClearReceived();
  SendMessageA(grid, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(p.x, p.y));
  tsltest::PumpPendingMessages();
  EXPECT_EQ(SendMessageA(grid, LB_GETCURSEL, 0, 0), 2);
  std::vector<HostMessage> seen;
  for (const HostMessage& m : Received())
    if (m.msg == WM_PARENTNOTIFY || m.wParam == MAKEWPARAM(kGridId, LBN_SELCHANGE)) seen.push_back(m);
  std::vector<HostMessage> expected = {
      {WM_COMMAND, MAKEWPARAM(kGridId, LBN_SELCHANGE), reinterpret_cast<LPARAM>(grid)},
      {WM_PARENTNOTIFY, WM_RBUTTONDOWN, MAKELPARAM(p.x, p.y)},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(PropertyGridTest, PaintsHeaderRowsAndTheCurrentRow) {
  CreateGrid(0, WS_EX_CONTEXTHELP, 120, "Attribute");
  AddRows();
  SendMessageA(grid, LB_SETCURSEL, 1, 0);
  tsltest::SaveScreenshotAfterPaint(Host(), "property_grid_current.bmp");
  RECT client;
  GetClientRect(grid, &client);
  // The header ends with a shadow line at y 16, and row 0 covers 17 to 33 with its line on the
  // last pixel. Row 1, the current one, starts at 34, so 49 samples its highlight just above its
  // line, while 32 samples row 0's plain background.
  EXPECT_EQ(Pixel(grid, client.right - 30, 5), GetSysColor(COLOR_BTNFACE));  // header
  EXPECT_EQ(Pixel(grid, client.right - 30, 16), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(Pixel(grid, client.right - 30, 33), GetSysColor(COLOR_BTNFACE));  // row line
  EXPECT_EQ(Pixel(grid, client.right - 30, 17 + 17 + 15), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(Pixel(grid, client.right - 30, 17 + 15), GetSysColor(COLOR_WINDOW));
  // An empty grid still paints its header and empty rows; Enter does nothing.
  SendMessageA(grid, LB_RESETCONTENT, 0, 0);
  tsltest::DialogKey(grid, VK_RETURN);
  EXPECT_EQ(Pixel(grid, client.right - 30, 17 + 17 + 15), GetSysColor(COLOR_WINDOW));
  EXPECT_TRUE(log.empty());
}

TEST_F(PropertyGridTest, NameColumnWidensToTheWidestName) {
  rows = {{"id", "", 0, false}, {"a-rather-long-attribute", "", PRF_BOLD, false}};
  CreateGrid(0, 0, 120, "Name|Value");
  // The grid draws in MS Sans Serif, 14 pixels; measure as it does.
  SIZE size;
  {
    // The long name is a bold row, so it is measured in bold. At the block's end the objects go in
    // reverse order, selection, context, font, as a font can't be deleted while it is selected
    // into a context.
    const tsl::FontHandle bold(CreateFontA(14, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "MS Sans Serif"));
    const tsl::WindowDc dc(grid);
    const tsl::SelectedObject selected(dc.get(), bold.get());
    GetTextExtentPoint32A(dc.get(), "a-rather-long-attribute", 23, &size);
  }
  AddRows();
  // The column border lies 4 pixels past the measured text. In the header it is a shadow line with
  // a light one to its right; at y 40, inside row 1, it is a single line in the face colour.
  const int edge = size.cx + 4;
  EXPECT_EQ(Pixel(grid, edge, 5), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(Pixel(grid, edge + 1, 5), GetSysColor(COLOR_3DLIGHT));
  EXPECT_EQ(Pixel(grid, edge, 40), GetSysColor(COLOR_BTNFACE));
  tsltest::SaveScreenshotAfterPaint(Host(), "property_grid_wide_name.bmp");
}

}  // namespace
