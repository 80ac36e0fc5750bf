// Pages of the contents entries (topic and URL entries, which edit their
// toc-item), the embedded help page and the element no module knows.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <string>

#include "common/text/text_encoding.h"
#include "common/records/entry_title.h"
#include "common/win/handles.h"
#include "host/records/builtin_records.h"
#include "host/records/builtin_types.h"
#include "host/modbase_internal.h"
#include "host/pages/prop_page.h"
#include "host/pages/prop_resource.h"
#include "interfaces/record_flags.h"
#include "common/controls/drawn_text.h"
#include "common/dialogs/list_text.h"

namespace modbase {

namespace {

// Runs the pages of four record types; ContentsPageMessage picks the page function by type. The
// topic and URL pages are handed the entry's record, but the title, symbol and restart flag live
// in the toc-item that EntryItem finds through it. A changed title or symbol is stored at once and
// the contents window refreshed; the URL and the restart flag wait for apply. The URL page's
// symbol images hang on the window as a property until WM_DESTROY. The help page passes messages
// to its pane, and the unknown-element page shows a record without writing to it.
constexpr int kTitleChars = 128;
// Both the image list's initial size and the number of list rows: row n draws image n, and n is
// the number stored in the item.
constexpr int kSymbolCount = 42;
constexpr int kSymbolRowHeight = 18;
constexpr int kSymbolSize = 16;
constexpr char kSymbolImagesProperty[] = "TslSymbolImages";

void UpdateToc() {
  if (g_table && g_table->UpdateTocWindow) g_table->UpdateTocWindow();
}

// The toc-item whose values a topic or URL entry edits.
RecordNode* EntryItem(RecordNode* entry) {
  // URL entries are read through TopicRecord as well as UrlData, so the two layouts must agree on
  // `document`. A null entry gives null, so callers can test just the item.
  return entry ? RecordData<TopicRecord>(entry)->document : nullptr;
}

// ---- Topic entry ----

void LoadStylesFrom(HWND page, const TocItemData* item) {
  // Starts empty so that a missing module, a module without a proc and a module that writes
  // nothing all end in the same fallback text.
  char note[MAX_PATH + 1] = "";
  ModuleEntry* proc = g_table && g_table->GetModulePntr ? g_table->GetModulePntr(item->module, item->item)
                                                        : nullptr;
  if (proc && proc->proc)
    proc->proc(0, EXTM_GETNOTE, reinterpret_cast<WPARAM>(note), reinterpret_cast<LPARAM>(item->src));
  if (!note[0]) LoadPageString(IDS_PAGE_NO_STYLE_FILES, note, sizeof(note));
  SetControlText(page, IDC_TOPIC_STYLES, note);
}

// The title as the author typed it, whole even where the entry's field
// holds only its start.
bool StoreItemTitle(HWND page, RecordNode* item) {
  char title[sizeof(WholeTitleData::text)];
  GetControlText(page, IDC_TOPIC_TITLE, title, sizeof(title));
  if (EntryTitle(item) == title) return false;
  StoreEntryTitle(item, title);
  return true;
}

INT_PTR TopicPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      bool fresh = InitPageRecord(page, lParam);
      RecordNode* item = EntryItem(PageRecord(page));
      if (fresh) {
        SendDlgItemMessageA(page, IDC_TOPIC_TITLE, EM_LIMITTEXT, kTitleChars, 0);
        SendDlgItemMessageA(page, IDC_TOPIC_SOURCE, EM_LIMITTEXT, MAX_PATH, 0);
        SendDlgItemMessageA(page, IDC_TOPIC_STYLES, EM_LIMITTEXT, MAX_PATH, 0);
      }
      if (!item) return TRUE;
      // Setting the title raises EN_CHANGE; while this guard lives, WM_COMMAND drops it instead of
      // storing the title that was just shown.
      PageUpdate updating(page);
      const auto* data = RecordData<TocItemData>(item);
      SetControlText(page, IDC_TOPIC_TITLE, std::string(EntryTitle(item)).c_str());
      SetControlText(page, IDC_TOPIC_SOURCE, data->src);
      LoadStylesFrom(page, data);
      SetChecked(page, IDC_TOPIC_RESTART, (data->attr & TOCITEM_RESTART_LEVELS) != 0);
      return TRUE;
    }
    case WM_COMMAND: {
      RecordNode* item = EntryItem(PageRecord(page));
      if (!item || PageUpdate::Active(page)) return FALSE;
      // The order of the tests matters: StoreItemTitle writes to the item, so it must come last
      // and run just for the title's EN_CHANGE.
      if (LOWORD(wParam) == IDC_TOPIC_TITLE && HIWORD(wParam) == EN_CHANGE && StoreItemTitle(page, item)) {
        SetDirty();
        UpdateToc();
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      if (!IsApplyNotification(lParam)) return FALSE;
      if (RecordNode* item = EntryItem(PageRecord(page))) {
        auto* data = RecordData<TocItemData>(item);
        // Apply stores the title and the restart flag; the source and style files are shown on
        // this page but not written back. The other bits of `attr` are kept.
        bool changed = StoreItemTitle(page, item);
        uint32_t attr = IsChecked(page, IDC_TOPIC_RESTART) ? data->attr | TOCITEM_RESTART_LEVELS : data->attr & ~TOCITEM_RESTART_LEVELS;
        changed |= StoreValue(data->attr, attr);
        if (changed) SetDirty();
      }
      return ApplyAnswer(page);
    }
  }
  return FALSE;
}

