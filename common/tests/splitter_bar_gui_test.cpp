/*
 * Drives real splitter bar windows with mouse and BARM_ messages and checks what their parent is
 * told, where the bars stand and what is painted. All tests share one parent window, which SetUp
 * resets and sets to record the three bar notifications. A drag only reports a position to the
 * parent, whereas BARM_SETPOS also moves the bar. TakeMessages empties the record, so each
 * comparison covers what arrived since the last one.
 */
#include "common/controls/splitter_bar.h"

#include <gtest/gtest.h>

#include "common/resource_ids.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"

using tsltest::RecordedMessage;
using tsltest::TestWindow;

namespace {

constexpr int kBarId = 77;
constexpr int kBarX = 120;

// The parent lives as long as the suite, the window classes and bars only for one test. parent_ is
// bound when a test's object is constructed, which is after SetUpTestSuite has made the window.
class SplitterBarTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { window_ = new TestWindow(400, 300); }
  static void TearDownTestSuite() { delete window_; }
  void SetUp() override {
    ASSERT_TRUE(RegisterBarClasses(GetModuleHandleA(nullptr), FALSE));
    parent_.Reset();
    parent_.Record({BARM_VERTMOVED, BARM_HORZMOVED, BARM_HOVER});
  }
  void TearDown() override {
    // The bars go first, because Windows does not unregister a class that still has windows.
    if (vbar_) DestroyWindow(vbar_);
    if (hbar_) DestroyWindow(hbar_);
    UnregisterBarClasses(GetModuleHandleA(nullptr));
  }
  HWND MakeVertical(LONG style = 0) {
    vbar_ = CreateWindowExA(0, DD_VERTBAR_CLASS, "", WS_CHILD | WS_VISIBLE | style, kBarX, 0, 4, 300,
                            parent_.hwnd(), reinterpret_cast<HMENU>(kBarId), GetModuleHandleA(nullptr),
                            nullptr);
    return vbar_;
  }
  HWND MakeHorizontal() {
    hbar_ = CreateWindowExA(0, DD_HORZBAR_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 80, 400, 4, parent_.hwnd(),
                            reinterpret_cast<HMENU>(kBarId + 1), GetModuleHandleA(nullptr), nullptr);
    return hbar_;
  }
  // Mouse input in parent coordinates, delivered to the bar as the system
  // would (bar client coordinates).
  static void Mouse(HWND bar, UINT msg, int parentX, int parentY, WPARAM keys) {
    // Left of or above the bar the result is negative: parent x 50 is -70 for a bar at 120.
    // MAKELPARAM keeps it as a signed 16-bit word.
    POINT p{parentX, parentY};
    MapWindowPoints(GetParent(bar), bar, &p, 1);
    SendMessageA(bar, msg, keys, MAKELPARAM(p.x, p.y));
  }
  static inline TestWindow* window_ = nullptr;
  TestWindow& parent_ = *window_;
  HWND vbar_ = nullptr;
  HWND hbar_ = nullptr;
};

// With step 10 and range 100 to 300, positions are rounded down to the grid and then held in the
// range: 157 gives 150, 109 gives 100, 50 gives 100 and 1000 gives 300. The drag to 300 reports
// 300 although the press was one pixel inside the bar, so the grab offset is not taken off.
TEST_F(SplitterBarTest, DragSnapsToTheStepGridWithinTheRange) {
  struct Case {
    int dragTo;
    int reported;
  } cases[] = {{157, 150}, {50, 100}, {1000, 300}, {300, 300}, {109, 100}};
  HWND bar = MakeVertical();
  SendMessageA(bar, BARM_SETRANGE, 10, MAKELPARAM(100, 300));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dragTo);
    parent_.TakeMessages();
    Mouse(bar, WM_LBUTTONDOWN, kBarX + 1, 10, MK_LBUTTON);
    // The capture keeps mouse input coming to the bar once the pointer has left its four pixels;
    // the release must give it back.
    EXPECT_EQ(GetCapture(), bar);
    Mouse(bar, WM_MOUSEMOVE, c.dragTo, 10, MK_LBUTTON);
    Mouse(bar, WM_LBUTTONUP, c.dragTo, 10, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    std::vector<RecordedMessage> expected;
    if (c.reported != kBarX) expected.push_back({BARM_VERTMOVED, kBarId, c.reported});
    EXPECT_EQ(parent_.TakeMessages(), expected);
  }
  // The bar itself stays where its parent put it.
  RECT r;
  // GetWindowRect answers in screen coordinates, so both corners are mapped into the parent before
  // comparing.
  GetWindowRect(bar, &r);
  MapWindowPoints(nullptr, parent_.hwnd(), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, kBarX);
}

