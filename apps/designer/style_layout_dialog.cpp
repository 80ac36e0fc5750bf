// Dialog 215, a style layout of the catalogue. Its "Name" tab (218) holds
// the layout's name, print and online templates, heading levels and
// preview; its "Online TOC" tab (219) edits a working copy of the layout's
// style mapping, which replaces the layout's own only on OK.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include "apps/designer/designer.h"
#include "apps/designer/designer_ids.h"
#include "apps/designer/style_mapping.h"
#include "common/controls/edit_fields.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/dialogs/dialog_pages.h"
#include "common/dialogs/html_help.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"
#include "common/dialogs/window_text.h"
#include "common/text/string_resource.h"

namespace designer {

namespace {

// Runs the modal dialog that creates or changes one style layout, and returns its record on OK or
// null otherwise. EditStyleLayout keeps the state in a StyleEdit on its stack and points g_edit at
// it, which is how both tab procedures reach the record and the mapping. Changes in the tree go
// straight into the working mapping, while the name fields reach the record only on PSN_APPLY.
// AcceptStyleDialog therefore checks the fields, makes a record if there is none, hands the
// mapping over and applies the pages last.
constexpr int kDefaultLevels = 4;
constexpr int kMaxLevels = 8;

// Lives on the stack of EditStyleLayout for one run of the dialog. It owns the mapping until
// AcceptStyleDialog gives it to the layout and sets the pointer to null. The window handles are
// filled in by InitStyleDialog, and current is the page SelectTabPage keeps track of.
struct StyleEdit {
  RecordNode* record;   // null for a new layout
  RecordNode* mapping;  // the working copy the Online TOC tab edits
  POINT at;
  HWND tabs = nullptr;
  HWND namePage = nullptr;
  HWND tocPage = nullptr;
  HWND current = nullptr;
};
// The dialog is modal: one runs at a time.
StyleEdit* g_edit = nullptr;

CatalogueItemData* Item(RecordNode* record) { return RecordData<CatalogueItemData>(record); }

// ---- Tab 218, "Name" ----

void InitNamePage(HWND page) {
  SendDlgItemMessageA(page, IDC_ITEM_NAME, EM_LIMITTEXT, 128, 0);
  SendDlgItemMessageA(page, IDC_ITEM_PREVIEW, FILEM_SETTIPS, IDS_CLEAR_PREVIEW, reinterpret_cast<LPARAM>(State().instance));
  // A new layout has no record to read, so its text fields stay empty and the level field starts
  // at 4.
  int levels = kDefaultLevels;
  if (RecordNode* record = g_edit->record) {
    tsl::SetItemTextUtf8(page, IDC_ITEM_NAME, Item(record)->name);
    tsl::SetItemTextUtf8(page, IDC_ITEM_TEMPLATE, Item(record)->href);
    tsl::SetItemTextUtf8(page, IDC_STYLE_ONLINE, Item(record)->online);
    tsl::SetItemTextUtf8(page, IDC_ITEM_PREVIEW, Item(record)->image);
    levels = Item(record)->level;
  }
  // The range is packed with the upper limit in the low word and the lower limit in the high word,
  // here 8 and 1.
  SendDlgItemMessageA(page, IDC_STYLE_LEVELS, EDITSPINM_SETVALUE, static_cast<WPARAM>(levels), MAKELONG(kMaxLevels, 1));
}

// Without a record there is nowhere to store the fields, so nothing happens; AcceptStyleDialog
// creates a new layout's record before it applies the pages. By then it has also refused a level
// of 0, which GetDlgItemInt gives for an empty field.
void ApplyNamePage(HWND page) {
  RecordNode* record = g_edit ? g_edit->record : nullptr;
  if (!record) return;
  CatalogueItemData* data = Item(record);
  tsl::ItemTextInto(page, IDC_ITEM_NAME, data->name, sizeof data->name);
  tsl::ItemTextInto(page, IDC_ITEM_TEMPLATE, data->href, sizeof data->href);
  tsl::ItemTextInto(page, IDC_STYLE_ONLINE, data->online, sizeof data->online);
  tsl::ItemTextInto(page, IDC_ITEM_PREVIEW, data->image, sizeof data->image);
  data->level = static_cast<int32_t>(GetDlgItemInt(page, IDC_STYLE_LEVELS, nullptr, FALSE));
}

INT_PTR CALLBACK NamePageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitNamePage(page);
      // FALSE keeps the dialog manager from setting the focus itself; InitStyleDialog does that
      // once both pages exist.
      return FALSE;
    case WM_NOTIFY:
      if (reinterpret_cast<NMHDR*>(lParam)->code == static_cast<UINT>(PSN_APPLY)) ApplyNamePage(page);
      return FALSE;
    default:
      return FALSE;
  }
}

