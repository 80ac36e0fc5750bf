// The frames designer driven as a user drives it: clicks give a pane the
// focus, the host's toolbar commands split and delete panes, splitters are
// dragged with the mouse; each step is checked in the layout the designer
// hands out, in the panes on the screen, and in screenshots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/controls/splitter_bar.h"
#include "common/tests/support/test_window.h"
#include "common/win/handles.h"
#include "engine_context_double.h"
#include "host/designer/designer_ids.h"
#include "host/designer/designer_window.h"
#include "host/engine/frameset_layout.h"
#include "interfaces/layout_messages.h"

namespace {

using enginetest::BuildDouble;

constexpr int kWidth = 400, kHeight = 300;
constexpr int kDesignerId = 77;

// A layout in one line: a frame as "module.item@percent", a split as
// "cols[first second]" or "rows[...]"; "*" marks the outermost record.
std::string Describe(const RecordNode* record) {
  if (!record) return "null";
  std::string text = record->flags & RECORD_FIXED ? "*" : "";
  if (record->type == REC_FRAME) {
    const FrameData* frame = RecordData<FrameData>(record);
    return text + std::to_string(frame->module) + "." + std::to_string(frame->item) + "@" +
           std::to_string(frame->percent);
  }
  if (record->type != REC_FRAMESET) return text + "?" + std::to_string(record->type);
  text += record->image == FRAMESET_ABOVE_BELOW ? "rows[" : "cols[";
  for (const RecordNode* child = record->child; child; child = child->next)
    text += Describe(child) + (child->next ? " " : "");
  return text + "]";
}

class Designer : public ::testing::Test {
 protected:
  // The mock browser window takes 3 pixels at each side, 60 above and 13
  // below; the host leaves the panes 400 x 300.
  static void SetUpTestSuite() { host_ = new tsltest::TestWindow(kWidth + 6, kHeight + 73); }
  static void TearDownTestSuite() {
    delete host_;
    host_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(build_.ok());
    stuck_ = false;
    host_->Reset();
    designer_ = reinterpret_cast<HWND>(
        build_.Engine(EXTM_CREATELAYOUTWINDOW, 0, kDesignerId, reinterpret_cast<LPARAM>(host_->hwnd())));
    ASSERT_NE(designer_, nullptr);
    Pump();
  }
  void TearDown() override {
    if (designer_) DestroyWindow(designer_);
  }