// ---- URL entry ----

HIMAGELIST SymbolImages(HWND page) {
  return static_cast<HIMAGELIST>(GetPropA(page, kSymbolImagesProperty));
}

void SetUpSymbolList(HWND page) {
  HIMAGELIST images = ImageList_Create(kSymbolSize, kSymbolSize, ILC_COLOR24 | ILC_MASK, kSymbolCount, 0);
  const tsl::BitmapHandle pictures(LoadBitmapA(g_instance, MAKEINTRESOURCEA(IDB_TOC_SYMBOLS)));
  const tsl::BitmapHandle mask(LoadBitmapA(g_instance, MAKEINTRESOURCEA(IDB_TOC_SYMBOLS_MASK)));
  // ImageList_Add copies the bitmaps, so both handles can be released on return. If the list or
  // the pictures cannot be made, the rows are still added, without images.
  if (images && pictures) ImageList_Add(images, pictures.get(), mask.get());
  SetPropA(page, kSymbolImagesProperty, images);

  HWND list = GetDlgItem(page, IDC_URL_SYMBOLS);
  SendMessageA(list, LB_SETCOLUMNWIDTH, kSymbolRowHeight + 2, 0);
  for (int i = 0; i < kSymbolCount; ++i) tsl::AddListData(list, i);
  // One row plus the horizontal scroll bar inside the border.
  RECT place;
  // Screen coordinates will do, since just the width is taken from them. With a 17-pixel scroll
  // bar and 1-pixel borders the height becomes 18 + 17 + 2 = 37.
  GetWindowRect(list, &place);
  SetWindowPos(list, nullptr, 0, 0, place.right - place.left,
               kSymbolRowHeight + GetSystemMetrics(SM_CYHSCROLL) + 2 * GetSystemMetrics(SM_CYBORDER),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void DrawSymbol(HWND page, const DRAWITEMSTRUCT* item) {
  if (item->itemID == static_cast<UINT>(-1)) return;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  HBRUSH brush = GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  FillRect(item->hDC, &item->rcItem, brush);
  if (HIMAGELIST images = SymbolImages(page)) {
    // Centres the picture: in a cell 20 wide and 18 high it starts 2 pixels in and 1 pixel down.
    int x = item->rcItem.left + (item->rcItem.right - item->rcItem.left - kSymbolSize) / 2;
    int y = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - kSymbolSize) / 2;
    ImageList_Draw(images, static_cast<int>(item->itemID), item->hDC, x, y, ILD_TRANSPARENT);
  }
  // DrawFocusRect inverts, so a second call would erase the frame; filling the cell first makes
  // each drawing start afresh.
  if (selected && (item->itemState & ODS_FOCUS)) DrawFocusRect(item->hDC, &item->rcItem);
}

bool StoreUrlTitleAndSymbol(HWND page, RecordNode* item) {
  bool changed = StoreItemTitle(page, item);
  LRESULT symbol = SendDlgItemMessageA(page, IDC_URL_SYMBOLS, LB_GETCURSEL, 0, 0);
  // With nothing selected the list answers LB_ERR, and the stored symbol stays instead of becoming
  // -1.
  if (symbol != LB_ERR) changed |= StoreValue(item->image, static_cast<decltype(item->image)>(symbol));
  return changed;
}

INT_PTR UrlPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // An owner-drawn list can be measured while the dialog is still being created, before
      // WM_INITDIALOG, so this must not depend on a record or on the symbol images.
      if (measure->CtlID != IDC_URL_SYMBOLS) return FALSE;
      measure->itemHeight = kSymbolRowHeight;
      measure->itemWidth = kSymbolRowHeight;
      return TRUE;
    }
    case WM_DRAWITEM: {
      auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlID != IDC_URL_SYMBOLS) return FALSE;
      DrawSymbol(page, item);
      return TRUE;
    }
    case WM_INITDIALOG: {
      bool fresh = InitPageRecord(page, lParam);
      RecordNode* entry = PageRecord(page);
      if (fresh) {
        SendDlgItemMessageA(page, IDC_TOPIC_TITLE, EM_LIMITTEXT, kTitleChars, 0);
        SendDlgItemMessageA(page, IDC_URL_URL, EM_LIMITTEXT, MAX_PATH, 0);
        SetUpSymbolList(page);
      }
      RecordNode* item = EntryItem(entry);
      if (!entry) return TRUE;
      PageUpdate updating(page);
      // The URL lives in the entry itself, so it is shown even when the entry has no toc-item;
      // title and symbol are then left alone.
      SetControlText(page, IDC_URL_URL, RecordData<UrlData>(entry)->url);
      if (item) {
        SetControlText(page, IDC_TOPIC_TITLE, std::string(EntryTitle(item)).c_str());
        SendDlgItemMessageA(page, IDC_URL_SYMBOLS, LB_SETCURSEL, static_cast<WPARAM>(item->image), 0);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      RecordNode* item = EntryItem(PageRecord(page));
      if (!item || PageUpdate::Active(page)) return FALSE;
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if ((id == IDC_TOPIC_TITLE && code == EN_CHANGE) || (id == IDC_URL_SYMBOLS && code == LBN_SELCHANGE)) {
        if (StoreUrlTitleAndSymbol(page, item)) {
          SetDirty();
          UpdateToc();
        }
      }
      return FALSE;
    }
    case WM_NOTIFY: {
      if (!IsApplyNotification(lParam)) return FALSE;
      RecordNode* entry = PageRecord(page);
      if (!entry) return ApplyAnswer(page);
      char url[MAX_PATH + 1];
      GetControlText(page, IDC_URL_URL, url, sizeof(url));
      bool changed = StoreText(RecordData<UrlData>(entry)->url, url);
      if (RecordNode* item = EntryItem(entry)) changed |= StoreUrlTitleAndSymbol(page, item);
      if (changed) SetDirty();
      return ApplyAnswer(page);
    }
    case WM_DESTROY: {
      // The page's symbols leave the window with its property.
      const tsl::ImageListHandle images(static_cast<HIMAGELIST>(RemovePropA(page, kSymbolImagesProperty)));
      return FALSE;
    }
  }
  return FALSE;
}