// ---- Tab 219, "Online TOC" ----

HWND Tree(HWND page) { return GetDlgItem(page, IDC_STYLE_TREE); }
bool IsGroup(const RecordNode* record) { return record && (record->flags & RECORD_FIXED); }

// Lets "New" work from either kind of selection: a group gives itself, a style gives the group it
// lies in.
RecordNode* GroupOf(RecordNode* record) {
  if (!record) return nullptr;
  return IsGroup(record) ? record : record->parent;
}

// Adds a style at the end of the selected group and opens its label for typing. The record is in
// the mapping before the typing starts, so breaking off the edit leaves it there under the default
// name.
void NewStyle(HWND page) {
  HWND tree = Tree(page);
  RecordNode* group = GroupOf(GetSelectedRecord(tree));
  if (!group) return;
  char name[kStyleNameChars + 1] = "";
  LoadStringUtf8(State().instance, IDS_NEW_STYLE_NAME, name, sizeof name);
  RecordNode* style = NewMappedStyle(name);
  if (!style) return;
  RecordNode* last = group->child;
  while (last && last->next) last = last->next;
  AppendToLinkedList(&group->child, group, style, last);
  // The group is marked expanded before the refill, so that the new style shows and can be edited
  // in place.
  group->flags |= RECORD_EXPANDED;
  // The refill has to come before the selection and the label edit: a style just made has no tree
  // item until then, and style->user is used below as its item handle.
  RefillRecordTree(tree, g_edit->mapping);
  SelectRecordInTree(tree, style);
  SetFocus(tree);
  TreeView_EditLabel(tree, reinterpret_cast<HTREEITEM>(style->user));
}

void RenameStyle(HWND page) {
  HWND tree = Tree(page);
  RecordNode* style = GetSelectedRecord(tree);
  if (!style || IsGroup(style)) return;
  // A tree view edits a label only while it has the focus, and the command may come from a menu.
  SetFocus(tree);
  TreeView_EditLabel(tree, reinterpret_cast<HTREEITEM>(style->user));
}

// Groups cannot be deleted, only the styles in them. The address of the parent's child pointer is
// passed, so the list head can change when the first style goes, and the refill then drops the
// item of the deleted record.
void DeleteStyle(HWND page) {
  HWND tree = Tree(page);
  RecordNode* style = GetSelectedRecord(tree);
  if (!style || IsGroup(style) || !style->parent) return;
  DeleteFromLinkedList(&style->parent->child, style, style, 0);
  RefillRecordTree(tree, g_edit->mapping);
}

// Groups offer only "New".
void ShowStyleMenu(HWND page, RecordNode* record, POINT at) {
  // The menu is loaded anew for each use, so entries removed for a group are back the next time.
  // The submenu belongs to the loaded menu and goes with it.
  const tsl::MenuHandle menus(LoadMenuA(State().instance, MAKEINTRESOURCEA(IDM_DESIGNER_CONTEXT)));
  HMENU menu = GetSubMenu(menus.get(), DESIGNER_MENU_STYLE);
  if (IsGroup(record)) {
    DeleteMenu(menu, IDM_STYLE_RENAME, MF_BYCOMMAND);
    DeleteMenu(menu, IDM_STYLE_DELETE, MF_BYCOMMAND);
  }
  // Without TPM_RETURNCMD the choice arrives at the page as WM_COMMAND, where TocPageProc runs the
  // New, Rename or Delete routine.
  TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, page, nullptr);
}

