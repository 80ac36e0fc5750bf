// The menu bar's layout page: the flat list of menu tables, items and
// separators shown as a tree of menus holding their items. The page edits
// a private copy of the list (texts are renamed as they are typed, icons
// and links set per item) and Apply puts the copy back as the record's
// children, telling the host only when something changed.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstring>
#include <vector>

#include "common/dialogs/item_text.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/menu_layout_page_ids.h"
#include "common/win/handles.h"
#include "common/dialogs/window_text.h"
#include "common/text/string_resource.h"

namespace modtoc {

namespace {

// The list's starting capacity. The two picture indexes below it must exist in the bitmap strip
// that CreateMenuTreeImages loads.
constexpr int kTreePictures = 20;
constexpr int kTablePicture = 18;
constexpr int kItemPicture = 19;

// Shared by all layout pages. A tree control does not destroy the normal image list it is given,
// so the list is owned here and has to outlive the pages that show it.
tsl::ImageListHandle g_treeImages;

// One per open page, made in Init and deleted on WM_DESTROY. The record is only borrowed. The
// selected index counts in entries, with -1 for none, and tree items carry the same index, so the
// tree must be refilled whenever entries are added or removed.
struct LayoutPage {
  RecordNode* record = nullptr;
  std::vector<MenuLayoutData> entries;
  int selected = -1;
  bool filling = false;  // the page sets its own controls: no edits
};

// The controls that make sense for an item only; ShowSelection greys them for tables and
// separators.
const int kItemControls[] = {IDC_MENU_ICON_LABEL, IDC_MENU_ICON,
                             IDC_MENU_LINK_LABEL, IDC_MENU_LINK,
                             IDC_MENU_LINK_TEXT_LABEL, IDC_MENU_LINK_FILE,
                             IDC_MENU_LINK_URL, IDC_MENU_LINK_TARGET_LABEL,
                             IDC_MENU_LINK_TARGET};

// Null until Init has stored the state and again once WM_DESTROY has cleared it.
LayoutPage* StateOf(HWND page) {
  return reinterpret_cast<LayoutPage*>(GetWindowLongPtrA(page, GWLP_USERDATA));
}

HWND TreeOf(HWND page) { return GetDlgItem(page, IDC_MENU_TREE); }

int32_t KindOf(const MenuLayoutData& entry) { return entry.attr & kMenuEntryKindMask; }

// The pointer leads into the vector and goes stale as soon as an entry is inserted or erased.
MenuLayoutData* Selected(LayoutPage& state) {
  if (state.selected < 0 || state.selected >= static_cast<int>(state.entries.size())) return nullptr;
  return &state.entries[state.selected];
}

// The menu table an entry belongs to (itself for a table), or -1.
int TableOf(const LayoutPage& state, int index) {
  // In a list of table, item, separator, table, item, index 2 gives 0 and index 4 gives 3. An
  // index of -1 skips the loop and gives -1.
  for (int i = index; i >= 0; --i) {
    if (KindOf(state.entries[i]) == MENU_ENTRY_TABLE) return i;
  }
  return -1;
}

// One past the last entry of the menu that starts at or holds index.
int GroupEnd(const LayoutPage& state, int index) {
  // In a list of table, item, separator, table, item, indexes 0 to 2 give 3 and indexes 3 and 4
  // give 5. For an entry ahead of the first table the result is the index of that table.
  int end = index + 1;
  while (end < static_cast<int>(state.entries.size()) &&
         KindOf(state.entries[end]) != MENU_ENTRY_TABLE) {
    ++end;
  }
  return end;
}

bool HasTable(const LayoutPage& state) {
  for (const MenuLayoutData& entry : state.entries) {
    if (KindOf(entry) == MENU_ENTRY_TABLE) return true;
  }
  return false;
}

void ShowSelection(HWND page, LayoutPage& state) {
  // Setting an edit's text sends EN_CHANGE just as typing does. While this flag is up OnCommand
  // ignores it, so showing an entry does not write back into it.
  state.filling = true;
  MenuLayoutData* entry = Selected(state);
  const int32_t kind = entry ? KindOf(*entry) : -1;
  const bool item = kind == MENU_ENTRY_ITEM;
  tsl::SetItemTextUtf8(page, IDC_MENU_TEXT, entry ? entry->text : "");
  EnableWindow(GetDlgItem(page, IDC_MENU_TEXT), entry && kind != MENU_ENTRY_SEPARATOR);
  EnableWindow(GetDlgItem(page, IDC_MENU_TEXT_LABEL), entry && kind != MENU_ENTRY_SEPARATOR);
  tsl::SetItemTextUtf8(page, IDC_MENU_ICON, item ? entry->img : "");
  // Stands in when no item is selected, so the link selector gets a valid, blank link to show
  // instead of a null pointer.
  static LinkFields noLink{};
  if (Table() && Table()->ShowLinkControls) {
    Table()->ShowLinkControls(page, IDC_MENU_LINK, item ? &entry->link : &noLink);
  }
  // Runs after ShowLinkControls, so this loop has the last word on which controls are enabled.
  for (const int id : kItemControls) EnableWindow(GetDlgItem(page, id), item);
  state.filling = false;
}

// Rebuilds the whole tree from the list, which renews the index in every tree item after an
// insertion or deletion. One pass is enough because a table always precedes its items in the list.
void FillTree(HWND page, LayoutPage& state) {
  HWND tree = TreeOf(page);
  state.filling = true;
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  HTREEITEM table = nullptr;
  HTREEITEM select = nullptr;
  std::vector<HTREEITEM> tables;
  for (size_t i = 0; i < state.entries.size(); ++i) {
    const bool isTable = KindOf(state.entries[i]) == MENU_ENTRY_TABLE;
    TVINSERTSTRUCTW insert{};
    // Items ahead of the first menu stand at the top, where they can be deleted.
    insert.hParent = isTable || !table ? TVI_ROOT : table;
    insert.hInsertAfter = TVI_LAST;
    insert.item.mask = TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    insert.item.iImage = insert.item.iSelectedImage = isTable ? kTablePicture : kItemPicture;
    insert.item.lParam = static_cast<LPARAM>(i);
    HTREEITEM item = tsl::InsertTreeText(tree, insert, state.entries[i].text);
    if (isTable) {
      table = item;
      tables.push_back(item);
    }
    if (static_cast<int>(i) == state.selected) select = item;
  }
  // Expanded only now, since a tree item without children cannot be expanded and the tables were
  // inserted before their items.
  for (HTREEITEM item : tables) {
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
  }
  // The selection notice this causes is ignored because the filling flag is still up, which is why
  // ShowSelection is called directly below. With nothing selected the handle is null and the
  // tree's selection is cleared.
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(select));
  state.filling = false;
  ShowSelection(page, state);
}

void Insert(HWND page, LayoutPage& state, int command) {
  const int count = static_cast<int>(state.entries.size());
  int at = count;
  MenuLayoutData entry{};
  if (command == IDM_MENU_INSERT_TABLE) {
    entry.attr = MENU_ENTRY_TABLE;
    LoadStringUtf8(Instance(), IDS_MODTOC_MENU_NEW_TABLE, entry.text, sizeof entry.text);
    // A new table goes behind the whole menu that holds the selection, so it never splits one. If
    // the selection stands ahead of the first table, it goes just before that table; with no
    // selection it goes to the end.
    if (state.selected >= 0) at = GroupEnd(state, TableOf(state, state.selected) >= 0
                                                      ? TableOf(state, state.selected)
                                                      : state.selected);
  } else {
    const int table = state.selected >= 0 ? TableOf(state, state.selected) : -1;
    if (table < 0) return;  // an item needs a menu to stand in
    const bool separator = command == IDM_MENU_INSERT_SEPARATOR;
    entry.attr = separator ? MENU_ENTRY_SEPARATOR : MENU_ENTRY_ITEM;
    LoadStringUtf8(Instance(), separator ? IDS_MODTOC_MENU_SEPARATOR : IDS_MODTOC_MENU_NEW_ITEM,
                   entry.text, sizeof entry.text);
    // With a table selected, the entry goes to the end of its menu; otherwise it goes right behind
    // the selection. In a list of table, item, item, table, selecting index 0 inserts at 3 and
    // selecting index 1 inserts at 2.
    at = state.selected == table ? GroupEnd(state, table) : state.selected + 1;
  }
  state.entries.insert(state.entries.begin() + at, entry);
  state.selected = at;
  FillTree(page, state);
}

// Deleting a table takes its whole menu along, up to the next table; another entry goes alone.
void Delete(HWND page, LayoutPage& state) {
  if (!Selected(state)) return;
  const int at = state.selected;
  const bool table = KindOf(state.entries[at]) == MENU_ENTRY_TABLE;
  const int end = table ? GroupEnd(state, at) : at + 1;
  state.entries.erase(state.entries.begin() + at, state.entries.begin() + end);
  const int count = static_cast<int>(state.entries.size());
  // The selection moves to the next entry of the same level, else the
  // previous one, else the menu that held the entry.
  auto sameLevel = [&](int i) {
    // The count is the one after erasing, so position at now holds what followed the deleted
    // entries. For a deleted last item that is the next table or the end of the list, and the
    // selection steps back instead.
    return i >= 0 && i < count && (KindOf(state.entries[i]) == MENU_ENTRY_TABLE) == table;
  };
  if (sameLevel(at)) {
    state.selected = at;
  } else if (table) {
    // The entry before belongs to the previous menu, so its table is found by walking back. The
    // result is -1 if no table is left in front.
    state.selected = at > 0 ? TableOf(state, at - 1) : -1;
  } else {
    state.selected = at > 0 ? at - 1 : -1;  // the previous item, or the menu itself
  }
  FillTree(page, state);
}

void RunCommand(HWND page, LayoutPage& state, int command) {
  switch (command) {
    case IDM_MENU_INSERT_TABLE:
    case IDM_MENU_INSERT_ITEM:
    case IDM_MENU_INSERT_SEPARATOR:
      Insert(page, state, command);
      break;
    case IDM_MENU_DELETE:
      Delete(page, state);
      break;
    default:
      break;
  }
}

void ShowContextMenu(HWND page, LayoutPage& state, LPARAM position) {
  HWND tree = TreeOf(page);
  // The casts to short keep the sign: on a monitor left of or above the primary one, screen
  // coordinates are negative.
  POINT at{static_cast<short>(LOWORD(position)), static_cast<short>(HIWORD(position))};
  if (position == -1) {
    // From the keyboard: below the selected entry.
    RECT box{};
    auto* item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    memcpy(&box, &item, sizeof item);  // the message takes the item in the rectangle
    if (!item || !SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&box))) {
      // With nothing selected, or when the item has no visible rectangle, the menu opens at the
      // lower left corner of the tree.
      GetClientRect(tree, &box);
    }
    at = {box.left, box.bottom};
    ClientToScreen(tree, &at);
  } else {
    TVHITTESTINFO hit{};
    hit.pt = at;
    ScreenToClient(tree, &hit.pt);
    auto* item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // The tree sends its selection notice before this call returns, so state.selected already
    // names the clicked entry when the menu items are greyed below. A click on empty space leaves
    // the selection as it was.
    if (item) SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  }
  tsl::MenuHandle menu(LoadMenuA(Instance(), MAKEINTRESOURCEA(IDM_MENU_LAYOUT)));
  if (!menu) return;
  HMENU popup = GetSubMenu(menu.get(), 0);
  const UINT itemState = HasTable(state) && Selected(state) ? MF_ENABLED : MF_GRAYED;
  EnableMenuItem(popup, IDM_MENU_INSERT_ITEM, MF_BYCOMMAND | itemState);
  EnableMenuItem(popup, IDM_MENU_INSERT_SEPARATOR, MF_BYCOMMAND | itemState);
  EnableMenuItem(popup, IDM_MENU_DELETE, MF_BYCOMMAND | (Selected(state) ? MF_ENABLED : MF_GRAYED));
  // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND. Closing the menu without a
  // choice returns 0, which RunCommand ignores.
  const int command = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, page, nullptr);
  menu.reset();
  RunCommand(page, state, command);
}

