// DD_COLOR16 keeps no state of its own: its owner-drawn combo box holds
// the colours as item data, and the selected item is the control's value.
#include "common/dialogs/list_text.h"
#include "common/controls/color16.h"
#include "common/controls/control_class.h"
#include "common/controls/control_font.h"
#include "common/controls/control_paint.h"
#include "common/win/handles.h"
#include "common/controls/drawn_text.h"

namespace {

constexpr char kClassName[] = "DD_COLOR16";
constexpr int kComboId = 1;
constexpr int kItemHeight = 15;

HWND Combo(HWND window) { return GetDlgItem(window, kComboId); }

COLORREF SelectedColor(HWND window) {
  HWND combo = Combo(window);
  LRESULT index = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (index == CB_ERR) return kNoColor;
  return static_cast<COLORREF>(SendMessageA(combo, CB_GETITEMDATA, index, 0));
}

LRESULT OnCreate(HWND window) {
  RECT client;
  GetClientRect(window, &client);
  HWND combo = CreateWindowExW(0, L"combobox", nullptr, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_DISABLENOSCROLL, 0, 0, client.right, client.bottom * 8, window, reinterpret_cast<HMENU>(kComboId), reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)), nullptr);
  if (!combo) return -1;
  for (COLORREF color : StandardColors)
    tsl::AddComboData(combo, static_cast<LPARAM>(color));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  return 0;
}

// How high a plain drop-down list stands in `font`: what the other lists
// of the page the control sits on take.
int PlainListHeight(HWND window, HFONT font) {
  HWND probe = CreateWindowExW(0, L"combobox", nullptr, WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 10, 100, window, nullptr, reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE)), nullptr);
  if (!probe) return 0;
  SendMessageA(probe, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  RECT shown{};
  GetWindowRect(probe, &shown);
  DestroyWindow(probe);
  return shown.bottom - shown.top;
}