  // Handles what was posted and sent to the test's windows. Messages that
  // bring others as they are handled would keep the queue from ever
  // running dry: the test then fails once, naming the last of them,
  // instead of holding the run to its timeout.
  static void Pump() {
    if (stuck_) return;
    MSG msg;
    const DWORD start = GetTickCount();
    for (int round = 0; round < 3; ++round) {
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (GetTickCount() - start >= kPumpLimitMs) {
          char name[64] = "";
          GetClassNameA(msg.hwnd, name, sizeof(name));
          stuck_ = true;
          FAIL() << "the queue did not run dry in " << kPumpLimitMs << " ms; the last message was 0x" << std::hex
                 << msg.message << " to a window of class \"" << name << "\"";
        }
      }
    }
  }
  static constexpr DWORD kPumpLimitMs = 10000;
  static inline bool stuck_ = false;
  // The layout the designer hands out, described; the copy is the test's
  // to free.
  std::string Layout() {
    auto* root = reinterpret_cast<RecordNode*>(build_.Engine(EXTM_GETLAYOUT, 0, 0));
    std::string text = Describe(root);
    if (root) build_.host().table.DeleteAllFromLinkedList(&root);
    return text;
  }
  // Frame panes in window order.
  std::vector<HWND> Frames() {
    std::vector<HWND> frames;
    EnumChildWindows(designer_, CollectFrame, reinterpret_cast<LPARAM>(&frames));
    return frames;
  }
  static BOOL CALLBACK CollectFrame(HWND window, LPARAM list) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    auto* record = reinterpret_cast<RecordNode*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (std::string(name) == "TESSALINE_CHILD" && record && record->type == REC_FRAME)
      reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
  }
  void Click(HWND pane) {
    SendMessageA(pane, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(pane, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    Pump();
  }
  // Clicks the frame pane at `index`, then gives the host's command.
  void On(size_t index, int command) {
    std::vector<HWND> frames = Frames();
    ASSERT_LT(index, frames.size());
    Click(frames[index]);
    SendMessageA(designer_, WM_COMMAND, command, 0);
    Pump();
  }
  // Drags the splitter of the split pane holding frame pane `index` to
  // `to` in that split pane's client coordinates.
  void Drag(size_t index, int to) {
    std::vector<HWND> frames = Frames();
    ASSERT_LT(index, frames.size());
    HWND split = GetParent(frames[index]);
    HWND bar = GetDlgItem(split, modbase::kSplitterId);
    ASSERT_NE(bar, nullptr);
    POINT at{to, to};
    MapWindowPoints(split, bar, &at, 1);
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    Pump();
  }
  static RECT PlaceIn(HWND window, HWND ancestor) {
    RECT place;
    GetWindowRect(window, &place);
    MapWindowPoints(nullptr, ancestor, reinterpret_cast<POINT*>(&place), 2);
    return place;
  }

  BuildDouble build_;
  HWND designer_ = nullptr;
  static tsltest::TestWindow* host_;
};
tsltest::TestWindow* Designer::host_ = nullptr;

TEST_F(Designer, StartsWithTheContentPaneAlone) {
  EXPECT_EQ(Layout(), "*1.2@100");
  ASSERT_EQ(Frames().size(), 1u);
  EXPECT_EQ(PlaceIn(Frames()[0], designer_).right, kWidth);
  EXPECT_EQ(tsltest::ClientPixel(designer_, 200, 150), GetSysColor(COLOR_WINDOW));
}

TEST_F(Designer, PanesSitInAMockBrowserWindow) {
  RECT window, client;
  GetWindowRect(designer_, &window);
  GetClientRect(designer_, &client);
  EXPECT_EQ(client.right, kWidth);
  EXPECT_EQ(client.bottom, kHeight);
  POINT origin{0, 0};
  ClientToScreen(designer_, &origin);
  EXPECT_EQ(origin.x - window.left, 3);
  EXPECT_EQ(origin.y - window.top, 60);
  tsltest::SaveScreenshotAfterPaint(host_->hwnd(), "designer_window.bmp");
  COLORREF titleGap, addressField, lowerRight;
  {
    const tsl::WindowDc screen(nullptr);
    titleGap = GetPixel(screen.get(), window.left + 200, window.top + 5);
    addressField = GetPixel(screen.get(), window.left + 200, window.top + 52);
    lowerRight = GetPixel(screen.get(), window.right - 1, window.bottom - 1);
  }
  EXPECT_EQ(titleGap, RGB(0, 0, 128));
  EXPECT_EQ(addressField, RGB(255, 255, 255));
  EXPECT_EQ(lowerRight, RGB(0, 0, 0));
  EXPECT_EQ(SendMessageA(designer_, WM_NCHITTEST, 0, MAKELPARAM(origin.x + 5, origin.y + 5)), HTCLIENT);
}

// Each row: the commands on frame panes, in order, and the layout after.
struct CommandCase {
  const char* name;
  std::vector<std::pair<size_t, int>> steps;
  const char* layout;
};

TEST_F(Designer, CommandsChangeTheLayoutRecords) {
  const CommandCase cases[] = {
      {"split side by side", {{0, IDM_FRAME_SPLIT_COLS}}, "*cols[1.2@50 1.3@50]"},
      {"split one above the other", {{0, IDM_FRAME_SPLIT_ROWS}}, "*rows[1.2@50 1.3@50]"},
      {"split the second half again", {{0, IDM_FRAME_SPLIT_COLS}, {1, IDM_FRAME_SPLIT_ROWS}}, "*cols[1.2@50 rows[1.3@50 1.3@50]]"},
      {"delete the new half", {{0, IDM_FRAME_SPLIT_COLS}, {1, IDM_FRAME_DELETE}}, "*1.2@100"},
      {"delete the first half", {{0, IDM_FRAME_SPLIT_COLS}, {0, IDM_FRAME_DELETE}}, "*1.3@100"},
      {"delete inside a nested split", {{0, IDM_FRAME_SPLIT_COLS}, {1, IDM_FRAME_SPLIT_ROWS}, {2, IDM_FRAME_DELETE}}, "*cols[1.2@50 1.3@50]"},
      {"delete beside a nested split", {{0, IDM_FRAME_SPLIT_COLS}, {1, IDM_FRAME_SPLIT_ROWS}, {0, IDM_FRAME_DELETE}}, "*rows[1.3@50 1.3@50]"},
      {"the outermost pane cannot be deleted", {{0, IDM_FRAME_DELETE}}, "*1.2@100"},
  };
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessageA(designer_, LAYOUTWM_RESET, 0, 0);
    Pump();
    for (auto [index, command] : c.steps) On(index, command);
    EXPECT_EQ(Layout(), c.layout);
  }
}

