// The page of a URL entry: its title, which the project tree follows as it
// is typed, its address, and the symbol the contents show for it, chosen
// from a one-row list of the project tree's pictures.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"
#include "common/win/handles.h"

namespace kit {

namespace {

constexpr int kSymbolCount = 42;
constexpr int kCell = 18;
constexpr int kImage = 16;
constexpr char kSymbolsProperty[] = "KitUrlSymbols";

HIMAGELIST SymbolsOf(HWND page) { return static_cast<HIMAGELIST>(GetPropA(page, kSymbolsProperty)); }

HIMAGELIST LoadSymbols() {
  HIMAGELIST images = ImageList_Create(kImage, kImage, ILC_COLOR4 | ILC_MASK, kSymbolCount, 0);
  const tsl::BitmapHandle pictures(LoadBitmapA(g_instance, MAKEINTRESOURCEA(IDB_URL_SYMBOLS)));
  const tsl::BitmapHandle mask(LoadBitmapA(g_instance, MAKEINTRESOURCEA(IDB_URL_SYMBOLS_MASK)));
  // The list copies the pictures.
  if (images && pictures) ImageList_Add(images, pictures.get(), mask.get());
  return images;
}

// One row of cells with its scroll bar below.
void SetUpSymbolList(HWND page) {
  HWND list = GetDlgItem(page, IDC_URL_SYMBOL);
  SendMessageA(list, LB_SETCOLUMNWIDTH, kCell, 0);
  // The owner-drawn list holds each symbol's number, no text: sent in the
  // list's own wide form, nothing in it is converted.
  for (int symbol = 0; symbol < kSymbolCount; ++symbol) SendMessageW(list, LB_ADDSTRING, 0, symbol);
  RECT box;
  GetWindowRect(list, &box);
  const int height = kCell + GetSystemMetrics(SM_CYHSCROLL) + 2 * GetSystemMetrics(SM_CYEDGE);
  SetWindowPos(list, nullptr, 0, 0, box.right - box.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SetUp(HWND page, RecordNode*) {
  SendDlgItemMessageA(page, IDC_URL_TITLE, EM_LIMITTEXT, 128, 0);
  SendDlgItemMessageA(page, IDC_URL_ADDRESS, EM_LIMITTEXT, 260, 0);
  SetPropA(page, kSymbolsProperty, LoadSymbols());
  SetUpSymbolList(page);
}

void Load(HWND page, RecordNode* url) {
  SendDlgItemMessageA(page, IDC_URL_SYMBOL, LB_SETCURSEL, static_cast<WPARAM>(url->image), 0);
}

int SelectedSymbol(HWND page, RecordNode* url) {
  const LRESULT symbol = SendDlgItemMessageA(page, IDC_URL_SYMBOL, LB_GETCURSEL, 0, 0);
  return symbol == LB_ERR ? url->image : static_cast<int>(symbol);
}

// The title and symbol were stored as they changed: applying always marks
// the project modified.
bool Store(HWND page, RecordNode* url) {
  url->image = SelectedSymbol(page, url);
  return true;
}

// The title and the symbol show in the project tree at once.
void OnCommand(HWND page, RecordNode* url, int id, int code, HWND) {
  if (id == IDC_URL_TITLE && code == EN_CHANGE) {
    GetControlText(page, IDC_URL_TITLE, RecordData<ZepUrlData>(url)->title, sizeof(ZepUrlData::title));
  } else if (id == IDC_URL_SYMBOL && code == LBN_SELCHANGE) {
    url->image = SelectedSymbol(page, url);
  } else {
    return;
  }
  if (g_table.UpdateTocWindow) g_table.UpdateTocWindow();
}

void DrawSymbol(HWND page, const DRAWITEMSTRUCT& item) {
  if (item.itemID == static_cast<UINT>(-1)) return;
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  FillRect(item.hDC, &item.rcItem, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
  ImageList_Draw(SymbolsOf(page), static_cast<int>(item.itemData), item.hDC, item.rcItem.left + 1,
                 item.rcItem.top + 1, ILD_TRANSPARENT);
  if (item.itemState & ODS_FOCUS) DrawFocusRect(item.hDC, &item.rcItem);
}

const PageField kUrlFields[] = {
    PAGE_TEXT(IDC_URL_TITLE, ZepUrlData, title, 0),
    PAGE_TEXT(IDC_URL_ADDRESS, ZepUrlData, url, 0),
};
const FieldPage kUrlPage = {kUrlFields, CountOf(kUrlFields), SetUp, Load, Store, OnCommand};

}  // namespace

INT_PTR UrlPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item->CtlID != IDC_URL_SYMBOL) return FALSE;
      item->itemWidth = item->itemHeight = kCell;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != IDC_URL_SYMBOL) return FALSE;
      DrawSymbol(page, *item);
      return TRUE;
    }
    case WM_DESTROY: {
      const tsl::ImageListHandle symbols(static_cast<HIMAGELIST>(RemovePropA(page, kSymbolsProperty)));
      return FALSE;
    }
  }
  return RunFieldPage(kUrlPage, page, message, wParam, lParam);
}

}  // namespace kit