// ---- Help page ----

INT_PTR HelpPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitPageRecord(page, lParam);
      return TRUE;
    case HELPM_SHOWCONTEXT:
      SendDlgItemMessageA(page, IDC_HELP_PANE, HELPM_SHOWCONTEXT, wParam, lParam);
      return TRUE;
    case WM_SIZE:
      SetWindowPos(GetDlgItem(page, IDC_HELP_PANE), nullptr, 0, 0, LOWORD(lParam), HIWORD(lParam),
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return FALSE;
  }
  return FALSE;
}

// ---- Unknown element: shown, never changed ----

// One tab stop at a quarter of the list's width, in dialog units.
int AttributeTabStop(HWND list) {
  RECT client;
  GetClientRect(list, &client);
  const int base = LOWORD(GetDialogBaseUnits());
  // A dialog unit is a quarter of the base width, so pixels become units as pixels * 4 / base. A
  // list 200 pixels wide with base 8 gives 50 * 4 / 8 = 25 units. 32 serves if the base comes out
  // as 0.
  return base > 0 ? client.right / 4 * 4 / base : 32;
}

// The width of the widest line as the list draws it: a tab stop in dialog
// units stands for quarters of the average width of the list's letters.
int WidestAttributeLine(HWND list, int tabStop) {
  const tsl::WindowDc windowDc(list);
  if (!windowDc) return 0;
  HDC dc = windowDc.get();
  const tsl::SelectedObject listFont(dc, reinterpret_cast<HFONT>(SendMessageA(list, WM_GETFONT, 0, 0)));
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  SIZE letters{};
  tsl::TextExtentUtf8(dc, std::string_view(kLetters, static_cast<size_t>(sizeof kLetters - 1)), &letters);
  // Adding 1 before halving rounds the average: 52 letters 364 pixels wide give 364 / 26 = 14,
  // then 15 / 2 = 7. A tab stop of 25 units is then 25 * 7 / 4, rounded to 44 pixels.
  const int average = (letters.cx / 26 + 1) / 2;
  int tabPixels = MulDiv(tabStop, average, 4);
  int widest = 0;
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const std::wstring line = tsl::WideText(tsl::ListItemText(list, i));
    if (line.empty()) continue;
    const DWORD extent = GetTabbedTextExtentW(dc, line.c_str(), static_cast<int>(line.size()), 1, &tabPixels);
    widest = std::max(widest, static_cast<int>(LOWORD(extent)) + average);
  }
  return widest;
}

