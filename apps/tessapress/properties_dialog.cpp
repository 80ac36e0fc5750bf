// The record properties dialog (5080): the records of one owner in a tree,
// one property page per record of the selected kind, the help page last.
#include <windows.h>
#include <commctrl.h>

#include "common/dialogs/dialog_boxes.h"
#include "common/resource_ids.h"
#include "common/win/handles.h"
#include "winlib/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"
#include "common/dialogs/dialog_pages.h"
#include "common/controls/help_pane.h"
#include "common/dialogs/record_pages.h"
#include "common/controls/wizard_chart.h"
#include "common/dialogs/menu_text.h"
#include "common/dialogs/window_text.h"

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
  HWND current = nullptr;  // page shown
  intptr_t key = 0;        // kind of the records whose pages are shown
  bool keySet = false;
  bool helpChosen = false;  // the author chose the help tab
};

// Disabled until a record is selected.
const ButtonTemplate kPropertiesToolbar[] = {
    {22, IDM_ENTRY_NEW, 0, 0, {}, 0, 0},
    {11, IDM_ENTRY_DELETE, 0, 0, {}, 0, 0},
    {16, IDM_ENTRY_UP, 0, 0, {}, 0, 0},
    {17, IDM_ENTRY_DOWN, 0, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {28, IDM_ENTRY_CUT, 0, 0, {}, 0, 0},
    {29, IDM_ENTRY_COPY, 0, 0, {}, 0, 0},
    {30, IDM_ENTRY_PASTE, 0, 0, {}, 0, 0},
    {-1, 0, 0, 0, {}, 0, 0},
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

// Removes every tab but the last `keep` (the help page), each page applying
// its edits before it goes.
void RemovePages(HWND tabs, int keep) {
  while (TabCtrl_GetItemCount(tabs) > keep) {
    const int index = TabCtrl_GetItemCount(tabs) - 1 - keep;
    HWND page = TabPage(tabs, index);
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
  if (!handler) return nullptr;
  HWND page = InsertRecordTabPage(tabs, index, handler->module, handler->dialogId,
                                  reinterpret_cast<DLGPROC>(handler->pageProc), record);
  if (!page) return nullptr;
  // Below the tab row, which exists only once a tab does: a page placed
  // before would cover the tabs' names.
  FitPageToTab(tabs, page);
  ShowWindow(page, SW_HIDE);
  return page;
}

// A record of the kind already shown: each page keeps its window and is
// given the new record (the old one's edits applied first). False when the
// pages do not match the records one for one.
bool ReusePages(HWND tabs, const std::vector<RecordNode*>& shown) {
  RecordNode* help = State().helpPage;
  const size_t count = shown.size() + (help ? 1 : 0);
  if (static_cast<size_t>(TabCtrl_GetItemCount(tabs)) != count) return false;
  std::vector<HWND> pages;
  for (size_t index = 0; index < count; ++index) {
    HWND page = TabPage(tabs, static_cast<int>(index));
    if (!page) return false;
    pages.push_back(page);
  }
  for (size_t index = 0; index < count; ++index) {
    RecordNode* record = index < shown.size() ? shown[index] : help;
    NMHDR apply{nullptr, 0, static_cast<UINT>(PSN_APPLY)};
    SendMessageA(pages[index], WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&apply));
    // Pages take their record in a property-sheet page block; a block
    // without a size tells a page it is set up already.
    PROPSHEETPAGEA sheet{};
    sheet.lParam = reinterpret_cast<LPARAM>(record);
    SendMessageA(pages[index], WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&sheet));
  }
  return true;
}

void SwitchRecordTabs(HWND dialog, RecordNode* selected) {
  DialogState* state = StateOf(dialog);
  HWND tabs = GetDlgItem(dialog, IDC_PRESS_PROP_TABS);
  if (!selected) return;
  const intptr_t key = KeyOf(selected);
  std::vector<RecordNode*> shown;
  if (selected->flags & RECORD_SHOWFULL) shown.push_back(selected);
  for (RecordNode* property = selected->properties; property; property = property->properties)
    shown.push_back(property);
  // The help page is the last tab and outlives every switch. Once the
  // author has chosen it, it stays shown; shown only because it was alone,
  // it gives way to the next record's first page.
  RecordNode* help = State().helpPage;
  HWND helpPage = nullptr;
  if (HWND last = TabPage(tabs, TabCtrl_GetItemCount(tabs) - 1); help && PageRecord(last) == help)
    helpPage = last;
  const bool helpShown = helpPage && state->helpChosen && state->current == helpPage;
  if (!(state->keySet && key == state->key && ReusePages(tabs, shown))) {
    // Another kind: new pages before the help page (the edits of the old
    // ones are applied first).
    RemovePages(tabs, helpPage ? 1 : 0);
    if (!helpShown) state->current = nullptr;
    int index = 0;
    for (RecordNode* record : shown) {
      if (AddPage(tabs, index, record)) ++index;
    }
    if (help && !helpPage) AddPage(tabs, index, help);
    state->key = key;
    state->keySet = true;
    if (helpShown) {
      TabCtrl_SetCurSel(tabs, TabCtrl_GetItemCount(tabs) - 1);
    } else if (TabCtrl_GetItemCount(tabs) > 0) {
      TabCtrl_SetCurSel(tabs, 0);
      SelectTabPage(tabs, &state->current);
    }
  }
  // Help shown while another record is chosen: help for the new record's
  // page just before it.
  if (helpShown) {
    if (RecordNode* before = PageRecord(TabPage(tabs, TabCtrl_GetItemCount(tabs) - 2)))
      SendMessageA(helpPage, HELPM_SHOWCONTEXT, 0, before->order);
  }
}

void OnInitDialog(HWND dialog, Holder* holder) {
  auto* state = new DialogState;
  state->holder = holder;
  SetWindowLongPtrA(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(state));
  tsl::SetWindowTextUtf8(dialog, holder->title.c_str());
  HWND tree = GetDlgItem(dialog, IDC_PRESS_PROP_TREE);
  // The toolbar takes the tree's top; the tree moves 25 pixels down.
  RECT treePlace;
  GetWindowRect(tree, &treePlace);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&treePlace), 2);
  HWND toolbar = CreateToolbarControl(dialog, IDC_PRESS_TOOLBAR, kPropertiesToolbar);
  SetWindowPos(toolbar, nullptr, treePlace.left, treePlace.top, treePlace.right - treePlace.left, 25,
               SWP_NOZORDER);
  SetWindowPos(tree, nullptr, treePlace.left, treePlace.top + 25, treePlace.right - treePlace.left,
               treePlace.bottom - treePlace.top - 25, SWP_NOZORDER);
  TreeView_SetImageList(tree, State().recordImages.get(), TVSIL_NORMAL);
  RefillRecordTree(tree, *holder->list);
  RecordNode* first = *holder->list;
  // One record without children: no tree, the pages take the whole width.
  if (first && !first->next && !first->child) {
    ShowWindow(tree, SW_HIDE);
    ShowWindow(toolbar, SW_HIDE);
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

void Refresh(HWND dialog) {
  RecordNode* record = GetSelectedRecord(GetDlgItem(dialog, IDC_PRESS_PROP_TREE));
  const uint32_t flags = record ? record->flags : 0;
  const bool movable = (flags & RECORD_MOVABLE) != 0;
  EnableToolbarButton(dialog, IDM_ENTRY_NEW, record && (flags & RECORD_HASMENU));
  EnableToolbarButton(dialog, IDM_ENTRY_DELETE, record && !(flags & RECORD_FIXED));
  EnableToolbarButton(dialog, IDM_ENTRY_UP, record && movable && record->prev);
  EnableToolbarButton(dialog, IDM_ENTRY_DOWN, record && movable && record->next);
  EnableToolbarButton(dialog, IDM_ENTRY_CUT, record && !(flags & RECORD_FIXED));
  EnableToolbarButton(dialog, IDM_ENTRY_COPY, record != nullptr);
  EnableToolbarButton(dialog, IDM_ENTRY_PASTE, ClipboardFitsRecord(dialog, record));
}

// The type a New command makes under a record: the item type of a
// folder, else the record's own.
int NewTypeFor(const RecordNode* node) {
  switch (node->type) {
    case REC_META_TAGS: return REC_META;
    case REC_HTML_TAGS: return REC_HTML_TAG;
    case REC_SEARCH_FOLDER: return REC_SEARCH;
    case REC_BAGGAGE_FILES: return REC_BAGGAGE_FILE;
    case REC_STYLESHEET_FILES: return REC_STYLESHEET;
    case REC_TARGETS: return REC_TARGET;
    default: return node->type;
  }
}

// The record whose menu a New command shows: an item of a style, script
// or header/footer folder stands for its folder.
RecordNode* NewMenuOwner(RecordNode* node) {
  switch (node->type) {
    case REC_CLASS:
    case REC_PATTERN:
    case REC_SCRIPT_FILE:
    case REC_SCRIPT_INLINE:
    case REC_HEADFOOT:
      return node->parent ? node->parent : node;
    default:
      return node;
  }
}

bool HasMenuOfItsType(const RecordNode* node) {
  switch (node->type) {
    case REC_CLASS:
    case REC_PATTERN:
    case REC_SCRIPT_FILE:
    case REC_SCRIPT_INLINE:
    case REC_HEADFOOT:
    case REC_PAGE_STYLES:
    case REC_PARA_STYLES:
    case REC_CHAR_STYLES:
    case REC_HEADERS:
    case REC_FOOTERS:
    case REC_SCRIPTS:
      return true;
    default:
      return false;
  }
}

std::vector<ModuleEntry*> FooterProcs() {
  std::vector<ModuleEntry*> footers;
  for (ModuleEntry* entry = Table().ModuleList; entry; entry = entry->next) {
    if (entry->kind == PROC_KIND_FOOTER) footers.push_back(entry);
  }
  return footers;
}

// Headers and footers: one "New <footer> ..." per footer proc (and Delete
// for a header or footer itself).
HMENU FooterMenu(const RecordNode* node) {
  HMENU menu = CreatePopupMenu();
  int index = 0;
  for (ModuleEntry* footer : FooterProcs()) {
    char name[129] = "";
    footer->proc(0, EXTM_GETNAME, 128, reinterpret_cast<LPARAM>(name));
    name[128] = 0;
    tsl::AppendMenuText(menu, MF_STRING, IDM_FOOTER_FIRST + index++, FormatText(IDS_NEW_FOOTER, name).c_str());
  }
  if (node->type == REC_HEADFOOT) {
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    tsl::AppendMenuText(menu, MF_STRING, IDM_ENTRY_DELETE, LoadText(IDS_DELETE).c_str());
  }
  return menu;
}

// The context menu of a record by its type; null for types without one.
HMENU RecordMenu(HWND dialog, RecordNode* node) {
  int submenu = -1;
  switch (node->type) {
    case REC_CLASS:
    case REC_PATTERN:
      submenu = POPUP_STYLE;
      break;
    case REC_PAGE_STYLES:
    case REC_PARA_STYLES:
    case REC_CHAR_STYLES:
      submenu = POPUP_STYLES;
      break;
    case REC_HEADERS:
    case REC_FOOTERS:
    case REC_HEADFOOT:
      return FooterMenu(node);
    case REC_META_TAGS:
    case REC_HTML_TAGS:
    case REC_SEARCH_FOLDER:
    case REC_BAGGAGE_FILES:
    case REC_STYLESHEET_FILES:
    case REC_TARGETS:
      submenu = POPUP_GENERALS;
      break;
    case REC_SCRIPTS:
      submenu = POPUP_SCRIPTS;
      break;
    case REC_META:
    case REC_BAGGAGE_FILE:
    case REC_STYLESHEET:
    case REC_HTML_TAG:
    case REC_SEARCH:
    case REC_TARGET:
      submenu = POPUP_GENERAL;
      break;
    case REC_SCRIPT_FILE:
    case REC_SCRIPT_INLINE:
      submenu = POPUP_SCRIPT;
      break;
    default:
      return nullptr;
  }
  return LoadRecordMenu(submenu, node, ClipboardFitsRecord(dialog, node));
}

// Runs a record's menu at the point; returns the command chosen or 0.
int TrackRecordMenu(HWND dialog, RecordNode* node, POINT at) {
  const tsl::MenuHandle menu(node ? RecordMenu(dialog, node) : nullptr);
  if (!menu) return 0;
  return TrackPopupMenu(menu.get(), TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, dialog, nullptr);
}

// The folder a new script goes into when a script is selected.
RecordNode* ScriptFolder(RecordNode* node) {
  return node->type == REC_SCRIPT_FILE || node->type == REC_SCRIPT_INLINE ? node->parent : node;
}

RecordNode* CreateUnder(int type, WPARAM p1, RecordNode* node) { return node ? CreateRecord(type, p1, node) : nullptr; }

void RunCommand(HWND dialog, int command, POINT at) {
  DialogState* state = StateOf(dialog);
  HWND tree = GetDlgItem(dialog, IDC_PRESS_PROP_TREE);
  RecordNode** list = state->holder->list;
  RecordNode* node = GetSelectedRecord(tree);
  if (command == 0) command = TrackRecordMenu(dialog, node, at);
  RecordNode* made = nullptr;
  switch (command) {
    case IDM_ENTRY_NEW:
      if (node) made = CreateUnder(NewTypeFor(node), 0, node);
      break;
    case IDM_ENTRY_DELETE:
      DeleteTocEntry(dialog, tree, list, node, false);
      break;
    case IDM_ENTRY_UP:
    case IDM_ENTRY_DOWN:
      if (node && (command == IDM_ENTRY_UP ? MoveTreeEntryUp(list, node) : MoveTreeEntryDown(list, node))) {
        RefillRecordTree(tree, *list);
        SelectRecordInTree(tree, node);
        SetModified();
      }
      break;
    case IDM_ENTRY_CUT:
      if (node && !(node->flags & RECORD_FIXED) && CopyRecordsToClipboard(dialog, node, false))
        DeleteTocEntry(dialog, tree, list, node, true);
      break;
    case IDM_ENTRY_COPY:
      (void)CopyRecordsToClipboard(dialog, node, false);  // a failure is said in its box
      break;
    case IDM_ENTRY_PASTE:
      if (node) PasteRecords(tree, list, node);
      break;
    case IDM_SCRIPT_FILE:
      if (node) made = CreateUnder(REC_SCRIPT_FILE, 0, ScriptFolder(node));
      break;
    case IDM_SCRIPT_JAVASCRIPT:
    case IDM_SCRIPT_VBSCRIPT:
      if (node) made = CreateUnder(REC_SCRIPT_INLINE, command == IDM_SCRIPT_VBSCRIPT ? 1 : 0, ScriptFolder(node));
      break;
    case IDM_STYLE_NEWCLASS:
      made = NewStyleClass(dialog, state->holder->entry, node);
      break;
    case IDM_STYLE_PATTERN:
      made = CreateUnder(REC_PATTERN, 0, node);
      break;
    default:
      if (command >= IDM_FOOTER_FIRST && node) {
        const std::vector<ModuleEntry*> footers = FooterProcs();
        const size_t index = static_cast<size_t>(command - IDM_FOOTER_FIRST);
        if (index < footers.size())
          made = CreateUnder(REC_HEADFOOT, reinterpret_cast<WPARAM>(footers[index]), node);
      }
      break;
  }
  if (made) ShowNewRecord(dialog, made);
  SetFocus(tree);
  PostMessageA(dialog, RECORDTREEM_SELCHANGED, 0, 0);
}

void OnCommand(HWND dialog, int command, HWND from, int code) {
  DialogState* state = StateOf(dialog);
  HWND tree = GetDlgItem(dialog, IDC_PRESS_PROP_TREE);
  POINT cursor;
  GetCursorPos(&cursor);
  switch (command) {
    case IDOK:
    case IDCANCEL:
      EndDialog(dialog, 1);
      return;
    case IDM_ENTRY_NEW: {
      // A style, script or header folder offers what may be made in it.
      RecordNode* node = GetSelectedRecord(tree);
      if (node && HasMenuOfItsType(node)) {
        RecordNode* owner = NewMenuOwner(node);
        SelectRecordInTree(tree, owner);
        if (const int chosen = TrackRecordMenu(dialog, owner, cursor)) RunCommand(dialog, chosen, cursor);
      } else {
        PostMessageA(dialog, RECM_CONTEXTMENU, IDM_ENTRY_NEW, MAKELPARAM(cursor.x, cursor.y));
      }
      return;
    }
    case IDM_ENTRY_DELETE:
    case IDM_ENTRY_UP:
    case IDM_ENTRY_DOWN:
    case IDM_ENTRY_CUT:
    case IDM_ENTRY_COPY:
    case IDM_ENTRY_PASTE:
      PostMessageA(dialog, RECM_CONTEXTMENU, command, MAKELPARAM(cursor.x, cursor.y));
      return;
    default:
      break;
  }
  if (from == tree) {
    if (code == RECORDTREEN_SELCHANGED) {
      SwitchRecordTabs(dialog, GetSelectedRecord(tree));
      PostMessageA(dialog, RECORDTREEM_SELCHANGED, 0, 0);
    } else if (code == RECORDTREEN_DROPPED) {
      SetModified();
    }
    return;
  }
  if (state && state->current) SendMessageA(state->current, WM_COMMAND, MAKEWPARAM(command, code), reinterpret_cast<LPARAM>(from));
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
      if (state) {
        OnCommand(dialog, LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      } else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 1);
      }
      return TRUE;
    case RECM_CONTEXTMENU:
      if (state) RunCommand(dialog, static_cast<int>(wParam),
                            POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return TRUE;
    case RECORDTREEM_SELCHANGED:
      if (state) Refresh(dialog);
      return TRUE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->idFrom == IDC_PRESS_PROP_TABS) {
        if (header->code == TCN_SELCHANGE && state) {
          SelectTabPage(header->hwndFrom, &state->current);
          state->helpChosen = State().helpPage && PageRecord(state->current) == State().helpPage;
          FocusTabPage(header->hwndFrom, 0, FALSE);
        }
        return TRUE;
      }
      // The toolbar's tooltips.
      SetWindowLongPtrA(dialog, DWLP_MSGRESULT, HandleToolbarNotify(dialog, header));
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
  if (!holder.global) SetWizardStep(IDS_STEP_TESSAPRESS_FILE_PROPERTIES);
  const INT_PTR result = RunModalDialog(Instance(), MAKEINTRESOURCEA(IDD_PRESS_PROPERTIES), owner,
                                        PropertiesProc, reinterpret_cast<LPARAM>(&holder));
  SetWizardStep(IDS_STEP_TESSAPRESS_SELECT_TAB);
  return result;
}

}  // namespace

INT_PTR TSL_API ShowGenericProperties(RecordNode* list, LPCSTR title) {
  // The list is handed over by value; edits reach it through its records.
  RecordNode* head = list;
  RecordNode** where = list == Table().GlobalSettingsList ? &Table().GlobalSettingsList : &head;
  Holder holder{where, IS_INTRESOURCE(title) ? LoadText(static_cast<UINT>(reinterpret_cast<uintptr_t>(title))) : std::string(title ? title : ""),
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
