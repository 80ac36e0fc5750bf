/*
 * Checks where CenterWindow and CenterWindowInWorkArea put real, mostly hidden windows, comparing
 * screen rectangles with worked-out positions. Each test destroys the owner or parent last, which
 * takes its popup or child with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "common/text/text_format.h"

namespace {

// WS_POPUP gives no frame or caption, so the client area equals the window rectangle; with
// WS_CHILD in `style`, `owner` becomes the parent.
HWND CreatePopup(HWND owner, int x, int y, int width, int height, DWORD style = WS_POPUP) {
  return CreateWindowExA(0, "STATIC", "", style, x, y, width, height, owner, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

RECT WindowRect(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return rect;
}

TEST(CenterWindow, OverTheOwner) {
  HWND owner = CreatePopup(nullptr, 0, 0, 801, 601);
  HWND popup = CreatePopup(owner, 17, 23, 200, 100);
  ASSERT_TRUE(owner && popup);
  CenterWindow(popup);
  RECT rect = WindowRect(popup);
  // (0 + 801 - 200) / 2 = 300.5, and the half is dropped.
  EXPECT_EQ(rect.left, 300);
  EXPECT_EQ(rect.top, 250);
  EXPECT_EQ(rect.right - rect.left, 200);
  EXPECT_EQ(rect.bottom - rect.top, 100);
  DestroyWindow(owner);
}

TEST(CenterWindow, HalvesGoDownwardsLeftOfTheScreen) {
  HWND owner = CreatePopup(nullptr, -801, -601, 800, 600);
  HWND popup = CreatePopup(owner, 0, 0, 201, 101);
  CenterWindow(popup);
  RECT rect = WindowRect(popup);
  // Division truncating towards zero would give -501 here.
  EXPECT_EQ(rect.left, -502);  // (-801 - 1 - 201) / 2 = -501.5
  EXPECT_EQ(rect.top, -352);   // (-601 - 1 - 101) / 2 = -351.5
  DestroyWindow(owner);
}

TEST(CenterWindow, ChildInItsParent) {
  HWND parent = CreatePopup(nullptr, 100, 50, 400, 300);
  HWND child = CreatePopup(parent, 0, 0, 100, 60, WS_CHILD | WS_VISIBLE);
  CenterWindow(child);
  RECT rect = WindowRect(child);
  // Screen coordinates: 100 + (400 - 100) / 2 = 250, though the child's position is kept relative
  // to its parent.
  EXPECT_EQ(rect.left, 250);
  EXPECT_EQ(rect.top, 170);
  DestroyWindow(parent);
}

TEST(CenterWindow, InTheWorkArea) {
  RECT area;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0));
  HWND owner = CreatePopup(nullptr, 0, 0, 300, 300);
  HWND popup = CreatePopup(owner, 0, 0, 120, 80);
  CenterWindowInWorkArea(popup);
  RECT rect = WindowRect(popup);
  // The sums are twice the centres, so a difference of 1 is half a pixel.
  EXPECT_LE(std::abs((rect.left + rect.right) - (area.left + area.right)), 1);
  EXPECT_LE(std::abs((rect.top + rect.bottom) - (area.top + area.bottom)), 1);
  // Without a parent or owner a window is centred in the work area too.
  HWND alone = CreatePopup(nullptr, 0, 0, 120, 80);
  CenterWindow(alone);
  EXPECT_EQ(WindowRect(alone).left, rect.left);
  EXPECT_EQ(WindowRect(alone).top, rect.top);
  DestroyWindow(alone);
  DestroyWindow(owner);
}

}  // namespace
