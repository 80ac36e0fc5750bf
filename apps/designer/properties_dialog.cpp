// Dialog 5080, the record properties the engines' layout windows open
// (the designer's ShowGenericProperties): one tab per page of the record
// and of the records of its property list, each page made by its record
// type's handler; the pages apply their edits when the dialog ends.
#include <windows.h>
#include <commctrl.h>

#include <string>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "common/dialogs/dialog_pages.h"
#include "common/text/text_format.h"
#include "winlib/record_tree.h"

namespace designer {

namespace {

struct PropertiesRequest {
  CallbackTable* table;
  RecordNode* record;
  std::string title;
  HWND current = nullptr;  // the shown page
};

constexpr UINT_PTR kFocusTimer = 99;

HWND Tabs(HWND dialog) { return GetDlgItem(dialog, IDC_PROPERTIES_TABS); }

void AddPage(HWND tabs, PropertiesRequest* request, RecordNode* record) {
  RecordHandler* handler = request->table->GetRecordHandlerPntr(record->type);
  if (!handler || !handler->dialogId || !handler->pageProc) return;
  const int index = TabCtrl_GetItemCount(tabs);
  HWND page = InsertRecordTabPage(tabs, index, handler->module, handler->dialogId,
                                  reinterpret_cast<DLGPROC>(handler->pageProc), record);
  if (!page) return;
  FitPageToTab(tabs, page);
  ShowWindow(page, SW_HIDE);
}

void OnInitDialog(HWND dialog, PropertiesRequest* request) {
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(request));
  char caption[512] = "";
  FormatResourceText(caption, sizeof caption, State().instance, MAKEINTRESOURCEA(IDS_PROPERTIES_FOR),
                     request->title.c_str());
  SetWindowTextA(dialog, caption);
  POINT at;
  GetCursorPos(&at);
  PlaceDialogNear(dialog, POINT{at.x - 10, at.y});
  HWND tabs = Tabs(dialog);
  SetWindowLongA(tabs, GWL_STYLE, GetWindowLongA(tabs, GWL_STYLE) | WS_CLIPCHILDREN);
  SetWindowLongA(tabs, GWL_EXSTYLE, GetWindowLongA(tabs, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  // The record itself only when it has a page of its own to show, then its
  // property records.
  if (request->record->flags & RECORD_SHOWFULL) AddPage(tabs, request, request->record);
  for (RecordNode* property = request->record->properties; property; property = property->properties)
    AddPage(tabs, request, property);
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

INT_PTR ShowDesignerProperties(CallbackTable* table, RecordNode* record, const char* title) {
  if (!table || !record) return 0;
  PropertiesRequest request{table, record, title ? title : ""};
  return DialogBoxParamA(State().instance, MAKEINTRESOURCEA(IDD_RECORD_PROPERTIES), GetActiveWindow(),
                         PropertiesDialogProc, reinterpret_cast<LPARAM>(&request));
}

}  // namespace designer