TEST_F(SplitterBarTest, DragBandIsInvertedOnTheParentAndErasedOnRelease) {
  HWND bar = MakeVertical();
  SendMessageA(bar, BARM_SETRANGE, 10, MAKELPARAM(100, 300));
  // The parent is painted before the drag, so that the band inverts known white pixels.
  UpdateWindow(parent_.hwnd());
  ASSERT_EQ(tsltest::ClientPixel(parent_.hwnd(), 200, 50), RGB(255, 255, 255));
  Mouse(bar, WM_LBUTTONDOWN, kBarX + 1, 10, MK_LBUTTON);
  // The vertical bar lets the band show over its siblings while dragging.
  EXPECT_FALSE(GetWindowLongA(parent_.hwnd(), GWL_STYLE) & WS_CLIPCHILDREN);
  Mouse(bar, WM_MOUSEMOVE, 204, 10, MK_LBUTTON);
  // 204 snaps to 200 and the band is as wide as the bar, so pixels 200 to 203 turn black while 199
  // and 204 stay white.
  EXPECT_EQ(tsltest::ClientPixel(parent_.hwnd(), 200, 50), RGB(0, 0, 0));
  EXPECT_EQ(tsltest::ClientPixel(parent_.hwnd(), 203, 50), RGB(0, 0, 0));
  EXPECT_EQ(tsltest::ClientPixel(parent_.hwnd(), 204, 50), RGB(255, 255, 255));
  EXPECT_EQ(tsltest::ClientPixel(parent_.hwnd(), 199, 50), RGB(255, 255, 255));
  tsltest::SaveScreenshotAfterPaint(parent_.hwnd(), "splitter_bar_dragging.bmp");
  // Moving within the same grid cell leaves the band alone.
  Mouse(bar, WM_MOUSEMOVE, 207, 10, MK_LBUTTON);
  // Inverting the same band a second time would turn it white again, so black shows that nothing
  // was redrawn.
  EXPECT_EQ(tsltest::ClientPixel(parent_.hwnd(), 200, 50), RGB(0, 0, 0));
  Mouse(bar, WM_LBUTTONUP, 207, 10, 0);
  EXPECT_EQ(tsltest::ClientPixel(parent_.hwnd(), 200, 50), RGB(255, 255, 255));
  // The clipping style taken off at the press must be back after the release.
  EXPECT_TRUE(GetWindowLongA(parent_.hwnd(), GWL_STYLE) & WS_CLIPCHILDREN);
  EXPECT_EQ(parent_.TakeMessages(), (std::vector<RecordedMessage>{{BARM_VERTMOVED, kBarId, 200}}));
}

// The press lies two pixels inside the bar; reporting the bare mouse position would give 122
// instead of silence.
TEST_F(SplitterBarTest, PressAndReleaseWithoutMovingReportsNothing) {
  HWND bar = MakeVertical();
  Mouse(bar, WM_LBUTTONDOWN, kBarX + 2, 10, MK_LBUTTON);
  Mouse(bar, WM_LBUTTONUP, kBarX + 2, 10, 0);
  EXPECT_TRUE(parent_.TakeMessages().empty());
}

TEST_F(SplitterBarTest, SetPosClampsMovesAndReports) {
  HWND bar = MakeVertical();
  // The maximum starts as the parent's client width less 4.
  SendMessageA(bar, BARM_SETPOS, 5000, 0);
  EXPECT_EQ(parent_.TakeMessages(), (std::vector<RecordedMessage>{{BARM_VERTMOVED, kBarId, 396}}));
  // The step of 0 lets 222 through unsnapped, and the maximum of 0xFFFF still ends at the parent's
  // limit of 396.
  SendMessageA(bar, BARM_SETRANGE, 0, MAKELPARAM(50, 0xFFFF));
  SendMessageA(bar, BARM_SETPOS, 10, 0);
  SendMessageA(bar, BARM_SETPOS, 5000, 0);
  SendMessageA(bar, BARM_SETPOS, 222, 0);
  EXPECT_EQ(parent_.TakeMessages(), (std::vector<RecordedMessage>{{BARM_VERTMOVED, kBarId, 50},
                                                                  {BARM_VERTMOVED, kBarId, 396},
                                                                  {BARM_VERTMOVED, kBarId, 222}}));
  RECT r;
  GetWindowRect(bar, &r);
  MapWindowPoints(nullptr, parent_.hwnd(), reinterpret_cast<POINT*>(&r), 2);
  // The last BARM_SETPOS decides where the bar stands; its top and height are left alone.
  EXPECT_EQ(r.left, 222);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, 300);
}