// Answers of the tree's label editing; true when the notification was one.
bool OnLabelEdit(HWND page, NMHDR* header, LRESULT* result) {
  // The record tree notifies in the wide form.
  auto* info = reinterpret_cast<NMTVDISPINFOW*>(header);
  auto* record = reinterpret_cast<RecordNode*>(info->item.lParam);
  // A nonzero result forbids the edit, so an item without a record is refused along with the
  // groups.
  if (header->code == TVN_BEGINLABELEDITW) {
    // Groups keep their names.
    *result = !record || IsGroup(record);
    if (!*result) {
      // The edit control exists only while a label is being edited, so its length limit has to be
      // set here for each edit.
      HWND edit = reinterpret_cast<HWND>(SendMessageA(Tree(page), TVM_GETEDITCONTROL, 0, 0));
      SendMessageA(edit, EM_LIMITTEXT, kStyleNameChars, 0);
      SubclassTreeLabelEdit(edit);
    }
    return true;
  }
  if (header->code == TVN_ENDLABELEDITW) {
    *result = 0;
    // Ending the edit without a usable text, or with an empty one, leaves the result at 0, and the
    // tree then keeps the old label. A result of 1 makes it take the typed text, which is given
    // only after the record has taken it too.
    std::string typed;
    if (record && !IsGroup(record) && EndedLabelText(header, &typed) && !typed.empty()) {
      // The edit takes no more than the field holds; a longer name is
      // refused and the label keeps the old one.
      char* name = RecordData<CatalogueStyleData>(record)->name;
      // Kept because a refused copy may already have changed the field; the old name is written
      // back so that record and label still agree.
      const std::string before = name;
      *result = CopyCatalogueText(name, kStyleNameChars + 1, typed.c_str()) ? 1 : 0;
      if (!*result) (void)CopyCatalogueText(name, kStyleNameChars + 1, before.c_str());  // it was there: it fits
    }
    return true;
  }
  return false;
}

// Selects the record under the cursor first, so that the menu commands, which work on the
// selection, hit the item that was clicked. The click counts as handled even where no record lies.
bool OnTreeRightClick(HWND page, NMHDR* header) {
  if (header->code != static_cast<UINT>(NM_RCLICK)) return false;
  POINT at;
  if (RecordNode* record = SelectRecordUnderCursor(Tree(page), &at)) ShowStyleMenu(page, record, at);
  return true;
}

INT_PTR CALLBACK TocPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND tree = Tree(page);
      TreeView_SetImageList(tree, State().records.get(), TVSIL_NORMAL);
      TreeView_SetImageList(tree, State().checks.get(), TVSIL_STATE);
      RefillRecordTree(tree, g_edit->mapping);
      return FALSE;
    }
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->idFrom != IDC_STYLE_TREE) return FALSE;
      LRESULT result = 0;
      if (OnLabelEdit(page, header, &result) || OnTreeRightClick(page, header)) {
        // A dialog procedure cannot return a notification's result directly: it goes into
        // DWLP_MSGRESULT and TRUE says that it is there.
        SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
        return TRUE;
      }
      break;
    }
    case RECM_CONTEXTMENU: {
      // The context-menu key on a selected style or group.
      RecordNode* record = GetSelectedRecord(Tree(page));
      // The signed macros matter, as screen coordinates are negative on a monitor left of or above
      // the primary one.
      if (record) ShowStyleMenu(page, record, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDM_STYLE_NEW: NewStyle(page); return TRUE;
        case IDM_STYLE_RENAME: RenameStyle(page); return TRUE;
        case IDM_STYLE_DELETE: DeleteStyle(page); return TRUE;
        default: break;
      }
      break;
    default:
      break;
  }
  LRESULT result = 0;
  // Messages not answered above go to the shared record tree handling. It gets the address of the
  // mapping pointer, so it can replace the first group as well as change what follows.
  if (g_edit && HandleRecordTreeMsgs(page, message, wParam, lParam, Tree(page), &g_edit->mapping, &result)) {
    SetWindowLongPtrA(page, DWLP_MSGRESULT, result);
    return TRUE;
  }
  return FALSE;
}

// ---- The dialog ----

void ShowTab(HWND dialog, int index, int focusId) {
  // TabCtrl_SetCurSel sends no TCN_SELCHANGE, so the page has to be switched by the explicit call
  // that follows.
  TabCtrl_SetCurSel(g_edit->tabs, index);
  SelectTabPage(g_edit->tabs, &g_edit->current);
  // The field is looked up on the "Name" page, so a nonzero focusId goes with index 0 only.
  if (focusId) SetFocus(GetDlgItem(g_edit->namePage, focusId));
  (void)dialog;
}

