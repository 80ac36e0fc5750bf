// What the tests of the kit inside Word expect of Word's frame once the
// kit's panel is docked: panel, splitter and document side by side across
// the frame's client area, the splitter 4 pixels wide.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

namespace kittest {

// The window's rectangle in the parent's client coordinates.
inline RECT RectIn(HWND window, HWND parent) {
  RECT rect;
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

inline void ExpectDockedSideBySide(HWND frame, HWND panel, HWND splitter, HWND document, int panelWidth) {
  RECT client;
  GetClientRect(frame, &client);
  EXPECT_EQ(GetParent(panel), frame);
  const RECT panelRect = RectIn(panel, frame);
  const RECT splitterRect = RectIn(splitter, frame);
  const RECT documentRect = RectIn(document, frame);
  EXPECT_EQ(panelRect.left, 0);
  EXPECT_EQ(panelRect.right, panelWidth);
  EXPECT_EQ(panelRect.bottom, client.bottom);
  EXPECT_EQ(splitterRect.left, panelWidth);
  EXPECT_EQ(splitterRect.right, panelWidth + 4);
  EXPECT_EQ(documentRect.left, panelWidth + 4);
  EXPECT_EQ(documentRect.right, client.right);
  EXPECT_EQ(documentRect.bottom, client.bottom);
}

}  // namespace kittest