void LoadUnknown(HWND page, RecordNode* record) {
  const auto* data = RecordData<UnknownData>(record);
  SetControlText(page, IDC_UNKNOWN_TAG, data->element);
  HWND list = GetDlgItem(page, IDC_UNKNOWN_ATTRIBUTES);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  const char* end = data->attributes + sizeof(data->attributes);
  // The block holds name, null, value, null and so on, ended by an empty name. With name `id` and
  // value `x`, the value starts at offset 3 and the next name at 5. `end` stops the walk where a
  // null is lacking: a name that runs to the end has no value and breaks the loop, and a value
  // that does so moves `name` past `end`.
  for (const char* name = data->attributes; name < end && *name;) {
    const char* value = name + strnlen(name, static_cast<size_t>(end - name)) + 1;
    if (value >= end) break;
    char line[300];
    // Two parts of at most 128 bytes, a tab and the null need 258 of the 300 bytes.
    wsprintfA(line, "%.128s\t%.128s", name, value);
    tsl::AddListText(list, line);
    name = value + strnlen(value, static_cast<size_t>(end - value)) + 1;
  }
  // A value wider than the list is read by scrolling it sideways.
  const int stop = static_cast<int>(GetWindowLongPtrA(list, GWLP_USERDATA));
  SendMessageA(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(WidestAttributeLine(list, stop)), 0);
}

INT_PTR UnknownPage(HWND page, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return message == WM_NOTIFY && IsApplyNotification(lParam) ? ApplyAnswer(page) : FALSE;
  bool fresh = InitPageRecord(page, lParam);
  if (fresh) {
    HWND list = GetDlgItem(page, IDC_UNKNOWN_ATTRIBUTES);
    // LoadUnknown reads the stop back from the list to measure its lines, so it has to be set
    // before the first fill.
    int stop = AttributeTabStop(list);
    SendMessageA(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&stop));
    // Kept for measuring the lines, as the list keeps no way to ask.
    SetWindowLongPtrA(list, GWLP_USERDATA, stop);
  }
  if (RecordNode* record = PageRecord(page)) LoadUnknown(page, record);
  return TRUE;
}

}  // namespace

// A type not listed leaves `*result` untouched and returns false; for the four listed, true is
// returned whatever the page function answers.
bool ContentsPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                         INT_PTR* result) {
  switch (type) {
    case REC_TOPIC: *result = TopicPage(page, message, wParam, lParam); return true;
    case REC_URL: *result = UrlPage(page, message, wParam, lParam); return true;
    case REC_HELP_PAGE: *result = HelpPage(page, message, wParam, lParam); return true;
    case REC_UNKNOWN: *result = UnknownPage(page, message, wParam, lParam); return true;
    default: return false;
  }
}

}  // namespace modbase
