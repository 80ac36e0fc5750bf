// The size window under Xvfb: its 4:3 screen, rectangles set by the page
// and clamped onto the screen, the maximized state, and the author's moves
// reported to the page (clamped first when they leave the screen).
#include <windows.h>

#include <gtest/gtest.h>

#include <array>

#include "common/tests/support/test_support.h"
#include "common/tests/support/test_window.h"
#include "plugins/shared/layout_designer/layout_geometry.h"
#include "plugins/shared/layout_designer/size_window.h"

namespace {

using namespace tsldesigner;
using Rect = std::array<int, 4>;

constexpr int kSizeId = 3010;

// One parent window serves the whole suite, while each test gets a size window of its own, created
// as a child in a 300 x 200 place at 20,20.
class SizeWindow : public testing::Test {
 public:
  static void SetUpTestSuite() {
    ASSERT_TRUE(RegisterSizeWindowClasses(GetModuleHandleA(nullptr), FALSE));
    window_ = new tsltest::TestWindow(360, 260);
  }
  static void TearDownTestSuite() {
    // The parent goes before the classes do, because Windows refuses to unregister a class while a
    // window of it still exists.
    delete window_;
    UnregisterSizeWindowClasses(GetModuleHandleA(nullptr));
  }
  void SetUp() override {
    window_->Reset();
    // For a child window the menu argument is its control id, which the last test finds again in
    // the low word of WM_COMMAND's wParam.
    size_ = CreateWindowExA(0, DD_SIZEWINDOW_CLASS, "", WS_CHILD | WS_VISIBLE, 20, 20, 300, 200,
                            window_->hwnd(), reinterpret_cast<HMENU>(kSizeId),
                            GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(size_, nullptr);
    tsltest::PumpPendingMessages();
  }
  void TearDown() override {
    DestroyWindow(size_);
    tsltest::PumpPendingMessages();
  }
  SIZE Screen() {
    RECT client{};
    GetClientRect(size_, &client);
    return {client.right, client.bottom};
  }
  // Sends a copy of the rectangle and answers that copy after the message, so callers see the
  // clamped values the size window wrote back into it.
  Rect Set(Rect rect, bool maximize) {
    SendMessageA(size_, SIZEWM_SETRECT, maximize ? 1 : 0, reinterpret_cast<LPARAM>(rect.data()));
    tsltest::PumpPendingMessages();
    return rect;
  }
  Rect Get(int* maximized = nullptr) {
    Rect rect{};
    SendMessageA(size_, SIZEWM_GETRECT, reinterpret_cast<WPARAM>(maximized),
                 reinterpret_cast<LPARAM>(rect.data()));
    return rect;
  }
  HWND Child() { return GetWindow(size_, GW_CHILD); }

  static inline tsltest::TestWindow* window_ = nullptr;
  HWND size_ = nullptr;
};

TEST_F(SizeWindow, CentresAMonitorWhoseScreenIsFourToThree) {
  RECT place{};
  GetWindowRect(size_, &place);
  // GetWindowRect answers screen coordinates; the two corners are mapped to the parent's, in which
  // the window was created.
  MapWindowPoints(nullptr, window_->hwnd(), reinterpret_cast<POINT*>(&place), 2);
  const SIZE outer = SizeWindowOuter(300, 200);
  EXPECT_EQ(place.right - place.left, outer.cx);
  EXPECT_EQ(place.bottom - place.top, outer.cy);
  // With 300 x 200 offered, the height decides and the outer size is 232 x 200, so the left edge
  // is 20 + 68 / 2 = 54 and the screen 210 x 158.
  EXPECT_EQ(place.left, 20 + (300 - outer.cx) / 2);
  const SIZE screen = Screen();
  EXPECT_EQ(screen.cx, outer.cx - 22);
  EXPECT_EQ(screen.cy, outer.cy - 42);
  EXPECT_NEAR(screen.cx * 3, screen.cy * 4, 4);
  // The target window starts at 10,10, 80 x 120.
  EXPECT_EQ(Get(), (Rect{10, 10, 80, 120}));
  SetWindowTextA(size_, "Glossary");
  char title[32] = "";
  GetWindowTextA(size_, title, sizeof title);
  EXPECT_STREQ(title, "Glossary");
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "size_window.bmp").empty());
}

TEST_F(SizeWindow, RectanglesFromThePageAreClampedOntoTheScreen) {
  const SIZE screen = Screen();
  struct Case {
    const char* what;
    Rect in, out;
  } cases[] = {
      {"inside", {5, 6, 70, 50}, {5, 6, 70, 50}},
      {"10 wide", {10, 10, 10, 60}, {static_cast<int>(screen.cx) - 30, 10, 30, 60}},
      {"wider than the screen", {0, 0, 2000, 60}, {0, 0, static_cast<int>(screen.cx), 60}},
      {"above and left", {-40, -3, 50, 40}, {0, 0, 50, 40}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Set(c.in, false), c.out) << c.what;
    // Starts at a value the message does not answer, so the 0 expected below must have been
    // written by it.
    int maximized = -1;
    EXPECT_EQ(Get(&maximized), c.out) << c.what;
    EXPECT_EQ(maximized, 0) << c.what;
  }
}

TEST_F(SizeWindow, AMaximizedTargetKeepsItsRectangleForLater) {
  Set({12, 14, 60, 40}, true);
  EXPECT_TRUE(IsZoomed(Child()));
  int maximized = 0;
  // While maximized, the target still answers the rectangle it was given, not the larger one it
  // covers.
  EXPECT_EQ(Get(&maximized), (Rect{12, 14, 60, 40}));
  EXPECT_EQ(maximized, 1);
  RECT client{};
  GetClientRect(size_, &client);
  RECT child{};
  GetWindowRect(Child(), &child);
  EXPECT_EQ(child.right - child.left, client.right);
  EXPECT_FALSE(tsltest::SaveScreenshotAfterPaint(window_->hwnd(), "size_window_maximized.bmp").empty());
  Set({12, 14, 60, 40}, false);
  EXPECT_FALSE(IsZoomed(Child()));
  EXPECT_EQ(Get(&maximized), (Rect{12, 14, 60, 40}));
  EXPECT_EQ(maximized, 0);
}

TEST_F(SizeWindow, TheAuthorsMovesAreReportedAndKeptOnTheScreen) {
  // Recording starts only now, so messages from creating the size window are not mistaken for the
  // author's moves.
  window_->Record({WM_COMMAND});
  // Dragged to a place on the screen: the page hears of it.
  SetWindowPos(Child(), nullptr, 20, 15, 50, 40, SWP_NOZORDER);
  auto messages = window_->TakeMessages();
  ASSERT_FALSE(messages.empty());
  // Only the last message is compared, since one move may be reported more than once.
  EXPECT_EQ(messages.back().wParam, MAKEWPARAM(kSizeId, SIZEWN_CHANGED));
  EXPECT_EQ(Get(), (Rect{20, 15, 50, 40}));
  // Dragged half off the screen: moved back to its edge first.
  const SIZE screen = Screen();
  // On a screen 210 wide this puts the left edge at 200 and the right one at 250; the target comes
  // back to 160 with its size kept.
  SetWindowPos(Child(), nullptr, static_cast<int>(screen.cx) - 10, 15, 50, 40, SWP_NOZORDER);
  messages = window_->TakeMessages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(Get(), (Rect{static_cast<int>(screen.cx) - 50, 15, 50, 40}));
}

}  // namespace
