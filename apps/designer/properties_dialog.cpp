// Dialog 5080, the record properties the engines' layout windows open
// (the designer's ShowGenericProperties): one tab per page of the record
// and of the records of its property list, each page made by its record
// type's handler, and the help page last; the pages apply their edits when
// the dialog ends. A page that changes the record's engine has the pages
// of the old engine's records replaced by the new one's.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/dialog_pages.h"
#include "common/text/text_format.h"
#include "interfaces/record_types.h"
#include "winlib/record_tree.h"
#include "winlib/switched_properties.h"
#include "common/dialogs/window_text.h"

namespace designer {

namespace {

struct PropertiesRequest {
  CallbackTable* table;
  RecordNode* record;
  std::string title;
  RecordNode* help;
  HWND current = nullptr;  // the shown page
};

constexpr UINT_PTR kFocusTimer = 99;

HWND Tabs(HWND dialog) { return GetDlgItem(dialog, IDC_PROPERTIES_TABS); }

// A page for the record before the tab `index`; null when its type has none.
HWND AddPage(HWND tabs, CallbackTable* table, RecordNode* record, int index) {
  RecordHandler* handler = table->GetRecordHandlerPntr(record->type);
  if (!handler || !handler->dialogId || !handler->pageProc) return nullptr;
  HWND page = InsertRecordTabPage(tabs, index, handler->module, handler->dialogId,
                                  reinterpret_cast<DLGPROC>(handler->pageProc), record);
  if (!page) return nullptr;
  FitPageToTab(tabs, page);
  ShowWindow(page, SW_HIDE);
  return page;
}

void AppendPage(HWND tabs, PropertiesRequest* request, RecordNode* record) {
  AddPage(tabs, request->table, record, TabCtrl_GetItemCount(tabs));
}

RecordNode* RecordOfPage(HWND page) {
  return page ? reinterpret_cast<RecordNode*>(GetWindowLongPtrA(page, DWLP_USER)) : nullptr;
}

void OnInitDialog(HWND dialog, PropertiesRequest* request) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(request));
  tsl::SetWindowTextUtf8(dialog, WholeResourceText(State().instance, MAKEINTRESOURCEA(IDS_PROPERTIES_FOR), request->title.c_str()).c_str());
  POINT at;
  GetCursorPos(&at);
  PlaceDialogNear(dialog, POINT{at.x - 10, at.y});
  HWND tabs = Tabs(dialog);
  SetWindowLongA(tabs, GWL_STYLE, GetWindowLongA(tabs, GWL_STYLE) | WS_CLIPCHILDREN);
  SetWindowLongA(tabs, GWL_EXSTYLE, GetWindowLongA(tabs, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  // The record itself only when it has a page of its own to show, then its
  // property records.
  if (request->record->flags & RECORD_SHOWFULL) AppendPage(tabs, request, request->record);
  for (RecordNode* property = request->record->properties; property; property = property->properties)
    AppendPage(tabs, request, property);
  if (request->help) AppendPage(tabs, request, request->help);
  KeepTabPagesFitted(tabs);
  if (TabCtrl_GetItemCount(tabs) > 0) {
    TabCtrl_SetCurSel(tabs, 0);
    SelectTabPage(tabs, &request->current);
  }
  SetTimer(dialog, kFocusTimer, 250, nullptr);
}

INT_PTR CALLBACK PropertiesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* request = reinterpret_cast<PropertiesRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog, reinterpret_cast<PropertiesRequest*>(lParam));
      return FALSE;
    case WM_TIMER:
      if (wParam != kFocusTimer) return FALSE;
      KillTimer(dialog, kFocusTimer);
      FocusTabPage(Tabs(dialog), 0, TRUE);
      return TRUE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (request && header->hwndFrom == Tabs(dialog) && header->code == static_cast<UINT>(TCN_SELCHANGE))
        SelectTabPage(Tabs(dialog), &request->current);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
      } else if (request && request->current) {
        SendMessageA(request->current, message, wParam, lParam);
      }
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, kFocusTimer);
      ApplyTabPages(Tabs(dialog));
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

INT_PTR ShowDesignerProperties(CallbackTable* table, RecordNode* holder, RecordNode* help) {
  if (!table || !holder || holder->type != REC_TOC_ITEM || !RecordData<TocItemData>(holder)->fileLayout) return 0;
  const auto* data = RecordData<TocItemData>(holder);
  PropertiesRequest request{table, data->fileLayout, data->title, help};
  return RunModalDialog(State().instance, MAKEINTRESOURCEA(IDD_RECORD_PROPERTIES), GetActiveWindow(),
                        PropertiesDialogProc, reinterpret_cast<LPARAM>(&request));
}

void SwitchDesignerProperties(CallbackTable* table, HWND page, RecordNode* record, ModuleEntry* engine) {
  HWND tabs = page ? GetParent(page) : nullptr;
  HWND dialog = tabs ? GetParent(tabs) : nullptr;
  auto* request = dialog ? reinterpret_cast<PropertiesRequest*>(GetWindowLongPtrA(dialog, DWLP_USER)) : nullptr;
  if (!table || !request || !record || GetDlgCtrlID(tabs) != IDC_PROPERTIES_TABS) return;
  // Every tab but the help tab whose record is not kept goes; new pages
  // take the place of the first one gone.
  int index = -1;
  for (int tab = 0; tab < TabCtrl_GetItemCount(tabs) - 1;) {
    HWND shown = TabPage(tabs, tab);
    RecordNode* owner = RecordOfPage(shown);
    if (owner && (owner->flags & RECORD_KEEPPAGE)) {
      ++tab;
      continue;
    }
    if (index < 0) index = tab;
    if (shown == request->current) request->current = page;
    TabCtrl_DeleteItem(tabs, tab);
    if (shown && shown != page) DestroyWindow(shown);
  }
  if (index < 0) index = TabCtrl_GetItemCount(tabs) - 1;
  RecordNode* lastKept = tsl::FreeSwitchedProperties(*table, record);
  if (engine && engine->proc) engine->proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(record), 0);
  for (RecordNode* added = lastKept ? lastKept->properties : record->properties; added; added = added->properties)
    if (AddPage(tabs, table, added, index)) ++index;
}

}  // namespace designer
