/*
 * Runs three modal dialogs: an About box, a remove confirmation and a tabbed dialog with pages for
 * a record and its chain of properties. ShowTrovixProperties builds a PropertiesHolder on its
 * stack and passes it to the dialog procedure, which keeps the pointer in DWLP_USER and fills the
 * tabs through the record handlers of the shared callback table. SwitchTrovixProperties exchanges
 * pages in a tab control that is already open, finding it as the parent of the calling page.
 */
#include "addins/tsltrovix/small_dialogs.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/dialogs/window_text.h"
#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_state.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/dialog_pages.h"
#include "common/dialogs/record_pages.h"
#include "common/settings/module_version.h"
#include "common/settings/settings.h"
#include "common/text/string_resource.h"
#include "common/text/text_format.h"
#include "winlib/record_tree.h"
#include "winlib/switched_properties.h"

namespace trovix {

namespace {

constexpr UINT_PTR kFocusTimer = 99;

INT_PTR CALLBACK TrovixAboutProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      CenterWindow(dialog);
      char version[128] = "";
      ReadGeneratorText(Instance(), version, sizeof(version));
      tsl::SetItemTextUtf8(dialog, IDC_TROVIX_VERSION, version);
      tsl::SetItemTextUtf8(dialog, IDC_TROVIX_USER, OptionValue("User").c_str());
      tsl::SetItemTextUtf8(dialog, IDC_TROVIX_COMPANY, OptionValue("Company").c_str());
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) EndDialog(dialog, LOWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}

// What the properties dialog (IDD_TROVIX_PROPERTIES) shows: the record, its title and its help page.
struct PropertiesHolder {
  RecordNode* record;
  char title[128];
  RecordNode* help;
  HWND current;
};

// A record whose type has no handler, dialog or page procedure gets no tab, and that is no error:
// the other records of the chain still get theirs.
void AddPage(HWND tabs, RecordNode* record) {
  RecordHandler* handler = State().table.GetRecordHandlerPntr(record->type);
  if (!handler || !handler->dialogId || !handler->pageProc) return;
  const int index = TabCtrl_GetItemCount(tabs);
  HWND page = InsertRecordTabPage(tabs, index, handler->module, handler->dialogId,
                                  reinterpret_cast<DLGPROC>(handler->pageProc), record);
  if (page) FitPageToTab(tabs, page);
}

void FillPages(HWND dialog, PropertiesHolder* holder) {
  HWND tabs = GetDlgItem(dialog, IDC_TROVIX_TABS);
  RecordNode* record = holder->record;
  // A record marked RECORD_SHOWFULL has a page of its own and its properties follow; otherwise the
  // first property leads. With properties A and B the tabs are record, A, B in the one case and A,
  // B in the other, before the help page.
  RecordNode* first = (record->flags & RECORD_SHOWFULL) ? record : record->properties;
  if (first) AddPage(tabs, first);
  if (first == record) {
    for (RecordNode* property = record->properties; property; property = property->properties) AddPage(tabs, property);
  } else if (first) {
    for (RecordNode* property = first->properties; property; property = property->properties) AddPage(tabs, property);
  }
  if (holder->help) {
    holder->help->order = first ? first->order : record->order;
    AddPage(tabs, holder->help);
  }
  KeepTabPagesFitted(tabs);
  TabCtrl_SetCurSel(tabs, 0);
  holder->current = nullptr;
  SelectTabPage(tabs, &holder->current);
}

INT_PTR CALLBACK TrovixPropertiesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored it. Windows sends messages such as WM_SETFONT earlier,
  // hence the tests of holder below.
  auto* holder = reinterpret_cast<PropertiesHolder*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      holder = reinterpret_cast<PropertiesHolder*>(lParam);
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      POINT cursor;
      GetCursorPos(&cursor);
      PlaceWindowAt(dialog, cursor);
      RECT rect;
      GetWindowRect(dialog, &rect);
      SetWindowPos(dialog, nullptr, rect.left - 10, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
      tsl::SetWindowTextUtf8(dialog, holder->title);
      HWND tabs = GetDlgItem(dialog, IDC_TROVIX_TABS);
      SetWindowLongA(tabs, GWL_STYLE, GetWindowLongA(tabs, GWL_STYLE) | WS_CLIPCHILDREN);
      // WS_EX_CONTROLPARENT lets the Tab key step into the controls of the pages, which are
      // children of the tab control.
      SetWindowLongA(tabs, GWL_EXSTYLE, GetWindowLongA(tabs, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
      FillPages(dialog, holder);
      SetTimer(dialog, kFocusTimer, 250, nullptr);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == kFocusTimer) {
        // Timers repeat until killed, so without this the focus would jump back to the first page
        // every 250 ms.
        KillTimer(dialog, kFocusTimer);
        FocusTabPage(GetDlgItem(dialog, IDC_TROVIX_TABS), 0, TRUE);
      }
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (holder && header->idFrom == IDC_TROVIX_TABS && header->code == TCN_SELCHANGE) {
        SelectTabPage(GetDlgItem(dialog, IDC_TROVIX_TABS), &holder->current);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (holder && holder->current) SendMessageA(holder->current, message, wParam, lParam);
      return TRUE;
    // Windows sends WM_DESTROY to the parent before its children are destroyed, so the pages still
    // exist here and can be applied.
    case WM_DESTROY:
      // Closing keeps the edits.
      ApplyTabPages(GetDlgItem(dialog, IDC_TROVIX_TABS));
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK DoConfirmRemoveMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      CenterWindow(dialog);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDYES || LOWORD(wParam) == IDNO || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

void ShowTrovixAbout(HWND owner) {
  RunModalDialog(Instance(), MAKEINTRESOURCEA(IDD_TROVIX_ABOUT), owner, TrovixAboutProc, 0);
}

// OK and Cancel both end the dialog with 0, the value also returned when there is no record or no
// handler lookup, so the result does not tell these apart.
INT_PTR ShowTrovixProperties(RecordNode* record, LPCSTR title) {
  TrovixState& state = State();
  if (!record || !state.table.GetRecordHandlerPntr) return 0;
  PropertiesHolder holder = {};
  holder.record = record;
  // The help page shows the help of the record's first page.
  struct {
    // The header and its zeroed data area lie on this stack. The pointer in holder stays valid
    // because the modal call returns only after the dialog has ended.
    RecordNode header;
    char data[64];
  } help = {};
  help.header.type = REC_HELP_PAGE;
  if (state.table.GetRecordHandlerPntr(REC_HELP_PAGE)) holder.help = &help.header;
  char label[128] = "";
  // The null test comes first because IS_INTRESOURCE is also true for 0, which stands for the
  // record's own label here.
  if (title && IS_INTRESOURCE(title)) {
    LoadStringUtf8(Instance(), static_cast<UINT>(reinterpret_cast<UINT_PTR>(title)), holder.title, sizeof(holder.title));
  } else {
    if (title) lstrcpynA(label, title, sizeof(label));
    else GetRecordLabel(record, label, sizeof(label));
    const std::string shown = label[0] ? FormatText(IDS_TROVIX_PROPERTIES_FOR, label) : LoadText(IDS_TROVIX_PROPERTIES);
    lstrcpynA(holder.title, shown.c_str(), sizeof(holder.title));
  }
  const INT_PTR result = RunModalDialog(Instance(), MAKEINTRESOURCEA(IDD_TROVIX_PROPERTIES),
                                        state.wizard ? state.wizard : GetActiveWindow(), TrovixPropertiesDialogProc,
                                        reinterpret_cast<LPARAM>(&holder));
  return result;
}

void TSL_API SwitchTrovixProperties(HWND page, RecordNode* record, ModuleEntry* engine) {
  HWND tabs = page ? GetParent(page) : nullptr;
  if (!tabs || !record) return;
  CallbackTable& table = State().table;
  // The pages of the former engine's property records go (those marked to
  // stay, the calling page's own among them, stay), and so do the records.
  int index = -1;
  // The last tab is left out of the walk. After a deletion the next tab moves into the same place,
  // so the position advances only past a tab that stays. With tabs P, A, B, Help and P calling, A
  // and B are both removed at position 1, and index stays 1 for the new pages.
  for (int at = 0; at < TabCtrl_GetItemCount(tabs) - 1;) {
    HWND shown = TabPage(tabs, at);
    RecordNode* owner = PageRecord(shown);
    if (!owner || shown == page || (owner->flags & RECORD_KEEPPAGE)) {
      ++at;
      continue;
    }
    if (index < 0) index = at;
    TabCtrl_DeleteItem(tabs, at);
    if (shown) DestroyWindow(shown);
  }
  if (index < 0) index = std::max(0, TabCtrl_GetItemCount(tabs) - 1);
  // The page windows are gone before the records they show are freed. The tail of the chain is
  // looked for only afterwards, since the old tail may be among the freed records.
  tsl::FreeSwitchedProperties(table, record);
  // The new engine's records get their pages before the help page.
  RecordNode* last = nullptr;
  for (RecordNode* property = record->properties; property; property = property->properties) last = property;
  if (engine && engine->proc) engine->proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(record), 0);
  // Only the records behind the former tail get pages here; those before it are passed over. When
  // no property was left, the walk starts at the head of the chain.
  for (RecordNode* added = last ? last->properties : record->properties; added; added = added->properties) {
    RecordHandler* handler = table.GetRecordHandlerPntr(added->type);
    if (!handler || !handler->dialogId || !handler->pageProc) continue;
    if (HWND made = InsertRecordTabPage(tabs, index, handler->module, handler->dialogId,
                                        reinterpret_cast<DLGPROC>(handler->pageProc), added)) {
      FitPageToTab(tabs, made);
      ++index;
    }
  }
}

INT_PTR ConfirmRemoveItem(HWND owner, RecordNode* record) {
  // The dialog for a whole branch is used only when the record has children and is not marked
  // RECORD_SIBLINGSONLY.
  const bool single = !record->child || (record->flags & RECORD_SIBLINGSONLY);
  return RunModalDialog(Instance(), MAKEINTRESOURCEA(single ? IDD_TROVIX_CONFIRM : IDD_TROVIX_CONFIRMTREE), owner,
                        DoConfirmRemoveMsgs, 0);
}

}  // namespace trovix
