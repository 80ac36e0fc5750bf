// List boxes (and property grids, which answer the same messages) whose
// item data are records; and the font list callback for choices of fonts.
#include <windows.h>

#include "common/controls/property_grid.h"
#include "common/dialogs/list_text.h"

void TSL_API FillRecordListBox(HWND list, RecordNode* first) {
  SendMessageA(list, WM_SETREDRAW, FALSE, 0);
  SendMessageA(list, LB_RESETCONTENT, 0, 0);
  // WS_GROUP on the list asks for the checked records only.
  const bool checkedOnly = (GetWindowLongA(list, GWL_STYLE) & WS_GROUP) != 0;
  for (RecordNode* record = first; record; record = record->next) {
    if (checkedOnly && !(record->flags & RECORD_CHECKED)) continue;
    tsl::AddListData(list, reinterpret_cast<LPARAM>(record));
  }
  SendMessageA(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

void TSL_API RefillRecordListBox(HWND list, RecordNode* first, RecordNode* select) {
  if (!select) select = GetSelectedListRecord(list);
  FillRecordListBox(list, first);
  SelectRecordInListBox(list, select);
}

void TSL_API SelectRecordInListBox(HWND list, RecordNode* record) {
  LRESULT count = SendMessageA(list, LB_GETCOUNT, 0, 0);
  WPARAM found = static_cast<WPARAM>(-1);
  for (LRESULT i = 0; i < count; ++i) {
    if (SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == reinterpret_cast<LRESULT>(record)) {
      found = static_cast<WPARAM>(i);
      break;
    }
  }
  SendMessageA(list, LB_SETCURSEL, found, 0);
  PostMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), LBN_SELCHANGE),
               reinterpret_cast<LPARAM>(list));
}

RecordNode* TSL_API GetSelectedListRecord(HWND list) {
  LRESULT index = SendMessageA(list, LB_GETCURSEL, 0, 0);
  if (index < 0) return nullptr;
  LRESULT data = SendMessageA(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0);
  return data == LB_ERR ? nullptr : reinterpret_cast<RecordNode*>(data);
}

int CALLBACK EnumFontFamExListProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM list) {
  if (font->lfCharSet == SYMBOL_CHARSET) return 1;
  HWND box = reinterpret_cast<HWND>(list);
  if (tsl::FindListText(box, font->lfFaceName, true, -1) == LB_ERR)
    tsl::AddListText(box, font->lfFaceName);
  return 1;
}
