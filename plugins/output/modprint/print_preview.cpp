/*
 * Draws a scaled picture of a printed page in a child window, which also holds the print-page
 * record behind the host's layout settings. PrintFrameProc gives a new window its default records
 * through Own, the one place where the held record is replaced and the old one freed.
 * CopyPrintLayout and SetPrintLayout work on the window in g_current and exchange copies with the
 * host, whereas ShowProperties hands over the held record itself. The class has to be registered
 * before CreatePrintFrame can succeed.
 */
#include "plugins/output/modprint/print_preview.h"

#include <algorithm>

#include "common/controls/control_paint.h"
#include "plugins/output/modprint/modprint.h"
#include "plugins/output/modprint/print_ids.h"
#include "plugins/output/modprint/print_records.h"
#include "common/win/handles.h"
#include "interfaces/layout_messages.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/menu_text.h"

namespace modprint {

namespace {

constexpr char kClassName[] = "DD_PRINTFRAME";
// The record sits in the second of the two pointer-sized slots that cbWndExtra reserves, so the
// two values have to change together.
constexpr int kRecordLong = sizeof(LONG_PTR);
constexpr int kLineGap = 4;
constexpr int kShortLine = 19;
constexpr UINT kMenuKey = VK_APPS;

HWND g_current = nullptr;

RecordNode* FrameRecord(HWND window) {
  return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(window, kRecordLong));
}

// The record is taken off its window and its links before the delete: a next or child pointer left
// in place could lead the host's list delete into other records.
void FreeRecord(RecordNode* record) {
  if (!record || !Table()) return;
  RecordData<PrintPageData>(record)->preview = nullptr;
  record->next = nullptr;
  record->child = nullptr;
  Table()->DeleteAllFromLinkedList(&record);
}

// Takes ownership of record; null just empties the slot. The old record is freed first, so record
// must not be the one the window already holds.
void Own(HWND window, RecordNode* record) {
  FreeRecord(FrameRecord(window));
  if (record) RecordData<PrintPageData>(record)->preview = window;
  SetWindowLongPtrA(window, kRecordLong, reinterpret_cast<LONG_PTR>(record));
}

// A copy of one page record with its properties, unlinked.
RecordNode* CopyOfPage(RecordNode* page) {
  if (!page || !Table() || !Table()->CopyLinkedList) return nullptr;
  RecordNode* next = page->next;
  // Cut off for the length of the call, so that the list copy does not go on to the siblings after
  // this page.
  page->next = nullptr;
  RecordNode* copy = nullptr;
  Table()->CopyLinkedList(page, &copy, nullptr);
  page->next = next;
  if (copy) RecordData<PrintPageData>(copy)->preview = nullptr;
  return copy;
}

// The picture depends on the client size alone, not on the record. It fills the whole area itself
// because WM_ERASEBKGND erases nothing.
void Paint(HWND window) {
  const tsl::PaintDc paint(window);
  HDC dc = paint.get();
  RECT client;
  GetClientRect(window, &client);
  FillSolid(dc, client, GetSysColor(COLOR_BTNFACE));
  const PageGeometry g = PrintPageGeometry(client.right, client.bottom);
  FillSolid(dc, g.page, RGB(255, 255, 255));
  if (const tsl::BitmapHandle pattern{LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_PRINT_GUTTER))}) {
    const tsl::BrushHandle brush(CreatePatternBrush(pattern.get()));
    FillRect(dc, &g.gutter, brush.get());
  }
  const tsl::BrushHandle frame(CreateSolidBrush(RGB(0, 0, 0)));
  FrameRect(dc, &g.page, frame.get());
  // Groups of four lines, the first indented, the last short.
  int line = 0;
  // Spacing is in pixels and does not scale. From a top of 100 the lines fall at 100, 104, 108 and
  // 112; the extra gap puts the next group at 120.
  for (int y = g.text.top; y < g.text.bottom; y += kLineGap) {
    const int inGroup = line % 4;
    const int left = g.text.left + (inGroup == 0 ? kLineGap : 0);
    const int right = inGroup == 3 ? std::min<int>(g.text.left + kShortLine, g.text.right) : g.text.right;
    if (right > left) DrawLine(dc, left, y, right, y, RGB(0, 0, 0));
    if (inGroup == 3) y += kLineGap;
    ++line;
  }
}

void ShowMenu(HWND window, POINT at) {
  const tsl::MenuHandle menu(LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_PRINT)));
  if (!menu) return;
  if (HMENU popup = GetSubMenu(menu.get(), 0))
    TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
}

// The host's menu at position 1 gets the "Frame" popup's items first.
void MergeHostMenu(HMENU hostMenu) {
  const tsl::MenuHandle menu(LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_PRINT)));
  if (!menu) return;
  HMENU popup = GetSubMenu(menu.get(), 0);
  const int count = popup ? GetMenuItemCount(popup) : 0;
  // The popup's first command already at the top means an earlier opening merged the items.
  if (count > 0 && GetMenuItemID(hostMenu, 0) != GetMenuItemID(popup, 0)) {
    // Each item goes in at position 0, so walking from last to first keeps the popup's order, and
    // position count is then just below them.
    for (int i = count - 1; i >= 0; --i) {
      tsl::InsertMenuText(hostMenu, 0, MF_BYPOSITION | MF_STRING, GetMenuItemID(popup, i),
                          tsl::MenuItemText(popup, static_cast<UINT>(i), true));
    }
    InsertMenuW(hostMenu, static_cast<UINT>(count), MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  }
}

