// The contents page: the project's contents tree, where documents are
// added, ordered, nested and opened in the properties dialog.
#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "apps/shared/project_folder.h"
#include "apps/shared/record_tree.h"
#include "apps/tessapress/tessapress.h"
#include "apps/tessapress/tessapress_ids.h"

namespace press {

namespace {

const ButtonTemplate kContentsToolbar[] = {
    {1, IDM_FILE_NEW, TBSTATE_ENABLED, 0, {}, 0, 0},
    {2, IDM_FILE_OPEN, TBSTATE_ENABLED, 0, {}, 0, 0},
    {3, IDM_FILE_SAVE, TBSTATE_ENABLED, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {13, IDM_EDIT_GLOBAL, TBSTATE_ENABLED, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {22, IDM_ENTRY_NEW, TBSTATE_ENABLED, 0, {}, 0, 0},
    {11, IDM_ENTRY_DELETE, TBSTATE_ENABLED, 0, {}, 0, 0},
    {12, IDM_ENTRY_PROPERTIES, TBSTATE_ENABLED, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {28, IDM_ENTRY_CUT, 0, 0, {}, 0, 0},
    {29, IDM_ENTRY_COPY, 0, 0, {}, 0, 0},
    {30, IDM_ENTRY_PASTE, 0, 0, {}, 0, 0},
    {0, 0, 0, 0, {}, 0, 0},
    {14, IDM_ENTRY_PROMOTE, TBSTATE_ENABLED, 0, {}, 0, 0},
    {15, IDM_ENTRY_DEMOTE, TBSTATE_ENABLED, 0, {}, 0, 0},
    {16, IDM_ENTRY_UP, TBSTATE_ENABLED, 0, {}, 0, 0},
    {17, IDM_ENTRY_DOWN, TBSTATE_ENABLED, 0, {}, 0, 0},
    {-1, 0, 0, 0, {}, 0, 0},
};

HWND Page() { return State().pages[0]; }
HWND Tree() { return GetDlgItem(Page(), IDC_PRESS_TREE); }
RecordNode** Contents() { return &Table().TocLayoutList; }
RecordNode* Root() { return Table().TocLayoutList; }

bool IsTocItemWithInput(const RecordNode* record) {
  return record && record->type == REC_TOC_ITEM && RecordData<TocItemData>(record)->module != 0;
}

void Refresh() {
  HWND page = Page();
  RecordNode* record = GetSelectedRecord(Tree());
  const uint32_t flags = record ? record->flags : 0;
  EnableToolbarButton(page, IDM_ENTRY_NEW, record && (flags & RECORD_HASMENU));
  EnableToolbarButton(page, IDM_ENTRY_DELETE, record && !(flags & RECORD_FIXED));
  EnableToolbarButton(page, IDM_ENTRY_PROPERTIES, record && record->type != REC_TABLE_OF_CONTENTS);
  EnableToolbarButton(page, IDM_ENTRY_PROMOTE, record && record->parent && !(record->parent->flags & RECORD_FIXED));
  EnableToolbarButton(page, IDM_ENTRY_DEMOTE, record && IsTocItemWithInput(record->prev));
  const Neighbours around = record ? FindNeighbours(Root(), record) : Neighbours{};
  EnableToolbarButton(page, IDM_ENTRY_UP, record && around.previous && around.previous->parent);
  EnableToolbarButton(page, IDM_ENTRY_DOWN, record && around.next && record->parent);
}

RecordNode* FindEntryByPath(RecordNode* first, const char* path) {
  for (RecordNode* record = first; record; record = record->next) {
    if (record->type == REC_TOC_ITEM && lstrcmpiA(RecordData<TocItemData>(record)->src, path) == 0) return record;
    if (RecordNode* found = FindEntryByPath(record->child, path)) return found;
  }
  return nullptr;
}

std::string ExtensionOf(const std::string& path) {
  const std::string name = FileNameOf(path);
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? std::string() : name.substr(dot);
}

void AddFilesToToc(HWND page) {
  SetWizardStep(IDS_STEP_ADD_FILES);
  std::string filter;
  for (ModuleEntry* entry = Table().ModuleList; entry; entry = entry->next) {
    if (entry->kind != PROC_KIND_INPUT) continue;
    char part[512] = "";
    entry->proc(0, EXTM_GETFILTER, sizeof(part), reinterpret_cast<LPARAM>(part));
    part[sizeof(part) - 1] = 0;
    filter += part;
  }
  filter += "All Files|*.*|";
  std::vector<std::string> files =
      AskForFiles({FileDialogKind::OpenMany, page, LoadText(IDS_SELECT_FILE), filter, "", ""});
  RecordNode* target = GetSelectedRecord(Tree());
  RecordNode* last = nullptr;
  for (const std::string& file : files) {
    if (RecordNode* entry = AddTocFileEntry(page, Tree(), target, file.c_str())) {
      target = entry;
      last = entry;
    }
  }
  if (last) SelectRecordInTree(Tree(), last);
  SetWizardStep(IDS_STEP_SELECT_TAB);
}

int DeleteEntry(HWND page, RecordNode* entry) {
  if (!entry || (entry->flags & RECORD_FIXED)) {
    MessageBeep(MB_OK);
    SetFocus(Tree());
    return 0;
  }
  const bool asksChildren = entry->child && !(entry->flags & RECORD_SIBLINGSONLY);
  const INT_PTR answer = DialogBoxParamA(
      Instance(), MAKEINTRESOURCEA(asksChildren ? IDD_PRESS_DELETE_CHILDREN : IDD_PRESS_DELETE), page,
      DoQuestionMsgs,
      0);
  if (answer == IDCANCEL || answer <= 0) return 0;
  HTREEITEM before = TreeView_GetPrevVisible(Tree(), reinterpret_cast<HTREEITEM>(entry->user));
  RecordNode* reselect = GetTreeItemRecord(Tree(), before);
  TreeView_SelectItem(Tree(), nullptr);
  Table().DeleteFromLinkedList(Contents(), entry, entry, answer == IDNO ? 1 : 0);
  ClearEmptyContainers(Root());
  RefillRecordTree(Tree(), Root());
  SelectRecordInTree(Tree(), reselect ? reselect : Root());
  SetModified();
  return 1;
}

void Promote(RecordNode* entry) {
  RecordNode* parent = entry ? entry->parent : nullptr;
  if (!parent || (parent->flags & RECORD_FIXED)) {
    MessageBeep(MB_OK);
    return;
  }
  Table().MoveInLinkedList(Contents(), entry, entry, parent, 0, 0, 1);
  ClearEmptyContainers(Root());
  RefillRecordTree(Tree(), Root());
  SelectRecordInTree(Tree(), entry);
  SetModified();
}

void Demote(RecordNode* entry) {
  RecordNode* sibling = entry ? entry->prev : nullptr;
  if (!IsTocItemWithInput(sibling)) {
    MessageBeep(MB_OK);
    return;
  }
  if (!(sibling->flags & RECORD_CONTAINER)) sibling->flags |= RECORD_CONTAINER | RECORD_EXPANDED;
  if (RecordNode* last = sibling->child) {
    while (last->next) last = last->next;
    Table().MoveInLinkedList(Contents(), entry, entry, last, 0, 0, 1);
  } else {
    Table().MoveInLinkedList(Contents(), entry, entry, sibling, 0, 1, 1);
  }
  ClearEmptyContainers(Root());
  RefillRecordTree(Tree(), Root());
  SelectRecordInTree(Tree(), entry);
  SetModified();
}

void ShowContextMenu(HWND page, RecordNode* record, POINT at) {
  HMENU popups = LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_PRESS_POPUPS));
  if (!popups) return;
  const bool root = !record || record->type == REC_TABLE_OF_CONTENTS;
  TrackPopupMenu(GetSubMenu(popups, root ? 2 : 3), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, page, nullptr);
  DestroyMenu(popups);
}

void RunCommand(HWND page, int command, POINT at) {
  HWND toolbar = GetDlgItem(page, IDC_PRESS_TOOLBAR);
  if (command && SendMessageA(toolbar, TB_COMMANDTOINDEX, command, 0) >= 0 &&
      !SendMessageA(toolbar, TB_ISBUTTONENABLED, command, 0))
    return;
  RecordNode* record = GetSelectedRecord(Tree());
  const bool root = !record || record->type == REC_TABLE_OF_CONTENTS;
  switch (command) {
    case 0:
    case IDM_ENTRY_NEW:
      ShowContextMenu(page, record, at);
      break;
    case IDM_ENTRY_FILE:
      AddFilesToToc(page);
      break;
    case IDM_ENTRY_DELETE:
      if (!root) DeleteEntry(page, record);
      break;
    case IDM_ENTRY_PROMOTE:
      if (!root) Promote(record);
      break;
    case IDM_ENTRY_DEMOTE:
      if (!root) Demote(record);
      break;
    case IDM_ENTRY_UP:
    case IDM_ENTRY_DOWN:
      if (!root && (command == IDM_ENTRY_UP ? MoveTreeEntryUp(Contents(), record)
                                            : MoveTreeEntryDown(Contents(), record))) {
        RefillRecordTree(Tree(), Root());
        SelectRecordInTree(Tree(), record);
        SetModified();
      }
      break;
    case IDM_ENTRY_PROPERTIES:
      if (!root) ShowRecordProperties(State().main, record);
      break;
    default:
      break;
  }
  PostMessageA(page, PAGEM_REFRESH, 0, 0);
}

void OnInitDialog(HWND page) {
  CreateToolbarControl(page, IDC_PRESS_TOOLBAR, kContentsToolbar);
  TreeView_SetImageList(GetDlgItem(page, IDC_PRESS_TREE), State().recordImages, TVSIL_NORMAL);
  SendMessageA(GetDlgItem(page, IDC_PRESS_TREE), WM_SETFONT, reinterpret_cast<WPARAM>(State().sansFont), 0);
  DragAcceptFiles(page, TRUE);
}

void OnDropFiles(HWND page, HDROP drop) {
  SetForegroundWindow(State().main);
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  RecordNode* last = nullptr;
  for (UINT i = 0; i < count; ++i) {
    char path[MAX_PATH];
    if (DragQueryFileA(drop, i, path, sizeof(path))) {
      if (RecordNode* entry = AddTocFileEntry(page, Tree(), Root(), path)) last = entry;
    }
  }
  DragFinish(drop);
  if (last) SelectRecordInTree(Tree(), last);
}

}  // namespace

void RefillContents() {
  HWND tree = Tree();
  if (!tree) return;
  RefillRecordTree(tree, Root());
  SelectRecordInTree(tree, Root());
}

RecordNode* AddTocFileEntry(HWND owner, HWND tree, RecordNode* target, const char* path) {
  CallbackTable& table = Table();
  if (!target) target = Root();
  const bool folder = (GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
                      GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
  const std::string extension = folder ? "<dir>" : ExtensionOf(path);
  ModuleEntry* input = nullptr;
  for (ModuleEntry* entry = table.ModuleList; entry && !input; entry = entry->next) {
    if (entry->kind == PROC_KIND_INPUT &&
        entry->proc(0, EXTM_ACCEPTSITEM, 0, reinterpret_cast<LPARAM>(extension.c_str())))
      input = entry;
  }
  if (!input) {
    ShowBox(owner, FormatText(IDS_UNKNOWN_TYPE, extension.c_str()), "", MB_OK | MB_ICONWARNING);
    return nullptr;
  }
  if (RecordNode* existing = FindEntryByPath(Root(), path)) {
    SelectRecordInTree(tree, existing);
    return existing;
  }
  RecordNode* root = Root();
  RecordNode* entry = CreateRecord(REC_TOC_ITEM, 0, root);
  if (!entry) return nullptr;
  entry->image = 10;
  entry->flags = RECORD_HASMENU | RECORD_ACCEPTSDROP | RECORD_MOVABLE;
  entry->order = 2;
  auto* data = RecordData<TocItemData>(entry);
  lstrcpynA(data->src, path, sizeof(data->src));
  data->module = input->moduleNumber;
  data->item = input->procId;
  RecordNode* scratch = nullptr;
  ScanInputRequest scan{data->src, &data->headings, &scratch};
  input->proc(0, EXTM_SCANINPUT, 0, reinterpret_cast<LPARAM>(&scan));
  table.DeleteAllFromLinkedList(&scratch);
  CreateTocItemDefaults(entry);
  const std::string title = folder ? std::string(path) : FileNameOf(path);
  lstrcpynA(data->title, title.c_str(), sizeof(data->title));
  if (target->type != REC_TABLE_OF_CONTENTS) {
    const bool into = (target->flags & RECORD_EXPANDED) && (target->flags & RECORD_CONTAINER);
    table.MoveInLinkedList(&table.TocLayoutList, entry, entry, target, 0, into ? 1 : 0, 1);
  }
  RefillRecordTree(tree, Root());
  SetModified();
  SelectRecordInTree(tree, entry);
  SetFocus(tree);
  return entry;
}

INT_PTR CALLBACK ContentsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (page == State().pages[0] &&
      HandleRecordTreeMsgs(page, message, wParam, lParam, Tree(), Contents(), &result)) {
    if (message == WM_NOTIFY) SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
    if (message == WM_COMMAND || (message == WM_NOTIFY)) PostMessageA(page, PAGEM_REFRESH, 0, 0);
    return TRUE;
  }
  switch (message) {
    case WM_INITDIALOG:
      OnInitDialog(page);
      return TRUE;
    case WM_SIZE:
      SetWindowPos(GetDlgItem(page, IDC_PRESS_TOOLBAR), nullptr, 0, 0, LOWORD(lParam), 25, SWP_NOZORDER);
      SetWindowPos(GetDlgItem(page, IDC_PRESS_TREE), nullptr, 0, 25, LOWORD(lParam), HIWORD(lParam) - 25, SWP_NOZORDER);
      return TRUE;
    case PAGEM_REFRESH:
      Refresh();
      return TRUE;
    case PAGEM_ACTIVATE:
      PostMessageA(page, PAGEM_REFRESH, 0, 0);
      SetFocus(Tree());
      return TRUE;
    case RECORDTREEM_CONTEXTMENU:
      RunCommand(page, static_cast<int>(wParam), POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))});
      return TRUE;
    case WM_DROPFILES:
      OnDropFiles(page, reinterpret_cast<HDROP>(wParam));
      return TRUE;
    case WM_COMMAND: {
      const int command = LOWORD(wParam);
      if ((command >= 901 && command <= 904) || (command >= 912 && command <= 916) ||
          (command >= 922 && command <= 924) || command == IDM_ENTRY_URL) {
        POINT at;
        GetCursorPos(&at);
        PostMessageA(page, RECORDTREEM_CONTEXTMENU, command, MAKELPARAM(at.x, at.y));
        return TRUE;
      }
      if (reinterpret_cast<HWND>(lParam) == GetDlgItem(page, IDC_PRESS_TOOLBAR)) {
        PostMessageA(State().main, WM_COMMAND, command, 0);
        return TRUE;
      }
      return FALSE;
    }
    case WM_INITMENUPOPUP: {
      auto menu = reinterpret_cast<HMENU>(wParam);
      HMENU popups = LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_PRESS_POPUPS));
      RecordNode* record = GetSelectedRecord(Tree());
      HMENU source = GetSubMenu(popups, !record || record->type == REC_TABLE_OF_CONTENTS ? 2 : 3);
      int position = 0;
      for (int i = 0; source && i < GetMenuItemCount(source); ++i) {
        char text[128] = "";
        MENUITEMINFOA item{};
        item.cbSize = sizeof(item);
        item.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STRING;
        item.dwTypeData = text;
        item.cch = sizeof(text);
        GetMenuItemInfoA(source, i, TRUE, &item);
        InsertMenuItemA(menu, position++, TRUE, &item);
      }
      InsertMenuA(menu, position, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
      DestroyMenu(popups);
      return TRUE;
    }
    case WM_NOTIFY:
      SetWindowLongPtrA(page, DWLP_MSGRESULT, HandleToolbarNotify(page, reinterpret_cast<NMHDR*>(lParam)));
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace press
