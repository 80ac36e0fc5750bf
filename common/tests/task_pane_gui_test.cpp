/*
 * Drives a real task pane inside a parent window and checks what it paints, what it reports and
 * what it asks its parent. The parent window is shared by the whole suite, while each test gets a
 * new pane, image list and menu. SetUp installs the parent's handler before it hands over the
 * menu, so the group and tooltip requests are already recorded when a test body starts. The tests
 * then send mouse messages straight to the pane and compare the recorded WM_COMMANDs, or read
 * pixels back from its client area.
 */
#include "common/controls/task_pane.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/controls/control_font.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "common/win/handles.h"

using tsltest::ClientPixel;
using tsltest::RecordedMessage;
using tsltest::TestWindow;

namespace {

constexpr COLORREF kIconColours[] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(200, 200, 0), RGB(0, 160, 0)};

// Makes one plain 16 by 16 image per colour, in array order, so a pixel's colour tells which image
// index was drawn. The caller owns the list.
HIMAGELIST MakeImages() {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24, 4, 0);
  const tsl::WindowDc screen(nullptr);
  for (COLORREF colour : kIconColours) {
    const tsl::BitmapHandle bmp(CreateCompatibleBitmap(screen.get(), 16, 16));
    {
      // The inner block ends before ImageList_Add because a bitmap still selected into a device
      // context cannot be added. The list copies the picture, so the bitmap may be freed with each
      // round.
      const tsl::MemoryDc mem(CreateCompatibleDC(screen.get()));
      const tsl::SelectedObject selected(mem.get(), bmp.get());
      const tsl::BrushHandle brush(CreateSolidBrush(colour));
      RECT r{0, 0, 16, 16};
      FillRect(mem.get(), &r, brush.get());
    }
    ImageList_Add(list, bmp.get(), nullptr);
  }
  return list;
}

// The commands of the menus the pane shows.
enum : UINT {
  kOpenProject = 101,
  kSaveProject = 102,
  kCompile = 201,
  kContents = 301,
  kIndex = 302,
  kOptions = 401,
};

// Project: "3|Open project", "Save project"
// Build (grayed): "Compile"
// Help: "Contents", "Index" (disabled)
HMENU MakeMenu() {
  HMENU menu = CreateMenu();
  HMENU project = CreatePopupMenu();
  AppendMenuA(project, MF_STRING, kOpenProject, "3|Open project");
  AppendMenuA(project, MF_STRING, kSaveProject, "Save project");
  HMENU build = CreatePopupMenu();
  AppendMenuA(build, MF_STRING, kCompile, "Compile");
  HMENU help = CreatePopupMenu();
  AppendMenuA(help, MF_STRING, kContents, "Contents");
  AppendMenuA(help, MF_STRING | MF_DISABLED, kIndex, "Index");
  // Once attached, a popup belongs to the menu bar and is destroyed with it, so only the bar's
  // handle needs an owner.
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(project), "Project");
  AppendMenuA(menu, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(build), "Build");
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "Help");
  return menu;
}

// Text widths vary with the fonts installed, so expected right edges are measured here instead of
// being written as fixed numbers.
int ItemWidth(const char* text) {
  const tsl::FontHandle font(CreateControlFont("MS Sans Serif", 10, FW_NORMAL));
  return MeasureTextWidth(font.get(), text);
}

class TaskPaneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(RegisterTaskPaneClass(GetModuleHandleA(nullptr)));
    window_ = new TestWindow(300, 240);
  }
  static void TearDownTestSuite() {
    delete window_;
    UnregisterTaskPaneClass(GetModuleHandleA(nullptr));
  }
  void SetUp() override {
    parent_.Reset();
    parent_.Record({WM_COMMAND});
    // Groups are recorded with their position; tooltip queries with the
    // command id, and the parent gives "Save project" a tooltip.
    parent_.handler = [this](HWND, UINT msg, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
      if (msg != WM_INITMENUPOPUP) return std::nullopt;
      // The high word of lParam tells the two requests apart. For a tooltip query wParam is a text
      // buffer and the low word a command id; otherwise wParam is the group's menu and the low
      // word its position.
      if (HIWORD(lParam) == TASKPANE_TOOLTIPQUERY) {
        auto* text = reinterpret_cast<char*>(wParam);
        // The text is recorded before the answer overwrites it, so queries_ keeps the menu's own
        // wording.
        queries_.push_back({LOWORD(lParam), text});
        if (LOWORD(lParam) == kSaveProject) lstrcpyA(text, "Saves the project under its name");
      } else {
        groups_.push_back({LOWORD(lParam), reinterpret_cast<HMENU>(wParam)});
      }
      return 0;
    };
    pane_ = CreateWindowExA(0, DD_TASKPANE_CLASS, "", WS_CHILD | WS_VISIBLE, 10, 10, 260, 200, parent_.hwnd(),
                            reinterpret_cast<HMENU>(5), GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(pane_, nullptr);
    images_ = MakeImages();
    menu_ = MakeMenu();
    SendMessageA(pane_, TASKPANEM_SETMENU, reinterpret_cast<WPARAM>(images_), reinterpret_cast<LPARAM>(menu_));
    UpdateWindow(pane_);
  }
  void TearDown() override {
    // The pane goes before the image list it draws from. The list stays the test's to destroy even
    // after it was passed to the pane.
    DestroyWindow(pane_);
    ImageList_Destroy(images_);
  }
  // The command that a left click at (x, y) reports, 0 for none.
  UINT ClickAt(int x, int y) {
    // Older messages are dropped first, so what is taken below comes from this click alone. A
    // click on nothing leaves no message and gives 0; more than one message fails the test.
    parent_.TakeMessages();
    SendMessageA(pane_, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
    SendMessageA(pane_, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    auto messages = parent_.TakeMessages();
    if (messages.empty()) return 0;
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(HIWORD(messages[0].wParam), TASKPANE_LEFTCLICK);
    EXPECT_EQ(messages[0].lParam, reinterpret_cast<LPARAM>(pane_));
    return LOWORD(messages[0].wParam);
  }
  // Returns the largest number of pixels of exactly this colour in one row from top up to, but not
  // including, bottom. An underline fills a row for nearly the text's width while letters cover
  // only parts of it, so callers take three quarters of the width as the dividing line.
  int WidestRow(int top, int bottom, COLORREF colour) {
    int widest = 0;
    const tsl::WindowDc dc(pane_);
    for (int y = top; y < bottom; ++y) {
      int n = 0;
      for (int x = 0; x < 260; ++x) n += GetPixel(dc.get(), x, y) == colour;
      widest = std::max(widest, n);
    }
    return widest;
  }

  static inline TestWindow* window_ = nullptr;
  // The reference is bound when a fixture is constructed, which googletest does after
  // SetUpTestSuite, so window_ is already set.
  TestWindow& parent_ = *window_;
  HWND pane_ = nullptr;
  HIMAGELIST images_ = nullptr;
  HMENU menu_ = nullptr;
  std::vector<std::pair<int, HMENU>> groups_;
  std::vector<std::pair<int, std::string>> queries_;
};

// Layout: Project heading 0-24, Open 24-42, Save 42-60, Help heading 60-84,
// Contents 84-102. Build (grayed) and Index (disabled) are hidden.
TEST_F(TaskPaneTest, ParentUpdatesGroupsThenAnswersTooltipQueriesPerShownCommand) {
  // The grayed Build group is announced to the parent too, although it is not shown. Its command
  // Compile and the disabled Index get no tooltip query.
  std::vector<std::pair<int, HMENU>> groups{{0, GetSubMenu(menu_, 0)}, {1, GetSubMenu(menu_, 1)}, {2, GetSubMenu(menu_, 2)}};
  EXPECT_EQ(groups_, groups);
  std::vector<std::pair<int, std::string>> queries{{kOpenProject, "3|Open project"}, {kSaveProject, "Save project"}, {kContents, "Contents"}};
  EXPECT_EQ(queries_, queries);
  HWND tip = nullptr;
  // A tooltip is a top-level window, not a child of the pane, so it is looked for among all
  // top-level windows by its class and its owner.
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT)) {
    char cls[64] = "";
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpiA(cls, TOOLTIPS_CLASSA) == 0 && GetWindow(w, GW_OWNER) == parent_.hwnd()) tip = w;
  }
  ASSERT_NE(tip, nullptr);
  // Three commands were queried but only "Save project" had its text changed, so only that one
  // became a tool.
  ASSERT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  char text[80] = "";
  TTTOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.lpszText = text;
  ASSERT_TRUE(SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&ti)));
  EXPECT_EQ(ti.uId, kSaveProject);
  EXPECT_EQ(ti.hwnd, pane_);
  EXPECT_EQ(std::string(text), "Saves the project under its name");
  EXPECT_EQ(ti.rect.left, 32);
  EXPECT_EQ(ti.rect.top, 42);
  EXPECT_EQ(ti.rect.right, 32 + ItemWidth("Save project"));
  EXPECT_EQ(ti.rect.bottom, 60);
}

