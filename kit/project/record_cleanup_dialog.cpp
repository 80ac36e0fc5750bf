// The dialog that offers a project's unreferenced files for deletion
// (1371): a check-box tree filled once the dialog shows; Delete deletes
// what stays checked.
#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "common/dialogs/item_text.h"
#include "common/dialogs/window_text.h"
#include "common/dialogs/dialog_boxes.h"
#include "common/text/system_error_text.h"
#include "common/text/text_format.h"
#include "kit/kit_internal.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/record_cleanup.h"
#include "kit/project/record_cleanup_resource.h"
#include "common/win/handles.h"

namespace kit {

namespace {

// The dialog posts this to itself to start the scan outside WM_INITDIALOG.
constexpr UINT kScanMessage = 2073;

// A box holds a few lines: the first ones, and how many more.
std::string FewLines(const std::vector<std::string>& lines) {
  constexpr size_t kShown = 5;
  std::string text;
  for (size_t i = 0; i < lines.size() && i < kShown; ++i) text += (i ? "\r\n" : "") + lines[i];
  // Seven lines give the first five and "... and 2 more".
  if (lines.size() > kShown) text += "\r\n... and " + std::to_string(lines.size() - kShown) + " more";
  return text;
}

// "path" (the system's reason) of every folder the scan could not list to
// its end.
void CollectNotListed(const CleanupEntry& folder, std::vector<std::string>* lines) {
  // Reaches only folders kept in the tree, which is why the scan keeps an unlisted folder that has
  // no entries.
  if (folder.notListed != ERROR_SUCCESS)
    lines->push_back("\"" + folder.path + "\" (" + tsl::SystemErrorText(folder.notListed) + ")");
  for (const CleanupEntry& child : folder.children)
    if (child.folder) CollectNotListed(child, lines);
}

// Each tree item carries the address of its CleanupEntry, and the entry's children are added below
// it. The tree owns none of them: the children vectors must not grow, shrink or be replaced while
// items still point into them.
void AddItems(HWND tree, HTREEITEM parent, CleanupEntry& entry) {
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_PARAM;
  insert.item.lParam = reinterpret_cast<LPARAM>(&entry);
  HTREEITEM item = tsl::InsertTreeText(tree, insert, entry.name);
  TreeView_SetCheckState(tree, item, entry.checked && !entry.fixed);
  for (CleanupEntry& child : entry.children) AddItems(tree, item, child);
  // Expanded after the children are in, since an item without children has nothing to expand.
  if (entry.folder) TreeView_Expand(tree, item, TVE_EXPAND);
}

// The checks as the author left them; a fixed folder never counts as
// checked.
void ReadChecks(HWND tree, HTREEITEM item) {
  for (; item; item = TreeView_GetNextSibling(tree, item)) {
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    auto* entry = reinterpret_cast<CleanupEntry*>(data.lParam);
    // The check state is 1 for a ticked box, 0 for a clear one and -1 for an item without a box,
    // so only 1 counts. Testing fixed here overrides a box the user ticked on a fixed folder.
    entry->checked = !entry->fixed && TreeView_GetCheckState(tree, item) == 1;
    ReadChecks(tree, TreeView_GetChild(tree, item));
  }
}

// Gives null for no item, as when nothing is selected, and when the tree cannot supply the item's
// data.
CleanupEntry* EntryOf(HWND tree, HTREEITEM item) {
  TVITEMW data{};
  data.mask = TVIF_PARAM;
  data.hItem = item;
  if (!item || !SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data))) return nullptr;
  return reinterpret_cast<CleanupEntry*>(data.lParam);
}

// Rebuilds the items from the entries so that the boxes show the changed checks. Redrawing is off
// meanwhile to avoid flicker. The old item handles die here, so the selection is found again by
// the entry's address, which stays the same because the entries themselves are not moved.
void Refill(HWND tree, CleanupRequest& state, const CleanupEntry* selected) {
  SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  TreeView_DeleteAllItems(tree);
  AddItems(tree, TVI_ROOT, state.root);
  SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
  // The entry the menu was for stays selected.
  auto find = [&](auto&& self, HTREEITEM item) -> HTREEITEM {
    for (; item; item = TreeView_GetNextSibling(tree, item)) {
      if (EntryOf(tree, item) == selected) return item;
      if (HTREEITEM found = self(self, TreeView_GetChild(tree, item))) return found;
    }
    return nullptr;
  };
  if (HTREEITEM item = selected ? find(find, TreeView_GetRoot(tree)) : nullptr) TreeView_SelectItem(tree, item);
  InvalidateRect(tree, nullptr, TRUE);
}