void ShowProperties(HWND window) {
  RecordNode* record = FrameRecord(window);
  if (!record || !Table() || !Table()->ShowGenericProperties) return;
  const std::string label = LoadModuleString(IDS_PAGE_LAYOUT_LABEL);
  record->next = nullptr;
  record->child = nullptr;
  Table()->ShowGenericProperties(record, label.c_str());
  SetFocus(window);
}

LRESULT CALLBACK PrintFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
    case LAYOUTWM_RESET:
      g_current = window;
      // A reset keeps the record the window already has.
      if (!FrameRecord(window)) Own(window, CreateDefaultPrintRecords());
      return 0;
    case WM_DESTROY:
      Own(window, nullptr);
      // A preview created later may be the current one by now and must stay so.
      if (g_current == window) g_current = nullptr;
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_RBUTTONDOWN: {
      SetFocus(window);
      POINT at;
      GetCursorPos(&at);
      ShowMenu(window, at);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == kMenuKey) {
        POINT at = {2, 2};
        ClientToScreen(window, &at);
        ShowMenu(window, at);
        return 0;
      }
      break;
    case WM_INITMENUPOPUP:
      if (LOWORD(lParam) == 1) MergeHostMenu(reinterpret_cast<HMENU>(wParam));
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDM_PRINT_PROPERTIES) {
        ShowProperties(window);
        return 0;
      }
      break;
    case LAYOUTWM_REDRAW:
      InvalidateRect(window, nullptr, FALSE);
      return 0;
    case LAYOUTWM_PREVIOUSPANE:
    case LAYOUTWM_NEXTPANE:
      return static_cast<LRESULT>(wParam);
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

PageGeometry PrintPageGeometry(int width, int height) {
  PageGeometry g{};
  if (width <= 0 || height <= 0) return g;
  // The sheet fits the area with its proportions kept.
  int pageWidth = width;
  int pageHeight = MulDiv(width, kPageHeightMm, kPageWidthMm);
  // An area of 420 by 297 would need a height of 594, so the height rules instead: the sheet
  // becomes 210 by 297, with left at 105.
  if (pageHeight > height) {
    pageHeight = height;
    pageWidth = MulDiv(height, kPageWidthMm, kPageHeightMm);
  }
  const int left = (width - pageWidth) / 2;
  const int top = (height - pageHeight) / 2;
  g.page = {left, top, left + pageWidth, top + pageHeight};
  // One scale serves both directions because the sheet keeps its proportions. In an area of 210 by
  // 400 a millimetre is one pixel: top is 51, the gutter ends at 13 and the text runs from 45, 76
  // to 178, 323.
  auto mm = [&](int millimetres) { return MulDiv(millimetres, pageWidth, kPageWidthMm); };
  g.gutter = {left, top, left + mm(kGutterMm), top + pageHeight};
  g.text = {g.gutter.right + mm(kMarginSideMm), top + mm(kMarginTopMm),
            left + pageWidth - mm(kMarginSideMm), top + pageHeight - mm(kMarginBottomMm)};
  return g;
}

bool RegisterPrintFrameClass(HINSTANCE instance) {
  WNDCLASSA windowClass = {};
  windowClass.style = CS_PARENTDC | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = PrintFrameProc;
  windowClass.cbWndExtra = 2 * sizeof(LONG_PTR);
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kClassName;
  return RegisterClassA(&windowClass) != 0;
}

void UnregisterPrintFrameClass(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }

HWND CreatePrintFrame(HWND parent, int id) {
  RECT client = {};
  if (parent) GetClientRect(parent, &client);
  // WM_CREATE runs inside this call, so a window returned from it is already the current preview.
  return CreateWindowExW(0, tsl::WideText(kClassName).c_str(), L"", WS_CHILD | WS_TABSTOP | WS_VISIBLE, 0, 0, client.right, client.bottom, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), Instance(), nullptr);
}

HWND CurrentPrintFrame() { return g_current && IsWindow(g_current) ? g_current : nullptr; }

RecordNode* CopyPrintLayout() {
  HWND frame = CurrentPrintFrame();
  return frame ? CopyOfPage(FrameRecord(frame)) : nullptr;
}

void SetPrintLayout(RecordNode* page) {
  HWND frame = CurrentPrintFrame();
  if (!frame) return;
  // A null page brings the defaults back. The new record is complete before Own frees the old one.
  Own(frame, page ? CopyOfPage(page) : CreateDefaultPrintRecords());
  SendMessageA(frame, LAYOUTWM_REDRAW, 0, 0);
}

}  // namespace modprint