void OnCommand(HWND page, LayoutPage& state, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // Relies on the menu command ids being consecutive, from inserting a table to deleting. They are
  // handled before the selection check because a first table can be inserted into an empty list.
  if (id >= IDM_MENU_INSERT_TABLE && id <= IDM_MENU_DELETE) {
    RunCommand(page, state, id);
    return;
  }
  MenuLayoutData* entry = Selected(state);
  if (state.filling || !entry) return;
  if (id == IDC_MENU_TEXT && code == EN_CHANGE) {
    tsl::ItemTextInto(page, IDC_MENU_TEXT, entry->text, sizeof entry->text);
    // The tree is relabelled in place; refilling it on each keystroke would rebuild every item for
    // a single changed text.
    HWND tree = TreeOf(page);
    if (auto* item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)))
      tsl::SetTreeItemText(tree, item, entry->text);
  } else if (KindOf(*entry) != MENU_ENTRY_ITEM) {
    // Tables and separators have neither icon nor link, so the branches below are reached for
    // items only.
    return;
  } else if (id == IDC_MENU_ICON && code == EN_CHANGE) {
    tsl::ItemTextInto(page, IDC_MENU_ICON, entry->img, sizeof entry->img);
  } else if (id >= IDC_MENU_LINK && id <= IDC_MENU_LINK_TARGET && Table() &&
             Table()->HandleLinkCommand) {
    Table()->HandleLinkCommand(page, wParam, reinterpret_cast<HWND>(lParam), IDC_MENU_LINK,
                               &entry->link, 1);
  }
}