void InitStyleDialog(HWND dialog) {
  PlaceDialogNear(dialog, POINT{g_edit->at.x - 10, g_edit->at.y});
  g_edit->tabs = GetDlgItem(dialog, IDC_STYLE_TABS);
  g_edit->namePage = InsertRecordTabPage(g_edit->tabs, 0, State().instance, IDD_STYLE_NAME_TAB, NamePageProc, nullptr);
  g_edit->tocPage = InsertRecordTabPage(g_edit->tabs, 1, State().instance, IDD_STYLE_TOC_TAB, TocPageProc, nullptr);
  KeepTabPagesFitted(g_edit->tabs);
  // Both pages start hidden, and SelectTabPage then brings up the first one. A page that could not
  // be made is null and is passed over.
  for (HWND page : {g_edit->namePage, g_edit->tocPage})
    if (page) ShowWindow(page, SW_HIDE);
  TabCtrl_SetCurSel(g_edit->tabs, 0);
  SelectTabPage(g_edit->tabs, &g_edit->current);
  FocusTabPage(g_edit->tabs, 0, TRUE);
}

// OK: a name, a print template and heading levels, else the tab and field
// that lack one are shown.
bool AcceptStyleDialog(HWND dialog) {
  HWND page = g_edit->namePage;
  struct Required {
    int field;
    UINT message;
  };
  // Checked in this order, and the first one missing ends the check, so the user sees one message
  // at a time.
  const Required required[] = {{IDC_ITEM_NAME, IDS_STYLE_NEEDS_NAME},
                               {IDC_ITEM_TEMPLATE, IDS_STYLE_NEEDS_TEMPLATE},
                               {IDC_STYLE_LEVELS, IDS_STYLE_NEEDS_LEVELS}};
  for (const Required& need : required) {
    // The level field counts as missing when it reads as 0, which covers an empty field, a text
    // that is no number and a typed 0.
    const bool missing = need.field == IDC_STYLE_LEVELS ? GetDlgItemInt(page, need.field, nullptr, FALSE) == 0
                                                        : GetWindowTextLengthW(GetDlgItem(page, need.field)) == 0;
    if (!missing) continue;
    AskUser(dialog, need.message, nullptr, 0, MB_OK | MB_ICONEXCLAMATION);
    ShowTab(dialog, 0, need.field);
    return false;
  }
  if (!g_edit->record) {
    RecordNode* record = NewCatalogueItem(RECORD_CONTAINER, "");
    // When no record can be made the dialog stays open, and the mapping still belongs to the
    // StyleEdit.
    if (!record) return false;
    record->image = CATALOGUE_IMAGE_ITEM;
    Item(record)->level = kDefaultLevels;
    g_edit->record = record;
  }
  // From here the layout owns the mapping. The pointer is cleared so that the cleanup in
  // EditStyleLayout does not delete the groups the layout now holds.
  ReplaceStyleMapping(g_edit->record, g_edit->mapping);
  g_edit->mapping = nullptr;
  // Must follow the creation of the record, since ApplyNamePage skips a null one and a new layout
  // would lose its fields.
  ApplyTabPages(g_edit->tabs);
  MarkModified();
  return true;
}

INT_PTR CALLBACK StyleDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitStyleDialog(dialog);
      return FALSE;
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->idFrom == IDC_STYLE_TABS && header->code == static_cast<UINT>(TCN_SELCHANGE))
        SelectTabPage(g_edit->tabs, &g_edit->current);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (AcceptStyleDialog(dialog)) EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case IDHELP:
          // The help topic follows the open tab: 1024 for "Name" and 1026 for "Online TOC".
          CallHtmlHelp(dialog, State().helpFile.c_str(), kHtmlHelpContext,
                       TabCtrl_GetCurSel(g_edit->tabs) == 0 ? 1024 : 1026);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace

// For an existing layout the pointer returned on OK is the one passed in, changed in place. For a
// new one it is a record not yet in any list, which the caller has to place.
RecordNode* EditStyleLayout(HWND window, RecordNode* record) {
  StyleEdit edit{record, nullptr, {}};
  edit.mapping = record ? CopyStyleMapping(record->child, nullptr) : NewDefaultStyleMapping(State().instance);
  GetCursorPos(&edit.at);
  StyleEdit* previous = g_edit;
  g_edit = &edit;
  const INT_PTR answer = RunModalDialog(State().instance, MAKEINTRESOURCEA(IDD_STYLE_LAYOUT), window,
                                        StyleDialogProc, 0);
  g_edit = previous;
  // After OK the pointer is null and nothing is deleted; after Cancel this frees the working copy,
  // and the layout's own mapping is as it was.
  DeleteAllFromLinkedList(&edit.mapping);
  if (answer != IDOK) return nullptr;
  return edit.record;
}

}  // namespace designer