TEST_F(TaskPaneTest, HitTestFollowsTheLayoutAndSkipsHiddenItems) {
  // The "3|" prefix picks the image and is not drawn, so only the words after it are measured.
  // Right edges are exclusive: the icon command covers x 14 up to 14 + open + 17.
  int open = ItemWidth("Open project");
  int save = ItemWidth("Save project");
  struct Case {
    int x, y;
    UINT command;
  } cases[] = {
      {5, 10, 0},                          // heading
      {15, 30, kOpenProject},              // icon of "3|Open project"
      {14 + open + 17, 30, kOpenProject},  // icon commands reach text width + 18 from x 14
      {14 + open + 18, 30, 0},
      {13, 30, 0},
      {33, 45, kSaveProject},  // plain command from x 32
      {31, 45, 0},
      {32 + save - 1, 59, kSaveProject},
      {32 + save, 45, 0},
      {40, 70, 0},          // Help heading: Build is hidden
      {40, 90, kContents},  // Contents
      {40, 105, 0},         // Index is disabled
      {40, 190, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(ClickAt(c.x, c.y), c.command);
  }
}

TEST_F(TaskPaneTest, ClicksReportLeftReleaseAndRightPress) {
  // Eight messages give two reports. Over the command only the left release and the right press
  // count; over the heading nothing does. The high words 0x0201 and 0x0204 are the numbers of
  // WM_LBUTTONDOWN and WM_RBUTTONDOWN, although the left one is sent on release.
  SendMessageA(pane_, WM_MOUSEMOVE, 0, MAKELPARAM(40, 45));
  SendMessageA(pane_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 45));
  SendMessageA(pane_, WM_LBUTTONUP, 0, MAKELPARAM(40, 45));
  SendMessageA(pane_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(40, 45));
  SendMessageA(pane_, WM_RBUTTONUP, 0, MAKELPARAM(40, 45));
  SendMessageA(pane_, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  SendMessageA(pane_, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  SendMessageA(pane_, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 5));
  LPARAM pane = reinterpret_cast<LPARAM>(pane_);
  EXPECT_EQ(parent_.TakeMessages(), (std::vector<RecordedMessage>{{WM_COMMAND, MAKEWPARAM(kSaveProject, 0x0201), pane},
                                                                  {WM_COMMAND, MAKEWPARAM(kSaveProject, 0x0204), pane}}));
}

TEST_F(TaskPaneTest, PaintsHeadingsIconsAndUnderlinesOnlyTheHotCommand) {
  // Icon 3 (green) at x 12, one pixel below its line's top.
  EXPECT_EQ(ClientPixel(pane_, 12, 25), kIconColours[3]);
  // The icon's far corner: 12 + 15 across and 25 + 15 down.
  EXPECT_EQ(ClientPixel(pane_, 27, 40), kIconColours[3]);
  EXPECT_NE(ClientPixel(pane_, 11, 25), kIconColours[3]);
  // Heading rule two pixels above the heading's bottom, from x 2 to width - 2.
  EXPECT_EQ(ClientPixel(pane_, 2, 22), RGB(0, 0, 0));
  EXPECT_EQ(ClientPixel(pane_, 257, 22), RGB(0, 0, 0));
  EXPECT_NE(ClientPixel(pane_, 259, 22), RGB(0, 0, 0));
  // The Help heading ends at 84, so its rule lies at 82.
  EXPECT_EQ(ClientPixel(pane_, 100, 82), RGB(0, 0, 0));
  int save = ItemWidth("Save project");
  int contents = ItemWidth("Contents");
  // With no command hot, the row must stay below the mark; otherwise the check after the mouse
  // move would prove nothing.
  EXPECT_LT(WidestRow(42, 60, RGB(0, 0, 255)), save * 3 / 4);

  SendMessageA(pane_, WM_MOUSEMOVE, 0, MAKELPARAM(40, 45));
  EXPECT_GE(WidestRow(42, 60, RGB(0, 0, 255)), save * 3 / 4);
  EXPECT_NE(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
  tsltest::SaveScreenshotAfterPaint(parent_.hwnd(), "task_pane_hot.bmp");
  // Moving on to another command underlines only the new one.
  SendMessageA(pane_, WM_MOUSEMOVE, 0, MAKELPARAM(40, 90));
  EXPECT_LT(WidestRow(42, 60, RGB(0, 0, 255)), save * 3 / 4);
  EXPECT_GE(WidestRow(84, 102, RGB(0, 0, 255)), contents * 3 / 4);
  // This point lies below the last line, which ends at 102, so no command is hot and the arrow
  // returns.
  SendMessageA(pane_, WM_MOUSEMOVE, 0, MAKELPARAM(200, 150));
  EXPECT_LT(WidestRow(84, 102, RGB(0, 0, 255)), contents * 3 / 4);
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

// The pane owns the menu it is given, so menu_ is a dead handle after the second
// TASKPANEM_SETMENU. The image list is passed again and survives the change.
TEST_F(TaskPaneTest, NewMenuReplacesAndDestroysTheOldOne) {
  HMENU menu = CreateMenu();
  HMENU tools = CreatePopupMenu();
  AppendMenuA(tools, MF_STRING, kOptions, "Options");
  AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(tools), "Tools");
  SendMessageA(pane_, TASKPANEM_SETMENU, reinterpret_cast<WPARAM>(images_), reinterpret_cast<LPARAM>(menu));
  EXPECT_FALSE(IsMenu(menu_));
  EXPECT_EQ(ClickAt(40, 30), kOptions);
  EXPECT_EQ(ClickAt(40, 45), 0u);
  EXPECT_EQ(SendMessageA(pane_, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

}  // namespace