TEST_F(Designer, DraggingTheSplitterSetsTheShares) {
  On(0, IDM_FRAME_SPLIT_COLS);
  // The bar's left edge at 98 of 400 puts its centre at a quarter.
  Drag(0, 98);
  EXPECT_EQ(Layout(), "*cols[1.2@25 1.3@75]");
  std::vector<HWND> frames = Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(PlaceIn(frames[0], designer_).right, 98);
  EXPECT_EQ(PlaceIn(frames[1], designer_).left, 102);
  EXPECT_EQ(PlaceIn(frames[1], designer_).right, kWidth);
  tsltest::SaveScreenshotAfterPaint(host_->hwnd(), "designer_quarter.bmp");
}

TEST_F(Designer, ANestedSplitKeepsTheShareTheUserDrew) {
  On(0, IDM_FRAME_SPLIT_COLS);
  Drag(0, 118);  // 30 percent
  On(0, IDM_FRAME_SPLIT_ROWS);
  Drag(0, 60);  // a fifth of the left column's 300 pixels
  EXPECT_EQ(Layout(), "*cols[rows[1.2@20 1.3@80] 1.3@70]");
  tsltest::SaveScreenshotAfterPaint(host_->hwnd(), "designer_nested.bmp");
  On(1, IDM_FRAME_DELETE);
  // The pane left over stands where the split stood, with its share.
  EXPECT_EQ(Layout(), "*cols[1.2@30 1.3@70]");
  std::vector<HWND> frames = Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(PlaceIn(frames[0], designer_).right, 118);
  EXPECT_EQ(PlaceIn(frames[0], designer_).bottom, kHeight);
}

TEST_F(Designer, SwapExchangesTheHalves) {
  On(0, IDM_FRAME_SPLIT_COLS);
  Drag(0, 118);
  On(0, IDM_FRAME_SWAP);
  Pump();
  EXPECT_EQ(Layout(), "*cols[1.3@70 1.2@30]");
  std::vector<HWND> frames = Frames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(PlaceIn(frames[0], designer_).right, 278);
}

struct KeyCase {
  const char* name;
  int split;  // 0: the outermost pane alone
  std::vector<WPARAM> keys;
  const char* layout;
  size_t focused;  // frame pane index
};