// Texts are compared up to their terminating zero, so leftover bytes behind it do not count as a
// change, as they would if the structs were compared whole. The reserved link bytes hold binary
// ids and are compared in full.
bool SameEntry(const MenuLayoutData& a, const MenuLayoutData& b) {
  return a.attr == b.attr && strncmp(a.text, b.text, sizeof a.text) == 0 &&
         strncmp(a.img, b.img, sizeof a.img) == 0 && a.link.kind == b.link.kind &&
         memcmp(a.link.reserved, b.link.reserved, sizeof a.link.reserved) == 0 &&
         strncmp(a.link.url, b.link.url, sizeof a.link.url) == 0 &&
         strncmp(a.link.file, b.link.file, sizeof a.link.file) == 0 &&
         strncmp(a.link.target, b.link.target, sizeof a.link.target) == 0;
}

// Puts the copy back as the record's children; true when they changed.
bool Apply(LayoutPage& state) {
  RecordNode* record = state.record;
  size_t i = 0;
  bool same = true;
  for (RecordNode* child = record->child; child && same; child = child->next, ++i) {
    same = i < state.entries.size() && SameEntry(*RecordData<MenuLayoutData>(child), state.entries[i]);
  }
  // The loop also ends when the children run out, so the lengths still have to be compared: two
  // children against three entries leave same true with i at 2, which counts as a change.
  if (same && i == state.entries.size()) return false;
  if (!Table() || !Table()->DeleteAllFromLinkedList || !Table()->AppendToLinkedList) return false;
  // All children are replaced, not just the changed ones, so pointers to the old child records are
  // no good after this.
  Table()->DeleteAllFromLinkedList(&record->child);
  for (const MenuLayoutData& entry : state.entries) {
    if (RecordNode* child = NewMenuLayoutEntry(entry)) {
      Table()->AppendToLinkedList(&record->child, record, child, nullptr);
    }
  }
  return true;
}