TEST_F(SplitterBarTest, HorizontalBarDragsVertically) {
  HWND bar = MakeHorizontal();
  EXPECT_FALSE(GetWindowLongA(bar, GWL_STYLE) & BARS_VERTICAL);
  // For this bar the range and step run along y: 133 snaps down to 130 with step 5, and the
  // sideways travel from 50 to 300 has no effect.
  SendMessageA(bar, BARM_SETRANGE, 5, MAKELPARAM(20, 200));
  Mouse(bar, WM_LBUTTONDOWN, 50, 81, MK_LBUTTON);
  Mouse(bar, WM_MOUSEMOVE, 300, 133, MK_LBUTTON);
  Mouse(bar, WM_LBUTTONUP, 300, 133, 0);
  SendMessageA(bar, BARM_SETPOS, 140, 0);
  EXPECT_EQ(parent_.TakeMessages(), (std::vector<RecordedMessage>{{BARM_HORZMOVED, kBarId + 1, 130},
                                                                  {BARM_HORZMOVED, kBarId + 1, 140}}));
  RECT r;
  GetWindowRect(bar, &r);
  MapWindowPoints(nullptr, parent_.hwnd(), reinterpret_cast<POINT*>(&r), 2);
  // The bar stands at the 140 of BARM_SETPOS, not at the 130 the drag merely reported.
  EXPECT_EQ(r.top, 140);
  EXPECT_EQ(r.left, 0);
}

TEST_F(SplitterBarTest, HoverShowsTheBarCursorAndIsReported) {
  HWND bar = MakeVertical();
  // MakeVertical passes no BARS_VERTICAL, so the bar has set the style itself.
  EXPECT_TRUE(GetWindowLongA(bar, GWL_STYLE) & BARS_VERTICAL);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  // Starting from a known cursor makes the bar's change, or the lack of one, visible.
  SetCursor(arrow);
  Mouse(bar, WM_MOUSEMOVE, kBarX + 1, 10, 0);
  EXPECT_NE(GetCursor(), arrow);
  EXPECT_NE(GetCursor(), nullptr);
  // A move with the button held (not dragging) is no hover.
  Mouse(bar, WM_MOUSEMOVE, kBarX + 1, 11, MK_LBUTTON);
  EXPECT_EQ(parent_.TakeMessages(), (std::vector<RecordedMessage>{{BARM_HOVER, kBarId, 1}}));
}

TEST_F(SplitterBarTest, LockedBarNeitherDragsNorChangesTheCursorButReportsHover) {
  HWND bar = MakeVertical(BARS_LOCKED);
  HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  SetCursor(arrow);
  Mouse(bar, WM_MOUSEMOVE, kBarX + 1, 10, 0);
  EXPECT_EQ(GetCursor(), arrow);
  Mouse(bar, WM_LBUTTONDOWN, kBarX + 1, 10, MK_LBUTTON);
  // Without the capture no drag has begun, so the move and release that follow report nothing.
  EXPECT_NE(GetCapture(), bar);
  Mouse(bar, WM_MOUSEMOVE, 250, 10, MK_LBUTTON);
  Mouse(bar, WM_LBUTTONUP, 250, 10, 0);
  // The single hover comes from the first move, the only one without a button held.
  EXPECT_EQ(parent_.TakeMessages(), (std::vector<RecordedMessage>{{BARM_HOVER, kBarId, 1}}));
}

TEST_F(SplitterBarTest, BarsPaintTwoEdgeLinesAroundWhite) {
  HWND v = MakeVertical();
  HWND h = MakeHorizontal();
  // Everything is painted before the call returns, so the pixels read below are current.
  RedrawWindow(parent_.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  tsltest::PumpPendingMessages();
  // Each bar is probed away from the crossing: the horizontal one covers y 80 to 83, the vertical
  // one x 120 to 123.
  EXPECT_EQ(tsltest::ClientPixel(v, 0, 200), RGB(0, 0, 0));
  EXPECT_EQ(tsltest::ClientPixel(v, 1, 200), RGB(255, 255, 255));
  EXPECT_EQ(tsltest::ClientPixel(v, 3, 200), RGB(0, 0, 0));
  EXPECT_EQ(tsltest::ClientPixel(h, 10, 0), RGB(0, 0, 0));
  EXPECT_EQ(tsltest::ClientPixel(h, 10, 2), RGB(255, 255, 255));
  EXPECT_EQ(tsltest::ClientPixel(h, 10, 3), RGB(0, 0, 0));
  tsltest::SaveScreenshotAfterPaint(parent_.hwnd(), "splitter_bars.bmp");
}

}  // namespace
