// The record properties dialog (5080): the records of one owner in a tree,
// one property page per record of the selected kind, the help page last.
#include <windows.h>
#include <commctrl.h>

#include "apps/shared/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/dialog_pages.h"
#include "common/wizard_chart.h"

namespace press {

namespace {

// What the dialog edits: a list and the caption.
struct Holder {
  RecordNode** list;
  std::string title;
  bool global;
  RecordNode* entry = nullptr;  // the contents entry whose settings these are
};

struct DialogState {
  Holder* holder = nullptr;
  HWND current = nullptr;   // page shown
  intptr_t key = 0;         // kind of the records whose pages are shown
  bool keySet = false;
};

DialogState* StateOf(HWND dialog) { return reinterpret_cast<DialogState*>(GetWindowLongPtrA(dialog, DWLP_USER)); }

intptr_t KeyOf(RecordNode* record) {
  if (!(record->flags & RECORD_SHOWFULL) && !record->properties) return 1;
  if (record->type == REC_HEADFOOT) {
    const auto* data = RecordData<HeadFootData>(record);
    return (static_cast<intptr_t>(data->item) << 16) | data->module;
  }
  return record->type;
}

void RemovePages(HWND tabs, int keep) {
  while (TabCtrl_GetItemCount(tabs) > keep) {
    const int index = TabCtrl_GetItemCount(tabs) - 1 - keep + (keep ? 0 : 0);
    TCITEMA item{};
    item.mask = TCIF_PARAM;
    TabCtrl_GetItem(tabs, index, &item);
    HWND page = reinterpret_cast<HWND>(item.lParam);
    NMHDR apply{nullptr, 0, static_cast<UINT>(PSN_APPLY)};
    if (page) {
      SendMessageA(page, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&apply));
      DestroyWindow(page);
    }
    TabCtrl_DeleteItem(tabs, index);
  }
}

HWND AddPage(HWND tabs, int index, RecordNode* record) {
  RecordHandler* handler = Handler(record->type);
  if (!handler || !handler->dialogId || !handler->pageProc) return nullptr;
  const char* name = MAKEINTRESOURCEA(handler->dialogId);
  HWND page = CreatePageFromTemplate(handler->module, name, tabs, reinterpret_cast<DLGPROC>(handler->pageProc),
                                     reinterpret_cast<LPARAM>(record));
  if (!page) return nullptr;
  RECT area;
  GetClientRect(tabs, &area);
  TabCtrl_AdjustRect(tabs, FALSE, &area);
  SetWindowPos(page, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
               SWP_NOZORDER | SWP_HIDEWINDOW);
  char caption[128] = "";
  GetDialogTemplateCaption(handler->module, name, caption, sizeof(caption));
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_PARAM;
  item.pszText = caption;
  item.lParam = reinterpret_cast<LPARAM>(page);
  SendMessageA(tabs, TCM_INSERTITEMA, index, reinterpret_cast<LPARAM>(&item));
  return page;
}

void SwitchRecordTabs(HWND dialog, RecordNode* selected) {
  DialogState* state = StateOf(dialog);
  HWND tabs = GetDlgItem(dialog, IDC_PRESS_PROP_TABS);
  if (!selected) return;
  const intptr_t key = KeyOf(selected);
  // Another kind: new pages (the edits of the old ones are applied first).
  RemovePages(tabs, 0);
  state->current = nullptr;
  std::vector<RecordNode*> shown;
  if (selected->flags & RECORD_SHOWFULL) shown.push_back(selected);
  for (RecordNode* property = selected->properties; property; property = property->properties)
    shown.push_back(property);
  int index = 0;
  for (RecordNode* record : shown) {
    if (AddPage(tabs, index, record)) ++index;
  }
  if (RecordNode* help = State().helpPage) {
    help->order = selected->order;
    AddPage(tabs, index, help);
  }
  state->key = key;
  state->keySet = true;
  if (TabCtrl_GetItemCount(tabs) > 0) {
    TabCtrl_SetCurSel(tabs, 0);
    SelectTabPage(tabs, &state->current);
  }
}

void OnInitDialog(HWND dialog, Holder* holder) {
  auto* state = new DialogState;
  state->holder = holder;
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
  SetWindowTextA(dialog, holder->title.c_str());
  HWND tree = GetDlgItem(dialog, IDC_PRESS_PROP_TREE);
  TreeView_SetImageList(tree, State().recordImages, TVSIL_NORMAL);
  RefillRecordTree(tree, *holder->list);
  RecordNode* first = *holder->list;
  // One record without children: no tree, the pages take the whole width.
  if (first && !first->next && !first->child) {
    ShowWindow(tree, SW_HIDE);
    HWND tabs = GetDlgItem(dialog, IDC_PRESS_PROP_TABS);
    RECT tabsPlace, treePlace, closePlace;
    GetWindowRect(tabs, &tabsPlace);
    GetWindowRect(tree, &treePlace);
    GetWindowRect(GetDlgItem(dialog, IDOK), &closePlace);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&tabsPlace), 2);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&treePlace), 2);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&closePlace), 2);
    const int shift = tabsPlace.left - treePlace.left;
    SetWindowPos(tabs, nullptr, treePlace.left, tabsPlace.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
    SetWindowPos(GetDlgItem(dialog, IDOK), nullptr, closePlace.left - shift, closePlace.top, 0, 0,
                 SWP_NOZORDER | SWP_NOSIZE);
    RECT window;
    GetWindowRect(dialog, &window);
    SetWindowPos(dialog, nullptr, 0, 0, window.right - window.left - shift, window.bottom - window.top,
                 SWP_NOZORDER | SWP_NOMOVE);
  }
  SelectRecordInTree(tree, first);
  SwitchRecordTabs(dialog, first);
  FocusTabPage(GetDlgItem(dialog, IDC_PRESS_PROP_TABS), 0, TRUE);
}