void Init(HWND page, LPARAM lParam) {
  const auto* sheet = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
  auto* record = sheet ? reinterpret_cast<RecordNode*>(sheet->lParam) : nullptr;
  SetWindowLongPtrA(page, DWLP_USER, reinterpret_cast<LONG_PTR>(record));
  auto* state = new LayoutPage;
  // Stored before the controls are filled, because the messages they send meanwhile come back
  // through StateOf.
  SetWindowLongPtrA(page, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
  state->record = record;
  if (record) {
    for (RecordNode* child = record->child; child; child = child->next) {
      state->entries.push_back(*RecordData<MenuLayoutData>(child));
    }
  }
  state->selected = state->entries.empty() ? -1 : 0;
  // Leaves room for the terminating zero. The limit counts characters while the field holds UTF-8
  // bytes, so ItemTextInto is given the buffer size as well.
  SendDlgItemMessageA(page, IDC_MENU_TEXT, EM_LIMITTEXT, sizeof(MenuLayoutData::text) - 1, 0);
  SendDlgItemMessageA(page, IDC_MENU_ICON, EM_LIMITTEXT, sizeof(MenuLayoutData::img) - 1, 0);
  if (g_treeImages) {
    SendDlgItemMessageA(page, IDC_MENU_TREE, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(g_treeImages.get()));
  }
  // The file field and the URL edit share one place until the link
  // selector shows the one an item's link needs.
  ShowWindow(GetDlgItem(page, IDC_MENU_LINK_FILE), SW_HIDE);
  if (Table() && Table()->InitLinkControls) Table()->InitLinkControls(page, IDC_MENU_LINK);
  FillTree(page, *state);
}

}  // namespace

