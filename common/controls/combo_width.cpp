/*
 * Measures a combo box's items in the font the box uses and sets the width of its dropped list
 * from the widest one. The measuring pass asks the control for each text by message and yields 0
 * when there is nothing to measure; the public function adds borders, margins and scroll bar, then
 * limits the sum.
 */
#include "common/controls/combo_width.h"

#include <algorithm>
#include <string>

#include "common/win/handles.h"

namespace {

// An item is drawn a pixel or two in from each side of its row.
constexpr int kItemMargins = 6;

int WidestItem(HWND combo) {
  const LRESULT count = SendMessageW(combo, CB_GETCOUNT, 0, 0);
  if (count <= 0) return 0;
  auto font = reinterpret_cast<HFONT>(SendMessageW(combo, WM_GETFONT, 0, 0));
  const tsl::WindowDc comboDc(combo);
  if (!comboDc) return 0;
  const HDC dc = comboDc.get();
  // A null answer to WM_GETFONT means the control draws in the system font.
  const tsl::SelectedObject measured(dc, font ? font : GetStockObject(SYSTEM_FONT));
  int widest = 0;
  std::wstring text;
  for (LRESULT index = 0; index < count; ++index) {
    const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, index, 0);
    // Skips empty items and CB_ERR, which is negative.
    if (length <= 0) continue;
    // The length excludes the terminating null that CB_GETLBTEXT also writes: 5 characters need
    // room for 6.
    text.assign(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied = SendMessageW(combo, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(text.data()));
    if (copied <= 0) continue;
    SIZE size{};
    if (GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(std::min(copied, length)), &size))
      widest = std::max<int>(widest, size.cx);
  }
  return widest;
}

}  // namespace

void FitDroppedWidth(HWND combo, int itemExtra) {
  if (!combo) return;
  const int widest = WidestItem(combo);
  RECT box{};
  GetWindowRect(combo, &box);
  const int needed = widest + itemExtra + kItemMargins + 2 * GetSystemMetrics(SM_CXBORDER) +
                     GetSystemMetrics(SM_CXVSCROLL);
  // A list wider than the screen would hide its own right end.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  int screen = GetSystemMetrics(SM_CXSCREEN);
  if (GetMonitorInfoW(MonitorFromWindow(combo, MONITOR_DEFAULTTONEAREST), &monitor))
    screen = monitor.rcWork.right - monitor.rcWork.left;
  const int boxWidth = box.right - box.left;
  // The box width is applied last and so wins: with a box of 120 and a screen of 1920, a need of
  // 90 gives 120 and a need of 2300 gives 1920.
  SendMessageW(combo, CB_SETDROPPEDWIDTH, std::max(boxWidth, std::min(needed, screen)), 0);
}
