// A grid page over a list head's children: one row per child, texts asked
// from the layout, edits stored at once, rows added and deleted from the
// grid's menu.
#include "kit/pages/child_grid.h"

#include <commctrl.h>

#include "common/controls/property_grid.h"
#include "common/dialogs/record_pages.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "common/win/handles.h"

namespace kit {

namespace {

HWND GridOf(const ChildGrid& layout, HWND page) { return GetDlgItem(page, layout.gridId); }

void Dirty() {
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
}

void AddChild(const ChildGrid& layout, HWND page, RecordNode* head) {
  RecordNode* child = CreateRecord(layout.childType, 0, reinterpret_cast<LPARAM>(head));
  if (!child) return;
  HWND grid = GridOf(layout, page);
  RefillRecordListBox(grid, head->child, child);
  SendMessageA(grid, PROPERTYM_BEGINEDIT, 0, 0);
  Dirty();
}

void DeleteSelected(const ChildGrid& layout, HWND page, RecordNode* head) {
  HWND grid = GridOf(layout, page);
  RecordNode* child = GetSelectedListRecord(grid);
  if (!child || child->parent != head || (child->flags & RECORD_FIXED)) return;
  // The grid's rows point at the children: it lets go of them first.
  SendMessageA(grid, LB_RESETCONTENT, 0, 0);
  g_table.DeleteFromLinkedList(&head->child, child, child, 0);
  FillRecordListBox(grid, head->child);
  Dirty();
}

LRESULT OnGridRequest(std::string& cellText, const ChildGrid& layout, NMLVDISPINFOA* info) {  // ansi: property grid
  auto* child = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!child) return 0;
  const int column = info->item.iSubItem;
  switch (info->hdr.code) {
    case LVN_GETDISPINFOA:  // ansi: property grid
      if (!(info->item.mask & LVIF_STATE) && (column == 0 || column == 1)) {
        // The grid copies the text at once; one text serves every cell.
        cellText = layout.display(child, column);
        info->item.pszText = cellText.data();
      }
      info->item.state = child->flags;
      return 0;
    case LVN_BEGINLABELEDITA:  // ansi: property grid
      return 0;
    case LVN_ENDLABELEDITA:  // ansi: property grid
      if (info->item.pszText && (column == 0 || column == 1)) {
        layout.edited(child, column, info->item.pszText);
        Dirty();
      }
      return 1;
  }
  return 0;
}

bool Applied(HWND, RecordNode*) { return true; }

}  // namespace

void ShowChildGridMenu(const ChildGrid& layout, HWND page, POINT screen) {
  const tsl::MenuHandle menu(LoadMenuA(g_instance, MAKEINTRESOURCEA(IDM_TREE_RECORDS)));
  if (!menu) return;
  HMENU popup = GetSubMenu(menu.get(), layout.submenu);
  RecordNode* selected = GetSelectedListRecord(GridOf(layout, page));
  if (popup && (!selected || (selected->flags & RECORD_FIXED))) {
    // Delete and the separator before it go.
    DeleteMenu(popup, CMD_DELETE, MF_BYCOMMAND);
    const int last = GetMenuItemCount(popup) - 1;
    if (last > 0 && (GetMenuState(popup, last, MF_BYPOSITION) & MF_SEPARATOR)) DeleteMenu(popup, last, MF_BYPOSITION);
  }
  if (popup) TrackPopupMenu(popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, 0, page, nullptr);
}

INT_PTR RunChildGridPage(KitContext& kit, const ChildGrid& layout, HWND page, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  HWND grid = GridOf(layout, page);
  switch (message) {
    case WM_INITDIALOG:
      InitPageRecord(page, lParam);
      if (RecordNode* head = PageRecord(page)) FillRecordListBox(grid, head->child);
      return TRUE;
    case WM_PARENTNOTIFY:
      // The grid reports a right click at its own coordinates.
      if (LOWORD(wParam) == WM_RBUTTONDOWN && PageRecord(page)) {
        POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        ClientToScreen(grid, &at);
        ShowChildGridMenu(layout, page, at);
      }
      return FALSE;
    case WM_COMMAND: {
      RecordNode* head = PageRecord(page);
      if (!head) return FALSE;
      const int id = LOWORD(wParam);
      if (id == layout.newCommand) {
        AddChild(layout, page, head);
      } else if (id == CMD_DELETE) {
        DeleteSelected(layout, page, head);
      } else if (layout.command) {
        layout.command(page, head, id, HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      }
      return FALSE;
    }
  }
  switch (ClassifyGridPageMessage(page, layout.gridId, message, wParam, lParam)) {
    case GridPageEvent::Apply:
      return ApplyPageWith(page, Applied);
    case GridPageEvent::Request:
      return AnswerGridRequest(page, OnGridRequest(kit.recordPages.gridCellText, layout, reinterpret_cast<NMLVDISPINFOA*>(lParam)));  // ansi: property grid
    case GridPageEvent::Other:
      break;
  }
  return FALSE;
}

}  // namespace kit
