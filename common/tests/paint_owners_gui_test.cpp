// The owners of a window's painting contexts: a paint scope validates what
// it was asked to paint, and a whole-window context reaches the frame.
#include <gtest/gtest.h>

#include <windows.h>

#include "common/win/handles.h"

namespace {

class TestWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    window_ = CreateWindowExW(0, L"STATIC", L"Paint owners", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 320, 240,
                              nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(window_, nullptr);
    // Drains the painting the window asks for on showing, so that the
    // test's own invalidation is the only one pending.
    UpdateWindow(window_);
  }
  void TearDown() override {
    if (window_) DestroyWindow(window_);
  }
  HWND window_ = nullptr;
};

TEST_F(TestWindow, PaintDcPaintsWhatWasInvalidatedAndValidatesIt) {
  const RECT dirty = {10, 20, 60, 70};
  InvalidateRect(window_, &dirty, TRUE);
  ASSERT_TRUE(GetUpdateRect(window_, nullptr, FALSE));
  {
    tsl::PaintDc paint(window_);
    ASSERT_TRUE(paint);
    EXPECT_TRUE(EqualRect(&paint.paint().rcPaint, &dirty));
    EXPECT_EQ(paint.paint().hdc, paint.get());
  }
  EXPECT_FALSE(GetUpdateRect(window_, nullptr, FALSE)) << "nothing left to paint";
  // Painting again after the scope ended works as the first time did.
  InvalidateRect(window_, nullptr, FALSE);
  tsl::PaintDc again(window_);
  EXPECT_TRUE(again);
}

TEST_F(TestWindow, WholeWindowDcStartsAtTheFrameNotTheClientArea) {
  RECT windowRect = {};
  GetWindowRect(window_, &windowRect);
  POINT clientOrigin = {0, 0};
  ClientToScreen(window_, &clientOrigin);
  ASSERT_FALSE(clientOrigin.x == windowRect.left && clientOrigin.y == windowRect.top) << "the window has a frame";
  tsl::WindowDc whole(window_, tsl::WindowDc::Area::Whole);
  tsl::WindowDc client(window_);
  ASSERT_TRUE(whole && client);
  POINT wholeOrigin = {}, clientDcOrigin = {};
  ASSERT_TRUE(GetDCOrgEx(whole.get(), &wholeOrigin));
  ASSERT_TRUE(GetDCOrgEx(client.get(), &clientDcOrigin));
  EXPECT_EQ(wholeOrigin.x, windowRect.left);
  EXPECT_EQ(wholeOrigin.y, windowRect.top);
  EXPECT_EQ(clientDcOrigin.x, clientOrigin.x);
  EXPECT_EQ(clientDcOrigin.y, clientOrigin.y);
}

}  // namespace