// A record made by a command: shown in the tree with its pages.
void ShowNewRecord(HWND dialog, RecordNode* record) {
  HWND tree = GetDlgItem(dialog, IDC_PRESS_PROP_TREE);
  if (record) {
    RefillRecordTree(tree, *StateOf(dialog)->holder->list);
    SelectRecordInTree(tree, record);
    SwitchRecordTabs(dialog, record);
    FocusTabPage(GetDlgItem(dialog, IDC_PRESS_PROP_TABS), 0, TRUE);
    SetModified();
  }
  SetFocus(tree);
}

void RunCommand(HWND dialog, int command) {
  DialogState* state = StateOf(dialog);
  RecordNode* selected = GetSelectedRecord(GetDlgItem(dialog, IDC_PRESS_PROP_TREE));
  switch (command) {
    case IDM_STYLE_NEWCLASS:
      ShowNewRecord(dialog, NewStyleClass(dialog, state->holder->entry, selected));
      break;
    default:
      break;
  }
}

INT_PTR CALLBACK PropertiesProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState* state = StateOf(dialog);
  HWND tree = GetDlgItem(dialog, IDC_PRESS_PROP_TREE);
  if (state) {
    LRESULT result = 0;
    if (HandleRecordTreeMsgs(dialog, message, wParam, lParam, tree, state->holder->list, &result)) {
      if (message == WM_NOTIFY) SetWindowLongPtrA(dialog, DWLP_MSGRESULT, result);
      return TRUE;
    }
  }
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(dialog, reinterpret_cast<Holder*>(lParam));
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (reinterpret_cast<HWND>(lParam) == tree && HIWORD(wParam) == 1) {
        SwitchRecordTabs(dialog, GetSelectedRecord(tree));
        return TRUE;
      }
      if (LOWORD(wParam) == IDM_STYLE_NEWCLASS && state) {
        RunCommand(dialog, LOWORD(wParam));
        return TRUE;
      }
      if (state && state->current) SendMessageA(state->current, message, wParam, lParam);
      return TRUE;
    case RECORDTREEM_CONTEXTMENU:
      if (state && wParam == IDM_STYLE_NEWCLASS) RunCommand(dialog, static_cast<int>(wParam));
      return TRUE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->idFrom == IDC_PRESS_PROP_TABS && header->code == TCN_SELCHANGE && state) {
        SelectTabPage(header->hwndFrom, &state->current);
        FocusTabPage(header->hwndFrom, 0, FALSE);
      }
      return TRUE;
    }
    case WM_DESTROY:
      if (state) {
        ApplyTabPages(GetDlgItem(dialog, IDC_PRESS_PROP_TABS));
        delete state;
        SetWindowLongPtrA(dialog, DWLP_USER, 0);
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR RunProperties(HWND owner, Holder& holder) {
  if (!holder.global) SetWizardStep(IDS_STEP_FILE_PROPERTIES);
  const INT_PTR result = DialogBoxParamA(Instance(), MAKEINTRESOURCEA(IDD_PRESS_PROPERTIES), owner,
                                         PropertiesProc, reinterpret_cast<LPARAM>(&holder));
  SetWizardStep(IDS_STEP_SELECT_TAB);
  return result;
}

}  // namespace

INT_PTR TSL_API ShowGenericProperties(RecordNode* list, LPCSTR title) {
  // The list is handed over by value; edits reach it through its records.
  RecordNode* head = list;
  RecordNode** where = list == Table().GlobalSettingsList ? &Table().GlobalSettingsList : &head;
  Holder holder{where, IS_INTRESOURCE(title) ? LoadText(static_cast<UINT>(reinterpret_cast<uintptr_t>(title)))
                                             : std::string(title ? title : ""),
                IS_INTRESOURCE(title)};
  RunProperties(State().main, holder);
  return 1;
}

INT_PTR ShowRecordProperties(HWND owner, RecordNode* entry) {
  if (!entry) return 0;
  auto* data = RecordData<TocItemData>(entry);
  const std::string name = data->src[0] ? FileNameOf(data->src) : LoadText(IDS_URL_LINK);
  Holder holder{&data->fileLayout, FormatText(IDS_PROPERTIES_FOR, name.c_str()), false, entry};
  return RunProperties(owner, holder);
}

}  // namespace press
