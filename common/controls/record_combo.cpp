/*
 * Runs owner-drawn combo boxes whose item data are record pointers. Filling, selecting and reading
 * a box work on those pointers alone, so the records must live as long as their entries. Texts are
 * looked up whenever an entry is drawn or compared: catalogue records supply their own, and for
 * other types the dialog is asked while drawing. The dialog passes its messages to the handler
 * here, which returns 0 for those it leaves alone.
 */
#include "common/controls/record_combo.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>
#include <string_view>

#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "common/win/handles.h"
#include "common/controls/drawn_text.h"
#include "common/dialogs/list_text.h"
#include "common/text/string_resource.h"

namespace {

constexpr int kItemHeight = 15;
constexpr int kTextBytes = 260;

// Either value marks an entry without a record. CB_ERR is also -1, so GetSelectedComboRecord
// returns null for both kinds.
bool IsNone(ULONG_PTR data) { return data == 0 || data == static_cast<ULONG_PTR>(-1); }

// Catalogue records carry their own text; false for every other type.
bool CatalogueText(const RecordNode* record, std::string_view* text) {
  switch (record->type) {
    case REC_CATALOGUE_ITEM: *text = FieldText(RecordData<CatalogueItemData>(record)->name); return true;
    // Both types are read through CatalogueStyleData, so they must share its layout as far as the
    // name.
    case REC_CATALOGUE_STYLE:
    case REC_CATALOGUE_RECORD: *text = FieldText(RecordData<CatalogueStyleData>(record)->name); return true;
    case REC_CATALOGUE_ENTRY: *text = FieldText(RecordData<CatalogueEntryData>(record)->name); return true;
    default: return false;
  }
}

// Takes the string resource for an entry without a record, then the record's own text, and asks
// the dialog last.
std::string EntryText(HWND dialog, HWND combo, ULONG_PTR data, UINT noneStringId) {
  if (IsNone(data)) {
    char text[80] = "";
    LoadStringUtf8(reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE)), noneStringId, text,
                   sizeof text);
    return text;
  }
  auto* record = reinterpret_cast<RecordNode*>(data);
  std::string_view own;
  if (CatalogueText(record, &own)) return std::string(own);
  char text[kTextBytes] = "";
  // Borrows the tree view's text request, with the record in lParam. hwndFrom and idFrom name the
  // combo box, and the remaining item fields stay zero.
  NMTVDISPINFOA info{};  // ansi: record text request
  info.hdr.hwndFrom = combo;
  info.hdr.idFrom = GetDlgCtrlID(combo);
  info.hdr.code = TVN_GETDISPINFOA;  // ansi: record text request
  info.item.mask = TVIF_TEXT;
  info.item.pszText = text;
  info.item.cchTextMax = sizeof text;
  info.item.lParam = static_cast<LPARAM>(data);
  SendMessageA(dialog, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
  // Ends the text even if the answer filled all 260 bytes.
  text[sizeof text - 1] = '\0';
  // The dialog may point the item at a text of its own instead of filling the buffer.
  return info.item.pszText ? std::string(info.item.pszText) : std::string();
}

// The combo's own font (the dialog gives each control its font), else the
// dialog's; neither is the caller's to delete.
HGDIOBJ EntryFont(HWND dialog, HWND combo) {
  // WM_GETFONT returns null for a control that uses the system font, hence the further choices.
  if (auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(combo, WM_GETFONT, 0, 0))) return font;
  if (auto font = reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0))) return font;
  return GetStockObject(DEFAULT_GUI_FONT);
}

void DrawEntry(HWND dialog, HWND combo, const DRAWITEMSTRUCT& di, UINT noneStringId) {
  COLORREF fore, back;
  // Disabled comes first, so a selected entry of a disabled box is not highlighted.
  if (!IsWindowEnabled(combo)) {
    fore = GetSysColor(COLOR_BTNSHADOW);
    back = GetSysColor(COLOR_BTNFACE);
  } else if (di.itemState & ODS_SELECTED) {
    fore = GetSysColor(COLOR_HIGHLIGHTTEXT);
    back = GetSysColor(COLOR_HIGHLIGHT);
  } else {
    fore = GetSysColor(COLOR_WINDOWTEXT);
    back = GetSysColor(COLOR_WINDOW);
  }
  // An itemID of -1 means there is no item, as in an empty box; its itemData is not used and the
  // entry is drawn as the one without a record.
  ULONG_PTR data = di.itemID == static_cast<UINT>(-1) ? 0 : di.itemData;
  std::string text = EntryText(dialog, combo, data, noneStringId);
  // The entry reads in the font of the page around it, as every other
  // field of the page does.
  const tsl::SelectedObject font(di.hDC, EntryFont(dialog, combo));
  SetTextColor(di.hDC, fore);
  SetBkColor(di.hDC, back);
  // ETO_OPAQUE fills the whole item rectangle with the background colour, so the old content needs
  // no separate erasing.
  tsl::ExtTextOutUtf8(di.hDC, di.rcItem.left + 2, di.rcItem.top + 1, ETO_CLIPPED | ETO_OPAQUE, &di.rcItem, text);
}

