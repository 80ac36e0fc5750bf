// The mock browser window the frames designer draws around its panes, so
// that the author sees the layout as the reader's browser will show it:
// title, menu, toolbar and address bars above, a status bar below.
#include <windows.h>

#include <algorithm>

#include "common/win/handles.h"
#include "host/designer/designer_ids.h"
#include "host/designer/designer_window.h"
#include "host/modbase_internal.h"

using namespace modbase;

namespace {

constexpr int kSide = 3, kTop = 60, kBottom = 13;
constexpr COLORREF kLight = RGB(192, 192, 192);
constexpr COLORREF kDark = RGB(128, 128, 128);
constexpr COLORREF kNavy = RGB(0, 0, 128);

void Fill(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  if (right <= left || bottom <= top) return;
  SetBkColor(dc, color);
  const RECT area{left, top, right, bottom};
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

// Draws bitmap resource `id` at the left (or right) edge of `area`, clipped
// to it; answers the next free x beside it.
int DrawAlignedBitmap(HDC dc, int id, const RECT& area, bool rightAligned) {
  const tsl::BitmapHandle bitmap(LoadBitmapA(g_instance, MAKEINTRESOURCEA(id)));
  if (!bitmap) return rightAligned ? area.right : area.left;
  BITMAP info{};
  GetObjectA(bitmap.get(), sizeof(info), &info);
  const int width = std::clamp<int>(info.bmWidth, 0, std::max<int>(area.right - area.left, 0));
  const int height = std::clamp<int>(info.bmHeight, 0, std::max<int>(area.bottom - area.top, 0));
  const int x = rightAligned ? area.right - width : area.left;
  const tsl::MemoryDc memory(CreateCompatibleDC(dc));
  const tsl::SelectedObject selected(memory.get(), bitmap.get());
  BitBlt(dc, x, area.top, width, height, memory.get(), rightAligned ? info.bmWidth - width : 0, 0, SRCCOPY);
  return rightAligned ? x : x + width;
}

// One bar: its two pieces and the gap between them in `gap`.
void DrawBar(HDC dc, int top, int height, int width, int leftId, int rightId, COLORREF gap) {
  const RECT bar{1, top, width - 1, top + height};
  Fill(dc, bar.left, bar.top, bar.right, bar.bottom, gap);
  const int leftEnd = DrawAlignedBitmap(dc, leftId, bar, false);
  const RECT rest{leftEnd, bar.top, bar.right, bar.bottom};
  DrawAlignedBitmap(dc, rightId, rest, true);
}

}  // namespace

namespace modbase {

void CalcMockFrame(LPARAM lParam) {
  RECT* area = reinterpret_cast<RECT*>(lParam);
  area->left += kSide;
  area->right = std::max(area->left, area->right - kSide);
  area->top += kTop;
  area->bottom = std::max(area->top, area->bottom - kBottom);
}

bool HitsMockClient(HWND designer, LPARAM lParam) {
  RECT window;
  GetWindowRect(designer, &window);
  const POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
  return at.x >= window.left + kSide && at.x < window.right - kSide && at.y >= window.top + kTop &&
         at.y < window.bottom - kBottom;
}

void PaintMockFrame(HWND designer) {
  RECT window;
  GetWindowRect(designer, &window);
  const int width = window.right - window.left, height = window.bottom - window.top;
  const tsl::WindowDc whole(designer, tsl::WindowDc::Area::Whole);
  HDC dc = whole.get();
  if (!dc) return;
  // The light grey frame, then the raised edge around it.
  Fill(dc, 0, 0, width, kTop, kLight);
  Fill(dc, 0, height - kBottom, width, height, kLight);
  Fill(dc, 0, kTop, kSide, height - kBottom, kLight);
  Fill(dc, width - kSide, kTop, width, height - kBottom, kLight);
  Fill(dc, 0, 0, width, 1, RGB(255, 255, 255));
  Fill(dc, 0, 0, 1, height, RGB(255, 255, 255));
  Fill(dc, 0, height - 1, width, height, RGB(0, 0, 0));
  Fill(dc, width - 1, 0, width, height, RGB(0, 0, 0));
  // From the top: title, menu, toolbar and address bars, one pixel apart.
  DrawBar(dc, 1, 9, width, IDB_MOCK_TITLE_LEFT, IDB_MOCK_TITLE_RIGHT, kNavy);
  Fill(dc, 1, 10, width - 1, 11, kDark);
  DrawBar(dc, 11, 11, width, IDB_MOCK_MENU_LEFT, IDB_MOCK_MENU_RIGHT, kLight);
  Fill(dc, 1, 22, width - 1, 23, kDark);
  DrawBar(dc, 23, 22, width, IDB_MOCK_TOOLBAR_LEFT, IDB_MOCK_TOOLBAR_RIGHT, kLight);
  Fill(dc, 1, 45, width - 1, 46, kDark);
  {
    const RECT bar{1, 46, width - 1, 60};
    Fill(dc, bar.left, bar.top, bar.right, bar.bottom, kLight);
    const int leftEnd = DrawAlignedBitmap(dc, IDB_MOCK_ADDRESS_LEFT, bar, false);
    const int rightStart =
        DrawAlignedBitmap(dc, IDB_MOCK_ADDRESS_RIGHT, RECT{leftEnd, bar.top, bar.right, bar.bottom}, true);
    // The address field.
    Fill(dc, leftEnd, 47, rightStart, 48, kDark);
    Fill(dc, leftEnd, 48, rightStart, 57, RGB(255, 255, 255));
    Fill(dc, leftEnd, 57, rightStart, 58, kDark);
  }
  Fill(dc, 1, height - kBottom, width - 1, height - kBottom + 1, kDark);
  DrawBar(dc, height - kBottom + 2, 9, width, IDB_MOCK_STATUS_LEFT, IDB_MOCK_STATUS_RIGHT, kLight);
}

}  // namespace modbase
