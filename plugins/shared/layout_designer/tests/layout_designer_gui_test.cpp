// The designer under Xvfb with a format table of the test's own and
// modbase's record services: its panes and splitter, the keys, the pane
// properties, and layouts crossing to and from the host as copies.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/controls/splitter_bar.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "host/tests/host_binding.h"
#include "plugins/shared/layout_designer/layout_designer.h"
#include "plugins/shared/layout_designer/viewer_drawing.h"
#include "plugins/shared/plugin_module.h"
#include "plugins/shared/layout_designer/tests/test_resource.h"
#include "common/win/handles.h"

namespace {

using namespace tsldesigner;

// Both pane shapes and kFormat carry kPaneType and have to agree. kPropertyType marks the one
// property under each pane, by which the copy test recognises it.
constexpr int16_t kPaneType = 1202;
constexpr int16_t kPropertyType = 1206;
constexpr int kFrameId = 77;
// Client width 300 inside the test format's 2 + 3 pixel sides.
constexpr int kFrameWidth = 305, kFrameHeight = 230;

// PaneData comes first because the tests read a record allocated at this size through
// RecordData<PaneData>.
struct TestPaneData {
  PaneData pane;
};

// Adds a property with four bytes of data to the pane. The memory comes from the bound host table,
// so the table must be set before any pane is made, and the host's own list functions can free the
// result.
RecordNode* NewProperty(RecordNode* pane) {
  CallbackTable* table = tslplugin::Table();
  auto* record = static_cast<RecordNode*>(table->AllocateMemory(sizeof(RecordNode) + 4));
  record->type = kPropertyType;
  table->AppendProperty(&pane->properties, pane, record, nullptr);
  return record;
}

// Builds the list that a layout consists of: contents pane first, main pane second, linked both
// ways, with percents that add up to 100. The caller owns it. Each pane gets a property so that
// copying has something nested to carry over.
RecordNode* CreateTestPanes(int32_t percent) {
  const PaneShape contentsShape{kPaneType, sizeof(RecordNode) + sizeof(TestPaneData), 208};
  const PaneShape mainShape{kPaneType, sizeof(RecordNode) + sizeof(TestPaneData), 204};
  RecordNode* contents = NewPaneRecord(contentsShape, kContentsPaneImage, percent);
  RecordNode* main = NewPaneRecord(mainShape, kMainPaneImage, 100 - percent);
  NewProperty(contents);
  NewProperty(main);
  contents->next = main;
  main->prev = contents;
  return contents;
}

// The insets ignore the records, so the client stays 300 pixels wide whatever layout is shown and
// one percent is exactly 3 pixels. The expected positions in the tests depend on that.
Insets FrameInsets(RecordNode*, RecordNode*) { return {2, 28, 3, 3}; }

// Draws in window coordinates, a one-pixel border and a title band. FillRect leaves out the bottom
// edge, so the band covers rows 2 to 11.
void PaintFrame(HDC dc, const RECT& window, RecordNode*, RecordNode*) {
  const tsl::BrushHandle navy(CreateSolidBrush(RGB(0, 0, 128)));
  FrameRect(dc, &window, navy.get());
  RECT title{2, 2, window.right - 2, 12};
  FillRect(dc, &title, navy.get());
}

// The picture ids are looked up in the test executable itself, which therefore has to link the
// test resources.
void PaintToc(HDC dc, const RECT& client, RecordNode*, bool focused) {
  const SampleTocStyle style{RGB(255, 255, 255), 39, 0, 0, focused, false};
  DrawSampleToc(dc, client, style, SampleTocPictures{GetModuleHandleA(nullptr), IDB_TEST_BOOK, IDB_TEST_PAGE, IDB_TEST_BAND});
}

void PaintChild(HWND, HDC dc, const RECT& client, RecordNode*, bool) {
  const tsl::BrushHandle white(CreateSolidBrush(RGB(255, 255, 240)));
  FillRect(dc, &client, white.get());
}

void PaintBar(HDC dc, const RECT& client) {
  const tsl::BrushHandle grey(CreateSolidBrush(RGB(192, 192, 192)));
  FillRect(dc, &client, grey.get());
}

// The initialiser is positional, so its order must follow LayoutFormat; swapping two entries of
// the same type, such as class names, would still compile. The same object serves to register,
// create, copy, set and unregister.
const LayoutFormat kFormat = {
    "DD_TESTFRAME",
    "DD_TESTTOC",
    "DD_TESTBAR",
    "DD_TESTCHILD",
    kPaneType,
    IDM_TEST_PANE,
    IDM_TEST_PROPERTIES,
    IDS_TEST_CONTENTS_PANE,
    IDS_TEST_MAIN_PANE,
    CreateTestPanes,
    FrameInsets,
    PaintFrame,
    {5, 18, 6, 5},
    nullptr,
    PaintToc,
    {0, 0, 10, 2},
    nullptr,
    PaintChild,
    PaintBar,
};

struct PropertiesCall {
  RecordNode* record;
  std::string title;
};
std::vector<PropertiesCall> g_properties;
int g_dirty = 0;

// Stands in for the host's property dialog. The title is copied, with null stored as an empty
// string, while the record pointer is only good as long as the pane keeps that record.
INT_PTR TSL_API RecordProperties(RecordNode* record, LPCSTR title) {
  g_properties.push_back({record, title ? title : ""});
  return 1;
}
void TSL_API CountDirty() { ++g_dirty; }

// Shares one host binding, one set of window classes and one host window across the suite, and
// makes a new frame for each test. Percents and focus therefore start from the defaults every
// time, and no test depends on another's layout.
class LayoutDesigner : public testing::Test {
 public:
  static void SetUpTestSuite() {
    host_ = new hosttest::HostBinding;
    ASSERT_NE(host_->Bind(), 0);
    // The two host services are replaced before the table is handed to the plugin side, so no test
    // opens a real dialog and dirty marks can be counted.
    host_->table.ShowGenericProperties = RecordProperties;
    host_->table.SetDirtyFlag = CountDirty;
    tslplugin::SetTable(&host_->table);
    tslplugin::SetInstance(GetModuleHandleA(nullptr));
    ASSERT_TRUE(RegisterLayoutClasses(kFormat, host_->module()));
    window_ = new tsltest::TestWindow(420, 300);
  }
  // Undoes the setup in reverse: the window goes before the classes, and the table pointer is
  // cleared before the host that contains the table is deleted.
  static void TearDownTestSuite() {
    delete window_;
    UnregisterLayoutClasses(kFormat);
    tslplugin::SetTable(nullptr);
    delete host_;
  }
  void SetUp() override {
    window_->Reset();
    g_properties.clear();
    g_dirty = 0;
    frame_ = CreateLayoutWindow(kFormat, window_->hwnd(), kFrameId);
    ASSERT_NE(frame_, nullptr);
    SetWindowPos(frame_, nullptr, 10, 10, kFrameWidth, kFrameHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    tsltest::PumpPendingMessages();
  }
  void TearDown() override {
    // The closing test destroys the frame itself and nulls frame_, so there may be nothing left to
    // destroy here.
    if (frame_) DestroyWindow(frame_);
    tsltest::PumpPendingMessages();
  }
  // Both panes have control id -1 and cannot be found by id. They are reached by sibling order
  // instead: contents first, then the bar, then main.
  HWND Contents() { return GetWindow(frame_, GW_CHILD); }
  HWND Bar() { return GetDlgItem(frame_, kSplitterId); }
  HWND Main() { return GetWindow(Bar(), GW_HWNDNEXT); }
  // The pane's rectangle in the frame's client coordinates; the RECT is mapped as two points,
  // hence the count of 2.
  RECT Place(HWND child) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, frame_, reinterpret_cast<POINT*>(&place), 2);
    return place;
  }
  int32_t Percent(HWND pane) { return RecordData<PaneData>(PaneRecord(pane))->percent; }
  int ClientWidth() {
    RECT client{};
    GetClientRect(frame_, &client);
    return client.right;
  }

