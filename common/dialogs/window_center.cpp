// Centring pop-up windows over their parent or in the work area, and
// placing them at a point without leaving the work area.
#include "common/text/text_format.h"

#include <algorithm>

namespace {

// Halves taken downwards, also left of or above the primary screen.
int HalfDown(int value) { return value >= 0 ? value / 2 : -((1 - value) / 2); }

void CenterWindowIn(HWND window, const RECT& area) {
  RECT rect;
  if (!GetWindowRect(window, &rect)) return;
  POINT origin = {HalfDown(area.left + area.right - (rect.right - rect.left)),
                  HalfDown(area.top + area.bottom - (rect.bottom - rect.top))};
  // A child window is placed in its parent's client coordinates.
  HWND parent = (GetWindowLongA(window, GWL_STYLE) & WS_CHILD) ? GetParent(window) : nullptr;
  if (parent) ScreenToClient(parent, &origin);
  SetWindowPos(window, nullptr, origin.x, origin.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT WorkArea() {
  RECT area = {};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
  return area;
}

}  // namespace

void TSL_API CenterWindow(HWND window) {
  HWND parent = GetParent(window);  // the owner of a pop-up window
  RECT area;
  if (!parent || !GetWindowRect(parent, &area)) area = WorkArea();
  CenterWindowIn(window, area);
}

void TSL_API CenterWindowInWorkArea(HWND window) { CenterWindowIn(window, WorkArea()); }

void TSL_API PlaceWindowAt(HWND window, POINT at) {
  const RECT area = WorkArea();
  RECT rect;
  if (!GetWindowRect(window, &rect)) return;
  const LONG width = rect.right - rect.left, height = rect.bottom - rect.top;
  const LONG x = std::max(area.left, std::min(at.x, area.right - width));
  const LONG y = std::max(area.top, std::min(at.y, area.bottom - height));
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