// The page gives its controls its font: the list's shown field takes the
// height of the page's other lists (its entries keep theirs), and the
// control that much, so that it neither stands taller than they do nor
// cuts its own list's lower edge.
void MatchPlainListHeight(HWND window, HFONT font) {
  HWND combo = Combo(window);
  const int plain = PlainListHeight(window, font);
  if (!combo || plain <= 0) return;
  RECT client{};
  GetClientRect(window, &client);
  SetWindowPos(window, nullptr, 0, 0, client.right, plain, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // The box's frame around its field, and what the box reports of a field
  // height it was given, differ between systems: step the height given
  // until the box stands as high as the plain one.
  int field = static_cast<int>(SendMessageA(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
  for (int step = 0; step < 4 && field > 0; ++step) {
    RECT shown{};
    GetWindowRect(combo, &shown);
    const int off = plain - (shown.bottom - shown.top);
    if (off == 0) break;
    field += off;
    if (field <= 0) break;
    SendMessageA(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
  }
}

void DrawItem(HWND window, const DRAWITEMSTRUCT* item) {
  if (!(item->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return;
  const bool disabled = !IsWindowEnabled(window);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const int background = disabled ? COLOR_BTNFACE : selected ? COLOR_HIGHLIGHT
                                                             : COLOR_WINDOW;
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  FillSolid(dc, rect, GetSysColor(background));

  COLORREF color = item->itemID == static_cast<UINT>(-1)
                       ? kNoColor
                       : static_cast<COLORREF>(item->itemData);
  int textLeft = rect.left;
  const int side = rect.bottom - rect.top;
  if (color != static_cast<COLORREF>(-1) && color != kNoColor) {
    RECT swatch = {rect.left, rect.top, rect.left + side, rect.bottom};
    FillSolid(dc, swatch, GetSysColor(background));
    InflateRect(&swatch, -1, -1);
    FillSolid(dc, swatch, RGB(0, 0, 0));
    InflateRect(&swatch, -1, -1);
    FillSolid(dc, swatch, disabled ? GetSysColor(COLOR_WINDOW) : color);
    textLeft = rect.left + side;
  }

  const tsl::FontHandle font(CreateControlFont("MS Sans Serif", 14, FW_THIN));
  const tsl::SelectedObject selectedFont(dc, font.get());
  COLORREF textColor, textBack;
  if (disabled) {
    textColor = GetSysColor(COLOR_BTNSHADOW);
    textBack = GetSysColor(COLOR_BTNFACE);
  } else if (selected) {
    textColor = GetSysColor(COLOR_HIGHLIGHTTEXT);
    textBack = GetSysColor(COLOR_HIGHLIGHT);
  } else {
    textColor = GetSysColor(COLOR_WINDOWTEXT);
    textBack = GetSysColor(COLOR_WINDOW);
  }
  SetTextColor(dc, textColor);
  SetBkColor(dc, textBack);
  RECT textRect = {textLeft + 1, rect.top, rect.right, rect.bottom};
  const char* name = StandardColorNames[GetStandardColorIndex(color)];
  tsl::ExtTextOutUtf8(dc, textLeft + 1, rect.top + 1, ETO_CLIPPED | ETO_OPAQUE, &textRect, name);
}

LRESULT OnGetText(HWND window, WPARAM size, char* out) {
  if (!out || size == 0) return 0;
  lstrcpynA(out, StandardColorNames[GetStandardColorIndex(SelectedColor(window))],
            static_cast<int>(size));
  return lstrlenA(out);
}

LRESULT CALLBACK Color16Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      return OnCreate(window);
    case WM_SIZE:
      // The combo box's height is that of its list; its shown field keeps
      // the item height.
      SetWindowPos(Combo(window), nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam) * 8,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    case WM_SETFONT:
      if (wParam) MatchPlainListHeight(window, reinterpret_cast<HFONT>(wParam));
      return 0;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      RECT client;
      GetClientRect(window, &client);
      measure->itemHeight = kItemHeight;
      measure->itemWidth = static_cast<UINT>(client.right);
      return TRUE;
    }
    case WM_DRAWITEM:
      DrawItem(window, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == Combo(window))
        return SendMessageA(GetParent(window), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(window), HIWORD(wParam)), reinterpret_cast<LPARAM>(window));
      return 0;
    case COLOR16M_SETCOLOR:
      SendMessageA(Combo(window), CB_SETCURSEL, static_cast<WPARAM>(GetStandardColorIndex(static_cast<COLORREF>(lParam))), 0);
      return static_cast<LRESULT>(SelectedColor(window));
    case COLOR16M_GETCOLOR:
      return static_cast<LRESULT>(SelectedColor(window));
    case WM_GETTEXT:
      return OnGetText(window, wParam, reinterpret_cast<char*>(lParam));
    case WM_GETTEXTLENGTH:
      return lstrlenA(StandardColorNames[GetStandardColorIndex(SelectedColor(window))]);
    case WM_GETDLGCODE:
    case WM_KILLFOCUS:
      return SendMessageA(Combo(window), message, wParam, lParam);
    case WM_SETFOCUS:
      SetFocus(Combo(window));
      return 0;
    case WM_ENABLE:
      EnableWindow(Combo(window), static_cast<BOOL>(wParam));
      return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

int TSL_API GetStandardColorIndex(COLORREF color) {
  for (int index = kStandardColorCount - 1; index >= 1; --index)
    if (StandardColors[index] == color) return index;
  return 0;
}

ATOM TSL_API RegisterColor16Class(HINSTANCE instance, BOOL global) {
  return RegisterControlClassAtom(
      instance, kClassName, Color16Proc,
      CS_PARENTDC | CS_HREDRAW | CS_VREDRAW | (global ? CS_GLOBALCLASS : 0), sizeof(LONG),
      reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1));
}

void TSL_API UnregisterColor16Class(HINSTANCE instance) { UnregisterClassA(kClassName, instance); }