  static inline hosttest::HostBinding* host_ = nullptr;
  static inline tsltest::TestWindow* window_ = nullptr;
  HWND frame_ = nullptr;
};

TEST_F(LayoutDesigner, OpensWithTheContentsPaneAtAThirdAndTheMainPaneFocused) {
  ASSERT_EQ(ClientWidth(), 300);
  EXPECT_EQ(GetDlgCtrlID(Contents()), -1);
  EXPECT_EQ(GetDlgCtrlID(Main()), -1);
  EXPECT_EQ(Percent(Contents()), 33);
  EXPECT_EQ(Percent(Main()), 67);
  EXPECT_EQ(PaneRecord(Contents())->image, kContentsPaneImage);
  EXPECT_EQ(PaneRecord(Main())->image, kMainPaneImage);
  // Each record knows its pane.
  EXPECT_EQ(PaneWindow(PaneRecord(Contents())), Contents());
  EXPECT_EQ(Place(Contents()).left, 0);
  // 33 % of 300 is 99, and the 4 pixel bar is centred there, so it covers 97 to 101.
  EXPECT_EQ(Place(Contents()).right, 97);
  EXPECT_EQ(Place(Bar()).left, 97);
  EXPECT_EQ(Place(Bar()).right, 101);
  EXPECT_EQ(Place(Main()).left, 101);
  EXPECT_EQ(Place(Main()).right, 300);
  EXPECT_EQ(FocusedPane(), Main());
  EXPECT_EQ(CurrentFrame(), frame_);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "layout_designer.bmp").empty());
}