// Orders two catalogue records by name without regard to case: "abc" and "ABD" give -1. Any pair
// with an entry of another kind counts as equal, so its order is not decided here.
int CompareEntries(const COMPAREITEMSTRUCT& ci) {
  if (IsNone(ci.itemData1) || IsNone(ci.itemData2)) return 0;
  std::string_view a, b;
  if (!CatalogueText(reinterpret_cast<RecordNode*>(ci.itemData1), &a) ||
      !CatalogueText(reinterpret_cast<RecordNode*>(ci.itemData2), &b))
    return 0;
  int order = CompareAsciiNoCase(a, b);
  return order < 0 ? -1 : order > 0 ? 1
                                    : 0;
}

}  // namespace

// Follows the next links from the given record; null just empties the box. Nothing is selected
// afterwards. Redrawing is off during the fill, so the box is invalidated at the end.
void FillRecordComboBox(HWND combo, RecordNode* first) {
  SendMessageA(combo, WM_SETREDRAW, FALSE, 0);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  for (RecordNode* record = first; record; record = record->next)
    tsl::AddComboData(combo, reinterpret_cast<LPARAM>(record));
  SendMessageA(combo, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(combo, nullptr, TRUE);
}

// Selects the first entry holding the record. If there is none, found stays -1, which clears the
// selection.
void SelectRecordInComboBox(HWND combo, RecordNode* record) {
  int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  int found = -1;
  for (int i = 0; i < count && found < 0; ++i)
    if (SendMessageA(combo, CB_GETITEMDATA, i, 0) == reinterpret_cast<LRESULT>(record)) found = i;
  SendMessageA(combo, CB_SETCURSEL, found, 0);
  // CB_SETCURSEL sends no CBN_SELCHANGE of its own. The notice is posted, so the parent handles it
  // after this call, and it goes out even when nothing was found.
  PostMessageA(GetParent(combo), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(combo), CBN_SELCHANGE),
               reinterpret_cast<LPARAM>(combo));
}

RecordNode* GetSelectedComboRecord(HWND combo) {
  LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (selected == CB_ERR) return nullptr;
  LRESULT data = SendMessageA(combo, CB_GETITEMDATA, selected, 0);
  return data == CB_ERR ? nullptr : reinterpret_cast<RecordNode*>(data);
}

INT_PTR HandleRecordComboMsgs(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, HWND combo, UINT noneStringId) {
  const UINT id = static_cast<UINT>(GetDlgCtrlID(combo));
  switch (msg) {
    case WM_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // MEASUREITEMSTRUCT has no window handle, so here the box is recognised by its control ID.
      if (mi->CtlID != id) return 0;
      mi->itemHeight = kItemHeight;
      return 1;
    }
    case WM_DRAWITEM: {
      auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      // Changes of focus alone are not drawn.
      if (di->hwndItem != combo || !(di->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) return 0;
      DrawEntry(dialog, combo, *di, noneStringId);
      return 1;
    }
    case WM_COMPAREITEM: {
      auto* ci = reinterpret_cast<COMPAREITEMSTRUCT*>(lParam);
      if (ci->hwndItem != combo) return 0;
      // The dialog procedure has to return this value directly, and 0 here means equal as well as
      // not handled.
      return CompareEntries(*ci);
    }
    case WM_PARENTNOTIFY: {
      if (LOWORD(wParam) != WM_RBUTTONDOWN) return 0;
      // The point arrives in the dialog's client coordinates, while the rectangle of the box and
      // the posted message use screen coordinates. These can be negative with several monitors and
      // are packed into 16 bits each, -5 as 0xFFFB, so the receiver must read them as signed.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(dialog, &p);
      RECT r;
      GetWindowRect(combo, &r);
      if (!PtInRect(&r, p)) return 0;
      PostMessageA(dialog, RECM_CONTEXTMENU, 0, MAKELPARAM(p.x, p.y));
      return 1;
    }
  }
  return 0;
}