TEST_F(Designer, KeysMoveTheSplitterAndTheFocus) {
  const KeyCase cases[] = {
      {"left moves a vertical bar by 4", IDM_FRAME_SPLIT_COLS, {VK_LEFT}, "*cols[1.2@49 1.3@51]", 1},
      {"and right moves it back", IDM_FRAME_SPLIT_COLS, {VK_LEFT, VK_RIGHT}, "*cols[1.2@50 1.3@50]", 1},
      {"a horizontal bar moves by 2", IDM_FRAME_SPLIT_ROWS, {VK_LEFT}, "*rows[1.2@49 1.3@51]", 1},
      {"up focuses the pane before", IDM_FRAME_SPLIT_COLS, {VK_UP}, "*cols[1.2@50 1.3@50]", 0},
      {"nothing before the first pane", IDM_FRAME_SPLIT_COLS, {VK_UP, VK_UP}, "*cols[1.2@50 1.3@50]", 0},
      {"nothing after the last pane", IDM_FRAME_SPLIT_COLS, {VK_DOWN}, "*cols[1.2@50 1.3@50]", 1},
      {"the outermost pane has no bar", 0, {VK_LEFT, VK_RIGHT}, "*1.2@100", 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    SendMessageA(designer_, LAYOUTWM_RESET, 0, 0);
    Pump();
    if (c.split)
      On(0, c.split);
    else
      Click(Frames()[0]);
    for (WPARAM key : c.keys) {
      SendMessageA(GetFocus(), WM_KEYDOWN, key, 0);
      Pump();
    }
    EXPECT_EQ(Layout(), c.layout);
    std::vector<HWND> frames = Frames();
    ASSERT_LT(c.focused, frames.size());
    EXPECT_EQ(GetFocus(), frames[c.focused]);
  }
}

TEST_F(Designer, OffersItsCommandsForTheHostsToolbar) {
  const auto* entry = reinterpret_cast<const modbase::FrameToolbarEntry*>(build_.Engine(EXTM_GETTOOLBAR, 0, 0));
  ASSERT_NE(entry, nullptr);
  std::vector<std::string> buttons;
  for (; entry->image != -1 && buttons.size() < 10; ++entry) {
    EXPECT_EQ(entry->state, 4);
    const char* tip = reinterpret_cast<const char*>(entry->text);
    buttons.push_back(entry->style == 1 ? std::string("|")
                                        : std::to_string(entry->image) + " " + std::to_string(entry->command) +
                                              " " + (tip ? tip : "(none)"));
  }
  EXPECT_EQ(buttons, (std::vector<std::string>{"25 315 Split vertically", "26 312 Split horizontally",
                                               "24 311 Delete", "27 314 Swap with %s", "|",
                                               "12 316 Properties ..."}));
}

// Hovering shows the pane's name beside the mouse until the mouse leaves.
TEST_F(Designer, HoveringAPaneShowsItsName) {
  On(0, IDM_FRAME_SPLIT_COLS);
  std::vector<HWND> frames = Frames();
  ASSERT_EQ(frames.size(), 2u);
  POINT over{50, 50};
  ClientToScreen(frames[0], &over);
  SetCursorPos(over.x, over.y);
  SendMessageA(frames[0], WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
  Pump();
  HWND tip = nullptr;
  for (HWND w = FindWindowExA(nullptr, nullptr, "tooltips_class32", nullptr); w;
       w = FindWindowExA(nullptr, w, "tooltips_class32", nullptr))
    if (GetWindow(w, GW_OWNER) && IsWindowVisible(w)) tip = w;
  ASSERT_NE(tip, nullptr);
  RECT place;
  GetWindowRect(tip, &place);
  // The tip's window starts a pixel before the point it is tracked at.
  EXPECT_NEAR(place.left, over.x + 15, 2);
  EXPECT_NEAR(place.top, over.y + 15, 2);
  char text[64] = {};
  GetWindowTextA(tip, text, sizeof(text));
  auto* record = reinterpret_cast<RecordNode*>(GetWindowLongPtrA(frames[0], GWLP_USERDATA));
  EXPECT_STREQ(text, RecordData<FrameData>(record)->name);
  tsltest::SaveScreenshotAfterPaint(host_->hwnd(), "designer_tip.bmp");

  POINT away{50, 50};
  ClientToScreen(frames[1], &away);
  SetCursorPos(away.x, away.y);
  SendMessageA(frames[0], WM_TIMER, IDT_PANE_HOVER, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(tip));
}

// The host's second menu carries the focused pane's commands.
TEST_F(Designer, TheHostsMenuGetsThePanesCommands) {
  auto itemsAfter = [&](int position) {
    const tsl::MenuHandle owned(CreatePopupMenu());
    HMENU menu = owned.get();
    SendMessageA(designer_, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
    std::vector<std::string> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[128] = {};
      GetMenuStringA(menu, i, text, sizeof(text), MF_BYPOSITION);
      items.push_back(std::to_string(GetMenuItemID(menu, i)) + " " + text);
    }
    return items;
  };
  Click(Frames()[0]);
  EXPECT_EQ(itemsAfter(1), (std::vector<std::string>{"315 Split vertically", "312 Split horizontally",
                                                     "0 ", "316 Properties ...", "0 "}));
  EXPECT_TRUE(itemsAfter(0).empty());
  On(0, IDM_FRAME_SPLIT_COLS);
  EXPECT_EQ(itemsAfter(1), (std::vector<std::string>{"315 Split vertically", "312 Split horizontally", "0 ",
                                                     "314 Swap with main", "0 ", "311 Delete",
                                                     "316 Properties ...", "0 "}));
}

// Delete and swap make sense only for a half of a split: the host's
// buttons follow the focused pane.
TEST_F(Designer, TheHostsButtonsFollowTheFocusedPane) {
  using tsltest::RecordedMessage;
  host_->Record({LAYOUTWM_ENABLEBUTTON});
  SendMessageA(designer_, LAYOUTWM_RESET, 0, 0);
  Pump();
  EXPECT_EQ(host_->TakeMessages(),
            (std::vector<RecordedMessage>{{LAYOUTWM_ENABLEBUTTON, IDM_FRAME_DELETE, 0}, {LAYOUTWM_ENABLEBUTTON, IDM_FRAME_SWAP, 0}}));
  On(0, IDM_FRAME_SPLIT_COLS);
  std::vector<RecordedMessage> split = host_->TakeMessages();
  ASSERT_GE(split.size(), 2u);
  EXPECT_EQ(std::vector<RecordedMessage>(split.end() - 2, split.end()),
            (std::vector<RecordedMessage>{{LAYOUTWM_ENABLEBUTTON, IDM_FRAME_DELETE, 1}, {LAYOUTWM_ENABLEBUTTON, IDM_FRAME_SWAP, 1}}));
  On(1, IDM_FRAME_DELETE);
  std::vector<RecordedMessage> deleted = host_->TakeMessages();
  ASSERT_GE(deleted.size(), 2u);
  EXPECT_EQ(std::vector<RecordedMessage>(deleted.end() - 2, deleted.end()),
            (std::vector<RecordedMessage>{{LAYOUTWM_ENABLEBUTTON, IDM_FRAME_DELETE, 0}, {LAYOUTWM_ENABLEBUTTON, IDM_FRAME_SWAP, 0}}));
}

// The host and the designer each free what they own: a layout handed over
// stays the host's, a layout handed out becomes the host's, and the panes'
// records go with the panes. Every record is freed exactly once.
TEST_F(Designer, LayoutsCrossingToTheHostAreCopies) {
  CallbackTable& table = build_.host().table;
  DestroyWindow(designer_);
  designer_ = nullptr;
  const uint32_t before = build_.host().LiveItems();

  designer_ = reinterpret_cast<HWND>(
      build_.Engine(EXTM_CREATELAYOUTWINDOW, 0, kDesignerId, reinterpret_cast<LPARAM>(host_->hwnd())));
  LayoutRequest request{1, 3, 1, 35, nullptr, nullptr};
  auto* mine = reinterpret_cast<RecordNode*>(build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
  build_.Engine(EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(mine), 0);
  Pump();
  table.DeleteAllFromLinkedList(&mine);  // the host closes its project
  EXPECT_EQ(Layout(), "*cols[1.2@35 1.3@65]");

  auto* handedOut = reinterpret_cast<RecordNode*>(build_.Engine(EXTM_GETLAYOUT, 0, 0));
  build_.Engine(EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(handedOut), 0);
  Pump();
  table.DeleteAllFromLinkedList(&handedOut);
  EXPECT_EQ(Layout(), "*cols[1.2@35 1.3@65]");
  ASSERT_EQ(Frames().size(), 2u);
  EXPECT_EQ(PlaceIn(Frames()[0], designer_).right, 138);

  SendMessageA(designer_, LAYOUTWM_CLEAR, 0, 0);
  SendMessageA(designer_, LAYOUTWM_RESET, 0, 0);
  EXPECT_EQ(Layout(), "*1.2@100");
  DestroyWindow(designer_);
  designer_ = nullptr;
  EXPECT_EQ(build_.host().LiveItems(), before);
}

// A layout from a damaged project: a split with one half, one with three,
// and a record that belongs to no layout.
TEST_F(Designer, ADamagedLayoutIsShownWithTwoHalvesPerSplit) {
  CallbackTable& table = build_.host().table;
  auto make = [&](int type, size_t size) {
    auto* record = static_cast<RecordNode*>(table.AllocateMemory(sizeof(RecordNode) + size));
    record->type = static_cast<int16_t>(type);
    return record;
  };
  RecordNode* root = make(REC_FRAMESET, sizeof(FramesetData));
  root->image = FRAMESET_SIDE_BY_SIDE;
  RecordNode* lonely = make(REC_FRAMESET, sizeof(FramesetData));
  lonely->image = FRAMESET_ABOVE_BELOW;
  RecordNode* crowded = make(REC_FRAMESET, sizeof(FramesetData));
  crowded->image = FRAMESET_SIDE_BY_SIDE;
  table.AppendToLinkedList(&root->child, root, lonely, nullptr);
  table.AppendToLinkedList(&root->child, root, crowded, nullptr);
  RecordNode* only = make(REC_FRAME, sizeof(FrameData));
  RecordData<FrameData>(only)->percent = 250;
  RecordData<FrameData>(only)->module = 1;
  RecordData<FrameData>(only)->item = 2;
  table.AppendToLinkedList(&lonely->child, lonely, only, nullptr);
  table.AppendToLinkedList(&crowded->child, crowded, make(REC_TOPIC, sizeof(TopicRecord)), nullptr);
  for (int i = 0; i < 3; ++i) {
    RecordNode* frame = make(REC_FRAME, sizeof(FrameData));
    RecordData<FrameData>(frame)->percent = 40;
    memset(RecordData<FrameData>(frame)->name, 'x', sizeof(FrameData::name));  // no end
    table.AppendToLinkedList(&crowded->child, crowded, frame, nullptr);
  }
  RecordData<FramesetData>(lonely)->percent = 60;

  build_.Engine(EXTM_SETLAYOUT, reinterpret_cast<WPARAM>(root), 0);
  Pump();
  table.DeleteAllFromLinkedList(&root);
  EXPECT_EQ(Layout(), "*cols[rows[1.2@100 1.3@0] cols[0.0@40 0.0@60]]");
  EXPECT_EQ(Frames().size(), 4u);
  tsltest::SaveScreenshotAfterPaint(host_->hwnd(), "designer_damaged.bmp");
}

}  // namespace