// A bar position becomes a percent through its centre, rounded down, and the bar is then placed
// from the percent. Position 98 has its centre at 100, which is 33 %, so the bar goes back to 99 -
// 2 = 97. At 0 the centre is 2, which gives 0 % and a bar at -2, half outside the client.
TEST_F(LayoutDesigner, ADraggedSplitterStoresThePercentAndLaysThePanesOutAgain) {
  struct Case {
    int position, percent, barX;
  } cases[] = {{148, 50, 148}, {98, 33, 97}, {0, 0, -2}, {296, 99, 295}};
  for (const Case& c : cases) {
    PostMessageA(frame_, BARM_VERTMOVED, kSplitterId, c.position);
    tsltest::PumpPendingMessages();
    EXPECT_EQ(Percent(Contents()), c.percent) << c.position;
    EXPECT_EQ(Percent(Main()), 100 - c.percent) << c.position;
    EXPECT_EQ(Place(Bar()).left, c.barX) << c.position;
    EXPECT_EQ(Place(Main()).left, c.barX + kSplitterWidth) << c.position;
    EXPECT_EQ(Place(Main()).right, 300) << c.position;
  }
  // One dirty mark for each of the four drags.
  EXPECT_EQ(g_dirty, 4);
}

TEST_F(LayoutDesigner, ArrowKeysMoveTheFocusBetweenPanesAndTheSplitterByFourPixels) {
  SetFocus(Contents());
  // Nothing before the contents pane: the focus stays.
  SendMessageA(Contents(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(GetFocus(), Contents());
  SendMessageA(Contents(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(GetFocus(), Main());
  EXPECT_EQ(FocusedPane(), Main());
  SendMessageA(Main(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(GetFocus(), Main());
  SendMessageA(Main(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_EQ(GetFocus(), Contents());

  // Each step moves the bar 4 pixels; the percent it leaves decides where
  // the panes are laid out again: 97 + 4 is 34 % of 300, so the bar stands
  // at 100; two steps back from there leave 30 %, at 88.
  ASSERT_EQ(Place(Bar()).left, 97);
  SendMessageA(Contents(), WM_KEYDOWN, VK_RIGHT, 0);
  tsltest::PumpPendingMessages();
  EXPECT_EQ(Percent(Contents()), 34);
  EXPECT_EQ(Place(Bar()).left, 100);
  // The first step goes from 100 to 96, centre 98, stored as 32 % with the bar at 94; the second
  // goes to 90, centre 92, stored as 30 %. Pumping after each key lets the new layout settle
  // before the next step starts from it.
  for (int i = 0; i < 2; ++i) {
    SendMessageA(Contents(), WM_KEYDOWN, VK_LEFT, 0);
    tsltest::PumpPendingMessages();
  }
  EXPECT_EQ(Percent(Contents()), 30);
  EXPECT_EQ(Place(Bar()).left, 88);
  // Arrows are the panes' own keys in a dialog; other keys are not.
  MSG arrow{};
  arrow.hwnd = Contents();
  arrow.message = WM_KEYDOWN;
  arrow.wParam = VK_LEFT;
  MSG tab = arrow;
  tab.wParam = VK_TAB;
  EXPECT_EQ(SendMessageA(Contents(), WM_GETDLGCODE, VK_LEFT, reinterpret_cast<LPARAM>(&arrow)),
            DLGC_WANTARROWS);
  EXPECT_EQ(SendMessageA(Contents(), WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(&tab)), 0);
}

TEST_F(LayoutDesigner, ThePropertiesCommandOpensTheFocusedPanesRecordUnderItsLabel) {
  // No focus is set first, so this command goes to the main pane, which has it when the frame
  // opens.
  SendMessageA(frame_, WM_COMMAND, IDM_TEST_PROPERTIES, 0);
  SetFocus(Contents());
  SendMessageA(frame_, WM_COMMAND, IDM_TEST_PROPERTIES, 0);
  ASSERT_EQ(g_properties.size(), 2u);
  EXPECT_EQ(g_properties[0].record, PaneRecord(Main()));
  EXPECT_EQ(g_properties[0].title, "Main window pane");
  EXPECT_EQ(g_properties[1].record, PaneRecord(Contents()));
  EXPECT_EQ(g_properties[1].title, "Table of contents pane");
  EXPECT_EQ(GetFocus(), Contents());
}

// A popup can be opened many times, so the second message must find the menu already extended. The
// count of 3 is the properties item, a separator and the host's own item.
TEST_F(LayoutDesigner, TheHostsMenuGetsThePaneMenuOnce) {
  const tsl::MenuHandle owner(CreatePopupMenu());
  HMENU menu = owner.get();
  AppendMenuA(menu, MF_STRING, 9000, "Host item");
  for (int i = 0; i < 2; ++i)
    SendMessageA(frame_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(1, FALSE));
  ASSERT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(IDM_TEST_PROPERTIES));
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
  EXPECT_EQ(GetMenuItemID(menu, 2), 9000u);
}

TEST_F(LayoutDesigner, TheLayoutHandedOutIsACopyTheHostFrees) {
  RecordNode* layout = CopyLayout(kFormat);
  ASSERT_NE(layout, nullptr);
  ASSERT_NE(layout->next, nullptr);
  EXPECT_EQ(layout->next->next, nullptr);
  EXPECT_NE(layout, PaneRecord(Contents()));
  EXPECT_NE(layout->next, PaneRecord(Main()));
  EXPECT_EQ(layout->image, kContentsPaneImage);
  EXPECT_EQ(RecordData<PaneData>(layout)->percent, 33);
  // A live record refers to its pane's window; the copy must not, as it can outlive that window.
  EXPECT_EQ(RecordData<PaneData>(layout)->pane, nullptr);
  ASSERT_NE(layout->properties, nullptr);
  EXPECT_EQ(layout->properties->type, kPropertyType);
  // The copied property has to point at the copied pane, since a parent still naming the original
  // would dangle once the designer frees its records.
  EXPECT_EQ(layout->properties->parent, layout);
  // The host frees it while the designer still shows its own.
  host_->table.DeleteAllFromLinkedList(&layout);
  EXPECT_EQ(Percent(Contents()), 33);
}

TEST_F(LayoutDesigner, SettingALayoutShowsACopyAndSettingTheCurrentOneIsHarmless) {
  RecordNode* mine = CreateTestPanes(60);
  SetLayout(kFormat, mine);
  EXPECT_EQ(Percent(Contents()), 60);
  EXPECT_EQ(Percent(Main()), 40);
  EXPECT_NE(PaneRecord(Contents()), mine);
  EXPECT_EQ(Place(Bar()).left, 178);
  EXPECT_EQ(FocusedPane(), Main());
  // The caller's list is untouched and still its own to free.
  EXPECT_EQ(mine->next->next, nullptr);
  EXPECT_EQ(RecordData<PaneData>(mine)->pane, nullptr);
  host_->table.DeleteAllFromLinkedList(&mine);

  // The list handed out, given back, and the panes' own records given back.
  RecordNode* handedOut = CopyLayout(kFormat);
  // Giving the same list twice and then freeing it shows that SetLayout never takes ownership of
  // what it is passed.
  SetLayout(kFormat, handedOut);
  SetLayout(kFormat, handedOut);
  host_->table.DeleteAllFromLinkedList(&handedOut);
  RecordNode* own = PaneRecord(Contents());
  // These are the very records on display, so they have to be copied before the old ones are
  // released; the other order would read freed memory.
  SetLayout(kFormat, own);
  EXPECT_EQ(Percent(Contents()), 60);
  EXPECT_EQ(Percent(Main()), 40);

  // Nothing to show: nothing changes.
  SetLayout(kFormat, nullptr);
  EXPECT_EQ(Percent(Contents()), 60);
}

// The request's 25 goes to the contents pane and the remaining 75 to the main pane. otherFrame is
// the contents record and contentFrame the main one, both pointing into the returned list, so
// freeing the list ends them too.
TEST_F(LayoutDesigner, CreatedSettingsHandBothPanesBackInTheRequest) {
  LayoutRequest request{0, 0, 0, 25, nullptr, nullptr};
  RecordNode* list = CreateLayoutSettings(kFormat, &request);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(request.otherFrame, list);
  EXPECT_EQ(request.contentFrame, list->next);
  EXPECT_EQ(RecordData<PaneData>(list)->percent, 25);
  EXPECT_EQ(RecordData<PaneData>(list->next)->percent, 75);
  host_->table.DeleteAllFromLinkedList(&list);
}

TEST_F(LayoutDesigner, ClosingTheFrameFreesThePanesRecords) {
  DestroyWindow(frame_);
  // Keeps TearDown from destroying the same handle again.
  frame_ = nullptr;
  EXPECT_EQ(CurrentFrame(), nullptr);
  EXPECT_EQ(FocusedPane(), nullptr);
  // Without a frame there are no pane records to copy, so callers of CopyLayout have to expect
  // null.
  EXPECT_EQ(CopyLayout(kFormat), nullptr);
}

}  // namespace
