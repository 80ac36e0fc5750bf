/*
 * Integer arithmetic on plain values, with no window handles and no state kept between calls. A
 * dragged bar becomes a percent, and the percent becomes pane columns again, so the two directions
 * agree only to within the truncation of the divisions. The rest fits rectangles and sizes onto
 * the miniature screen.
 */
#include "plugins/shared/layout_designer/layout_geometry.h"

#include <algorithm>

#include "plugins/shared/layout_designer/layout_designer.h"

namespace tsldesigner {

int32_t PercentOfSplitter(int position, int clientWidth) {
  if (clientWidth <= 0) return kDefaultContentsPercent;
  // With a bar 4 wide at 98 in a client of 400, (98 + 2) * 100 / 400 gives 25, and ColumnsOf(25,
  // 400) puts the bar back at 98.
  const int percent = (position + kSplitterWidth / 2) * 100 / clientWidth;
  return std::clamp(percent, 0, 100);
}

PaneColumns ColumnsOf(int32_t percent, int clientWidth) {
  const int width = std::max(clientWidth, 0);
  const int middle = std::clamp(percent, 0, 100) * width / 100;
  PaneColumns columns{};
  columns.contentsWidth = std::max(middle - kSplitterWidth / 2, 0);
  columns.barX = middle - kSplitterWidth / 2;
  columns.mainX = middle + kSplitterWidth / 2;
  columns.mainWidth = std::max(width - columns.mainX, 0);
  return columns;
}

bool ClampChildRect(ScreenRect* rect, int screenWidth, int screenHeight) {
  const ScreenRect before = *rect;
  ScreenRect& r = *rect;
  r.x = std::max(r.x, 0);
  r.y = std::max(r.y, 0);
  r.width = std::min(r.width, screenWidth);
  r.height = std::min(r.height, screenHeight);
  // The size is cut first, so this difference cannot be negative: a child at 150, 80 wide, on a
  // screen 210 wide moves to 130.
  if (r.x + r.width > screenWidth) r.x = screenWidth - r.width;
  if (r.y + r.height > screenHeight) r.y = screenHeight - r.height;
  if (r.width < kSmallestChild) {
    r.width = kSmallestChild;
    r.x = screenWidth - kSmallestChild;
  }
  if (r.height < kSmallestChild) {
    r.height = kSmallestChild;
    r.y = screenHeight - kSmallestChild;
  }
  return !(r == before);
}

SIZE SizeWindowOuter(int width, int height) {
  // This is (height - 42) * 4 / 3 + 22, the bezels taken off and put back: height 200 gives width
  // 232, a screen of 210 x 158.
  SIZE outer{(height * 4 - 168) / 3 + 22, height};
  if (width < outer.cx) outer = {width, (width * 3 - 66) / 4 + 42};
  return outer;
}

SIZE ScreenAreaOf(SIZE outer) {
  return {outer.cx - 2 * kBezelSide, outer.cy - kBezelSide - kBezelBottom};
}

}  // namespace tsldesigner
