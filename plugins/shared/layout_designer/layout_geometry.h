// The designer's arithmetic, apart from any window: where the splitter
// puts the panes, how a dragged splitter becomes a percent, and the
// miniature screen of the size window with its 4:3 proportion.
#pragma once

#include <windows.h>

#include <cstdint>

namespace tsldesigner {

// The contents pane's share after the splitter was dragged to `position`
// (the bar's left edge) in a client area `clientWidth` wide: the bar's
// middle, in percent, within 0 to 100.
int32_t PercentOfSplitter(int position, int clientWidth);

// Where the panes of a frame with `clientWidth` stand for `percent`: the
// contents pane from 0, the 4-pixel bar, the main pane to the right edge.
struct PaneColumns {
  int contentsWidth;
  int barX;
  int mainX;
  int mainWidth;
};
PaneColumns ColumnsOf(int32_t percent, int clientWidth);

// A window rectangle on the size window's screen.
struct ScreenRect {
  int x, y, width, height;
  bool operator==(const ScreenRect&) const = default;
};
constexpr int kSmallestChild = 30;

// Keeps a child window on a screen `screenWidth` x `screenHeight`: never
// left of or above it, never larger, never past its right or bottom edge,
// never smaller than 30 x 30 (a child made larger moves to keep the far
// edge on the screen). Answers whether anything changed.
bool ClampChildRect(ScreenRect* rect, int screenWidth, int screenHeight);

// The size window: a monitor whose screen keeps the proportion 4:3. Its
// outer size for a window `width` x `height` (the height decides unless
// the window is too narrow for it), and the screen inside an outer size
// (11 pixels of bezel at the left, top and right, 31 at the bottom).
SIZE SizeWindowOuter(int width, int height);
constexpr int kBezelSide = 11;
constexpr int kBezelBottom = 31;
SIZE ScreenAreaOf(SIZE outer);

}  // namespace tsldesigner