// Calling it again while the list exists does nothing.
void CreateMenuTreeImages() {
  if (g_treeImages) return;
  g_treeImages.reset(ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, kTreePictures, 0));
  // The list copies the pictures: they go at the end of the scope.
  const tsl::BitmapHandle pictures(LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_MENU_TREE)));
  const tsl::BitmapHandle mask(LoadBitmapA(Instance(), MAKEINTRESOURCEA(IDB_MENU_TREE_MASK)));
  // ImageList_Add cuts the strip into pictures by the list's width of 16 pixels. If either bitmap
  // fails to load, the list stays empty and the trees show no pictures.
  if (g_treeImages && pictures && mask) ImageList_Add(g_treeImages.get(), pictures.get(), mask.get());
}

// To be called once no layout page is open, since the trees use this list without owning it.
// Afterwards CreateMenuTreeImages can build it anew.
void DestroyMenuTreeImages() {
  g_treeImages.reset();
}

// True means the message was handled, with the answer in result; where result is not set, it keeps
// the caller's value. False passes the message on.
bool MenuLayoutPageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  if (message == WM_INITDIALOG) {
    Init(page, lParam);
    *result = TRUE;
    return true;
  }
  LayoutPage* state = StateOf(page);
  // Some messages, such as WM_SETFONT, reach a dialog before WM_INITDIALOG, when there is no state
  // yet.
  if (!state) return false;
  switch (message) {
    case WM_COMMAND:
      OnCommand(page, *state, wParam, lParam);
      return true;
    case WM_CONTEXTMENU:
      if (reinterpret_cast<HWND>(wParam) != TreeOf(page)) return false;
      ShowContextMenu(page, *state, lParam);
      return true;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      // The page is made wide, so its tree notifies in the wide form.
      if (header->idFrom == IDC_MENU_TREE && header->code == TVN_SELCHANGEDW) {
        if (!state->filling) {
          // The index stored by FillTree leads straight back to the entry, so the tree needs no
          // search.
          state->selected = static_cast<int>(reinterpret_cast<const NMTREEVIEWW*>(lParam)->itemNew.lParam);
          ShowSelection(page, *state);
        }
        return true;
      }
      if (header->code != static_cast<UINT>(PSN_APPLY)) return false;
      // The host is told only when Apply really replaced the children. The private copy stays, so
      // the page can go on being edited and a second Apply without edits finds no difference.
      if (state->record && Apply(*state) && Table() && Table()->SetDirtyFlag) Table()->SetDirtyFlag();
      // A dialog procedure returns the answer to a notification through this window slot, not
      // through its return value.
      SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
      *result = TRUE;
      return true;
    }
    case WM_DESTROY:
      // Cleared before the state is deleted, so messages that arrive later, such as WM_NCDESTROY,
      // find no state instead of a dangling pointer.
      SetWindowLongPtrA(page, GWLP_USERDATA, 0);
      delete state;
      return true;
    default:
      return false;
  }
}

}  // namespace modtoc