// A right click selects the entry under the pointer and offers its menu;
// the chosen command comes back as a message of its own.
void OnRightClick(HWND dialog, HWND tree) {
  TVHITTESTINFO hit{};
  GetCursorPos(&hit.pt);
  // The screen position is kept for placing the menu; the hit test needs the point in the tree's
  // own coordinates.
  const POINT screen = hit.pt;
  ScreenToClient(tree, &hit.pt);
  HTREEITEM item = TreeView_HitTest(tree, &hit);
  if (!item) return;
  // OnMenuCommand takes its entry from the selection, so the clicked item has to be selected
  // before the command is sent.
  TreeView_SelectItem(tree, item);
  CleanupEntry* entry = EntryOf(tree, item);
  if (!entry) return;
  tsl::MenuHandle menu;
  HMENU popup = CleanupContextMenu(*entry, &menu);
  if (!popup) return;
  // TPM_RETURNCMD makes the call return the chosen id instead of posting WM_COMMAND; 0 means the
  // menu was closed without a choice.
  const int command = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, screen.x, screen.y, 0,
                                     dialog, nullptr);
  menu.reset();
  if (command) SendMessageA(dialog, RECM_CONTEXTMENU, static_cast<WPARAM>(command), MAKELPARAM(screen.x, screen.y));
}

void OnMenuCommand(HWND dialog, CleanupRequest& state, int command) {
  HWND tree = GetDlgItem(dialog, IDC_CLEANUP_TREE);
  CleanupEntry* entry = EntryOf(tree, TreeView_GetSelection(tree));
  if (!entry) return;
  // What the author checked by hand counts before the command changes it.
  ReadChecks(tree, TreeView_GetRoot(tree));
  // The entry pointer is still good here, as ReadChecks only writes flags. Without that read,
  // Refill would rebuild the tree from old checks and lose the boxes ticked or cleared by hand.
  ApplyCleanupCommand(*entry, command);
  Refill(tree, state, entry);
}

void OnScan(HWND dialog, CleanupRequest& state) {
  // The result has to be stored in state before the tree is filled, because the items point into
  // state.root and not into a copy.
  state.root = ScanUnreferencedFiles(state.projectFile, state.project);
  HWND tree = GetDlgItem(dialog, IDC_CLEANUP_TREE);
  TreeView_DeleteAllItems(tree);
  AddItems(tree, TVI_ROOT, state.root);
  EnableWindow(tree, TRUE);
  // Delete becomes available only now that the tree holds what it would act on.
  EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
  char text[200];
  LoadKitString(IDS_CLEANUP_READY, text, sizeof(text));
  tsl::SetItemTextUtf8(dialog, IDC_CLEANUP_TEXT, text);
  std::vector<std::string> notListed;
  CollectNotListed(state.root, &notListed);
  // The warning comes last, when the tree is already filled and usable behind it.
  if (!notListed.empty())
    KitMessageBox(dialog, IDS_CLEANUP_NOT_LISTED, FewLines(notListed).c_str(), MB_OK | MB_ICONWARNING);
}

}  // namespace

INT_PTR CALLBACK DoUnreferencedFilesMsgs(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the request; a dialog receives some messages before that
  // one, hence the tests of state below.
  auto* state = reinterpret_cast<CleanupRequest*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      CenterWindow(dialog);
      HWND tree = GetDlgItem(dialog, IDC_CLEANUP_TREE);
      // The check-box style has to be set before the first item is inserted, or boxes checked at
      // insertion may show as clear.
      SetWindowLongA(tree, GWL_STYLE, GetWindowLongA(tree, GWL_STYLE) | TVS_CHECKBOXES);
      EnableWindow(tree, FALSE);
      EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      // Posted rather than sent, so that WM_INITDIALOG returns before the scan, which runs on this
      // same thread, begins.
      PostMessageA(dialog, kScanMessage, 0, 0);
      return TRUE;
    }
    case kScanMessage:
      if (state) OnScan(dialog, *state);
      return TRUE;
    case RECM_CONTEXTMENU:
      if (state) OnMenuCommand(dialog, *state, static_cast<int>(wParam));
      return TRUE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (state && header->idFrom == IDC_CLEANUP_TREE && header->code == static_cast<UINT>(NM_RCLICK)) {
        OnRightClick(dialog, header->hwndFrom);
        // A dialog procedure hands back a notification's result through DWLP_MSGRESULT; a nonzero
        // one tells the tree to skip its default handling of the right click.
        SetWindowLongPtrA(dialog, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK && state) {
        HWND tree = GetDlgItem(dialog, IDC_CLEANUP_TREE);
        // Boxes clicked by hand change only the tree control, so they are copied into the entries,
        // which are all that the deletion looks at.
        ReadChecks(tree, TreeView_GetRoot(tree));
        std::vector<std::string> left;
        DeleteCheckedFiles(state->root, &left);
        if (!left.empty()) KitMessageBox(dialog, IDS_CLEANUP_NOT_DELETED, FewLines(left).c_str(), MB_OK | MB_ICONWARNING);
        // The dialog closes with IDOK even when some files could not be deleted; those were named
        // in the box just before.
        EndDialog(dialog, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

INT_PTR ShowUnreferencedFiles(HWND owner, const char* projectFile, RecordNode* project) {
  // The request lives on this stack frame and the dialog keeps only its address, so the call below
  // must not return before the dialog is closed.
  CleanupRequest state{projectFile ? projectFile : "", project, {}};
  return RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_UNREFERENCED_FILES), owner, DoUnreferencedFilesMsgs,
                        reinterpret_cast<LPARAM>(&state));
}

}  // namespace kit
