// The menu of the topic index page's tree: new terms in a folder, and a
// term renamed, deleted or looked up in the kit's help. Fixed records are
// neither renamed nor deleted.
#include <windows.h>
#include <commctrl.h>

#include "winlib/record_tree.h"
#include "kit/records/field_records.h"
#include "kit/kit_resource.h"
#include "kit/pages/tree_pages.h"
#include "kit/project/kit_help.h"
#include "common/win/handles.h"

namespace kit {

namespace {

constexpr int kTermChars = 255;

HWND TreeOf(HWND page) { return GetDlgItem(page, IDC_TOPIC_INDEX_TREE); }

// Gives the address of the list head rather than the head itself, so a delete can change the list
// through it. It is null with no open project or no index folder, and callers test for that.
RecordNode** IndexFolders(const KitContext& kit) {
  ZepProjectData* project = OpenProjectData(kit);
  return project && project->indexes ? &project->indexes->child : nullptr;
}

// The command the popup offers for the record; 0 when it has none.
int ChooseCommand(HWND page, const RecordNode* record, int command, int x, int y) {
  // The popup belongs to this menu and is only valid while the handle lives.
  const tsl::MenuHandle menu(LoadMenuA(g_instance, MAKEINTRESOURCEA(IDM_TOPIC_INDEX)));
  if (!menu) return 0;
  HMENU popup = GetSubMenu(menu.get(), record->type == REC_ZEP_INDEX ? 1 : 0);
  // Removal comes before the command is looked up, so it also blocks commands that did not come
  // from the popup: CMD_DELETE on a fixed record is no longer found below and becomes 0.
  if (record->flags & RECORD_FIXED) {
    DeleteMenu(popup, CMD_DELETE, MF_BYCOMMAND);
    DeleteMenu(popup, CMD_RENAME, MF_BYCOMMAND);
  }
  // TPM_RETURNCMD hands back the chosen id, or 0 when the popup is dismissed, and TPM_NONOTIFY
  // keeps the page from being notified as well.
  if (command == 0) {
    command = TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, page, nullptr);
  } else if (command == CMD_NEW) {
    command = static_cast<int>(GetMenuItemID(popup, 0));
  } else if (GetMenuState(popup, command, MF_BYCOMMAND) == static_cast<UINT>(-1)) {
    command = 0;
  }
  return command;
}

void RefreshBothTrees(const KitContext& kit, HWND page) {
  RefreshKitProjectTree(kit);
  if (RecordNode** folders = IndexFolders(kit)) RefillRecordTree(TreeOf(page), *folders);
}

// Only opens the label edit; the page's OnEndRename stores the typed text. The tree needs the
// focus before it accepts TVM_EDITLABELW, and term->user must hold the term's current tree item.
void Rename(HWND page, RecordNode* term) {
  HWND tree = TreeOf(page);
  SetFocus(tree);
  auto edit = reinterpret_cast<HWND>(
      SendMessageW(tree, TVM_EDITLABELW, 0, static_cast<LPARAM>(term->user)));
  if (!edit) return;
  SendMessageA(edit, EM_LIMITTEXT, kTermChars, 0);
  SubclassTreeLabelEdit(edit);
}

void Delete(const KitContext& kit, HWND page, RecordNode* term) {
  RecordNode** folders = IndexFolders(kit);
  if (!folders) return;
  HWND projectTree = KitProjectTree(kit);
  if (projectTree) SendMessageA(projectTree, WM_SETREDRAW, FALSE, 0);
  // Must precede the deletion, so that the kit's question is asked.
  UseKitRecordTrees();
  DeleteRecordFromTree(TreeOf(page), folders, term);
  if (projectTree) SendMessageA(projectTree, WM_SETREDRAW, TRUE, 0);
  RefreshBothTrees(kit, page);
  SetFocus(TreeOf(page));
}

// On a term, the new one becomes its sibling; on a folder, its child. The refill comes before
// selecting and renaming because both need the new term's tree item.
void AddTerm(const KitContext& kit, HWND page, RecordNode* record) {
  RecordNode* folder = record->type == REC_ZEP_INDEX ? record->parent : record;
  RecordNode* term = CreateRecord(REC_ZEP_INDEX, 0, reinterpret_cast<LPARAM>(folder));
  if (!term) return;
  RefreshBothTrees(kit, page);
  SelectRecordInTree(TreeOf(page), term);
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
  Rename(page, term);
}

}  // namespace

void DoTopicIndexMenu(KitContext& kit, HWND page, RecordNode* record, int command, int x, int y) {
  if (!record) return;
  switch (ChooseCommand(page, record, command, x, y)) {
    case CMD_DELETE:
      Delete(kit, page, record);
      break;
    case CMD_NEW:
      AddTerm(kit, page, record);
      break;
    case CMD_RENAME:
      Rename(page, record);
      break;
    case CMD_HELP:
      OpenKitHelp(kit, page, static_cast<DWORD_PTR>(record->order));
      break;
    default:
      break;
  }
  // Sent even when the popup was dismissed or the command refused.
  SendMessageA(page, RECORDTREEM_SELCHANGED, 0, 0);
}

}  // namespace kit
