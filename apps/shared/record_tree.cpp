// Filling record trees and the message handler every record tree shares.
#include "apps/shared/record_tree.h"

#include <windowsx.h>

namespace {

// Set through SetRecordTreeTable and not owned here. While it is null, labels come out empty and a
// drop moves nothing.
CallbackTable* g_table = nullptr;

// One drag at a time in the process.
struct DragState {
  // The tree the drag started in, null when none is under way. HandleRecordTreeMsgs compares it
  // with its own tree to decide whether a mouse message belongs to it.
  HWND tree = nullptr;
  RecordNode* dragged = nullptr;
  // May be null if the tree made no image; the drag then goes on with the cursor alone.
  HIMAGELIST image = nullptr;
  // The record under the cursor at the last move if it accepts the drop, else null. EndDrag relies
  // on it and doesn't test the position again.
  RecordNode* target = nullptr;
};
DragState g_drag;

// The user field holds the tree item's handle, stored by InsertRecordsInTree. Every refill makes
// new items, so a handle must not be kept across one.
HTREEITEM ItemOf(const RecordNode* record) { return reinterpret_cast<HTREEITEM>(record->user); }

// The tree's WS_GROUP style bit serves as a switch here: when set, records flagged RECORD_HIDDEN
// get no item.
bool HidesRecords(HWND tree) { return (GetWindowLongA(tree, GWL_STYLE) & WS_GROUP) != 0; }

// Whether a comes before b in tree order (a walk of the list from first).
bool ComesBefore(RecordNode* first, RecordNode* a, RecordNode* b) {
  // A record comes before its own children, and a equal to b counts as before. If a lies below the
  // current record, the walk goes down: either b turns up first there, or a does and the answer is
  // true even when b is elsewhere.
  for (RecordNode* record = first; record; record = record->next) {
    if (record == a) return true;
    if (record == b) return false;
    if (record->child) {
      if (IsInSubtree(record, a)) return ComesBefore(record->child, a, b);
      if (IsInSubtree(record, b)) return false;
    }
  }
  return false;
}

// Posted rather than sent, so the dialog acts after the tree's notification has returned. The
// casts to short keep negative coordinates, which occur on a screen left of or above the main one.
void PostContextMenu(HWND dialog, WPARAM command, POINT at) {
  PostMessageA(dialog, RECORDTREEM_CONTEXTMENU, command,
               MAKELPARAM(static_cast<short>(at.x), static_cast<short>(at.y)));
}

// Items are inserted with callbacks for text and image, so the tree asks here whenever it draws
// one. A changed record therefore needs a redraw, not a new item.
LRESULT OnDisplayInfo(NMTVDISPINFOA* info) {
  RecordNode* record = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!record) return 0;
  if (info->item.mask & TVIF_TEXT) GetRecordLabel(record, info->item.pszText, info->item.cchTextMax);
  if (info->item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
    int image = record->image;
    // Containers use image 0 unless theirs is 4, and an expanded record takes the next image. A
    // container with image 7 shows 0 closed and 1 open, one with image 4 shows 4 and 5.
    if ((record->flags & RECORD_CONTAINER) && image != 4) image = 0;
    if (record->flags & RECORD_EXPANDED) ++image;
    info->item.iImage = image;
    info->item.iSelectedImage = image;
  }
  return 0;
}

// Returns 1 for keys handled here and 0 for those left to the tree. Commands are posted to the
// dialog, which does the actual change.
LRESULT OnKeyDown(HWND dialog, HWND tree, const NMTVKEYDOWN* key) {
  RecordNode* record = GetSelectedRecord(tree);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  POINT cursor;
  GetCursorPos(&cursor);
  switch (key->wVKey) {
    case VK_DELETE:
      PostContextMenu(dialog, TREECMD_DELETE, cursor);
      return 1;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN:
      if (!shift) return 0;
      PostContextMenu(dialog,
                      key->wVKey == VK_LEFT    ? TREECMD_PROMOTE
                      : key->wVKey == VK_RIGHT ? TREECMD_DEMOTE
                      : key->wVKey == VK_UP    ? TREECMD_MOVEUP
                                               : TREECMD_MOVEDOWN,
                      cursor);
      return 1;
    case VK_APPS:
      if (record && (record->flags & RECORD_HASMENU)) {
        // TVM_GETITEMRECT takes the item's handle in the first bytes of the rectangle and then
        // overwrites them with the result, hence the cast below. TRUE asks for the text's
        // rectangle alone, so the menu opens under the label.
        RECT rect{};
        *reinterpret_cast<HTREEITEM*>(&rect) = ItemOf(record);
        SendMessageA(tree, TVM_GETITEMRECT, TRUE, reinterpret_cast<LPARAM>(&rect));
        POINT at{rect.left + 4, rect.bottom - 2};
        ClientToScreen(tree, &at);
        PostContextMenu(dialog, 0, at);
      }
      return 1;
    default:
      return 0;
  }
}

// Gives null when the cursor is beside an item or on empty ground. The cursor's screen position is
// handed back in either case, for the menu or the drag image.
RecordNode* RecordAtCursor(HWND tree, POINT* screen) {
  GetCursorPos(screen);
  TVHITTESTINFO hit{};
  hit.pt = *screen;
  ScreenToClient(tree, &hit.pt);
  HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return item && (hit.flags & TVHT_ONITEM) ? GetTreeItemRecord(tree, item) : nullptr;
}

void BeginDrag(HWND tree, const NMTREEVIEWA* view) {
  RecordNode* record = reinterpret_cast<RecordNode*>(view->itemNew.lParam);
  if (!record) return;
  // The pressed item is selected even if it turns out not to be movable.
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(view->itemNew.hItem));
  if (!(record->flags & RECORD_MOVABLE)) return;
  g_drag = {tree, record, TreeView_CreateDragImage(tree, view->itemNew.hItem), nullptr};
  if (g_drag.image) {
    ImageList_BeginDrag(g_drag.image, 0, 0, 0);
    POINT at = view->ptDrag;
    ClientToScreen(tree, &at);
    // With no window given, the image moves over the whole desktop, so positions are in screen
    // coordinates here and in MoveDrag.
    ImageList_DragEnter(nullptr, at.x, at.y);
  }
  SetCursor(LoadCursor(nullptr, IDC_NO));
  // The capture goes to the tree's parent, not the tree, because HandleRecordTreeMsgs gets the
  // moves and the button release from the dialog's messages.
  SetCapture(GetParent(tree));
}

// The cheap tests come first; a record can't be dropped on itself or into its own subtree. The
// dialog has the last word: any answer but 0 refuses, so a dialog that ignores the message allows
// the drop.
bool AcceptsDrop(HWND dialog, RecordNode* target) {
  return target && target != g_drag.dragged && (target->flags & RECORD_ACCEPTSDROP) &&
         !IsInSubtree(g_drag.dragged, target) &&
         SendMessageA(dialog, RECORDTREEM_QUERYDROP, reinterpret_cast<WPARAM>(g_drag.dragged),
                      reinterpret_cast<LPARAM>(target)) == 0;
}

void MoveDrag(HWND dialog) {
  POINT screen;
  RecordNode* target = RecordAtCursor(g_drag.tree, &screen);
  if (g_drag.image) ImageList_DragMove(screen.x, screen.y);
  RECT client;
  GetClientRect(g_drag.tree, &client);
  POINT local = screen;
  ScreenToClient(g_drag.tree, &local);
  // Holding the cursor above or below the tree scrolls it one line for each mouse move.
  if (local.y < client.top) SendMessageA(g_drag.tree, WM_VSCROLL, SB_LINEUP, 0);
  if (local.y >= client.bottom) SendMessageA(g_drag.tree, WM_VSCROLL, SB_LINEDOWN, 0);
  g_drag.target = AcceptsDrop(dialog, target) ? target : nullptr;
  // The drag image is hidden while the highlight changes, otherwise the tree would paint under it
  // and leave traces. Both calls must stay paired.
  if (g_drag.image) ImageList_DragShowNolock(FALSE);
  SendMessageA(g_drag.tree, TVM_SELECTITEM, TVGN_DROPHILITE,
               reinterpret_cast<LPARAM>(g_drag.target ? ItemOf(g_drag.target) : nullptr));
  if (g_drag.image) ImageList_DragShowNolock(TRUE);
  SetCursor(LoadCursor(nullptr, g_drag.target ? IDC_ARROW : IDC_NO));
}

void EndDrag(HWND dialog, RecordNode** head) {
  HWND tree = g_drag.tree;
  RecordNode* dragged = g_drag.dragged;
  RecordNode* target = g_drag.target;
  if (g_drag.image) {
    ImageList_DragLeave(nullptr);
    ImageList_EndDrag();
    ImageList_Destroy(g_drag.image);
  }
  // Cleared before the messages below, with the needed values copied above, so that nothing they
  // set off finds a drag still under way.
  g_drag = {};
  ReleaseCapture();
  SendMessageA(tree, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
  if (!target || !g_table) return;
  // The side depends on the direction. In a list A, B, C, dropping C on A gives 1 since A comes
  // first; dropping A on C gives 0.
  int before = ComesBefore(*head, target, dragged) ? 1 : 0;
  // Nothing is placed ahead of a fixed container: the flag goes back to 0, and the container is
  // marked expanded so the refill shows it open.
  if (before && (target->flags & RECORD_CONTAINER) && (target->flags & RECORD_FIXED)) {
    target->flags |= RECORD_EXPANDED;
    before = 0;
  }
  const int into = (target->flags & RECORD_SIBLINGSONLY) ? 0 : 1;
  g_table->MoveInLinkedList(head, dragged, dragged, target, before, into, 1);
  ClearEmptyContainers(*head);
  // The refill must come before the selection, because it gives the dragged record its new item
  // handle.
  RefillRecordTree(tree, *head);
  SelectRecordInTree(tree, dragged);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(tree), 102), reinterpret_cast<LPARAM>(tree));
}

LRESULT OnTreeNotify(HWND dialog, HWND tree, NMHDR* header) {
  switch (header->code) {
    case TVN_GETDISPINFOA:
      return OnDisplayInfo(reinterpret_cast<NMTVDISPINFOA*>(header));
    case TVN_KEYDOWN:
      return OnKeyDown(dialog, tree, reinterpret_cast<NMTVKEYDOWN*>(header));
    case TVN_SELCHANGINGA: {
      // Shift with an arrow moves the record, not the selection.
      const auto* view = reinterpret_cast<NMTREEVIEWA*>(header);
      // A nonzero answer forbids the selection change, so the record that OnKeyDown moves stays
      // the selected one.
      return view->action == TVC_BYKEYBOARD && GetKeyState(VK_SHIFT) < 0;
    }
    case TVN_SELCHANGEDA:
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(tree), 1), reinterpret_cast<LPARAM>(tree));
      return 0;
    case TVN_ITEMEXPANDEDA: {
      const auto* view = reinterpret_cast<NMTREEVIEWA*>(header);
      if (RecordNode* record = reinterpret_cast<RecordNode*>(view->itemNew.lParam)) {
        if (view->action & TVE_EXPAND) record->flags |= RECORD_EXPANDED;
        else record->flags &= ~RECORD_EXPANDED;
        // The icon depends on RECORD_EXPANDED, which has just changed, so the item's whole line is
        // drawn again.
        RECT rect{};
        *reinterpret_cast<HTREEITEM*>(&rect) = view->itemNew.hItem;
        if (SendMessageA(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rect)))
          InvalidateRect(tree, &rect, TRUE);
      }
      return 0;
    }
    case TVN_ITEMEXPANDINGA: {
      const auto* view = reinterpret_cast<NMTREEVIEWA*>(header);
      RecordNode* record = reinterpret_cast<RecordNode*>(view->itemNew.lParam);
      // An empty container still has an expand button, as InsertRecordsInTree claims children for
      // it. Pressing that button opens the record's menu, and the answer 1 stops the expansion.
      if (record && !record->child && (record->flags & RECORD_HASMENU) && (view->action & TVE_EXPAND)) {
        SelectRecordInTree(tree, record);
        POINT at;
        GetCursorPos(&at);
        PostContextMenu(dialog, 0, at);
        return 1;
      }
      return 0;
    }
    case NM_RCLICK: {
      POINT at;
      if (RecordNode* record = RecordAtCursor(tree, &at)) {
        // Selected before the menu is posted, so that a command chosen there finds the clicked
        // record as the selection.
        SelectRecordInTree(tree, record);
        if (record->flags & RECORD_HASMENU) PostContextMenu(dialog, 0, at);
      }
      return 1;
    }
    case NM_DBLCLK: {
      POINT at;
      if (RecordNode* record = RecordAtCursor(tree, &at)) {
        SelectRecordInTree(tree, record);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(tree), 2), reinterpret_cast<LPARAM>(tree));
      }
      return 0;
    }
    case TVN_BEGINDRAGA:
      BeginDrag(tree, reinterpret_cast<NMTREEVIEWA*>(header));
      return 0;
    default:
      return 0;
  }
}

}  // namespace

void SetRecordTreeTable(CallbackTable* table) { g_table = table; }
CallbackTable* RecordTreeTable() { return g_table; }

void GetRecordLabel(RecordNode* record, char* text, int size) {
  if (size <= 0) return;
  // Emptied first, so each early return below leaves a valid empty text.
  text[0] = 0;
  RecordHandler* handler = g_table && record ? g_table->GetRecordHandlerPntr(record->type) : nullptr;
  if (!handler || !handler->pageProc) return;
  // The record's handler is asked in the form of a tree's own text request and writes straight
  // into the caller's buffer. The last byte is set to zero afterwards in case it filled the
  // buffer.
  NMTVDISPINFOA request{};
  request.item.mask = TVIF_TEXT;
  request.item.pszText = text;
  request.item.cchTextMax = size;
  request.item.lParam = reinterpret_cast<LPARAM>(record);
  SendRecordMessage(handler, record, RECM_GETLABEL, 0, reinterpret_cast<LPARAM>(&request));
  text[size - 1] = 0;
}

// Inserts a list and, by recursion, its children, and returns the last item made at this level, or
// null if there was none. TVI_FIRST stands for "nothing inserted yet".
HTREEITEM InsertRecordsInTree(HWND tree, RecordNode* first, HTREEITEM parent) {
  HTREEITEM last = TVI_FIRST;
  const bool hide = HidesRecords(tree);
  for (RecordNode* record = first; record; record = record->next) {
    if (hide && (record->flags & RECORD_HIDDEN)) {
      // Clears a handle left from an earlier fill. The hidden record's children are passed over
      // with it.
      record->user = 0;
      continue;
    }
    TVINSERTSTRUCTA insert{};
    insert.hParent = parent;
    insert.hInsertAfter = last == TVI_FIRST ? TVI_LAST : last;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = LPSTR_TEXTCALLBACKA;
    insert.item.iImage = I_IMAGECALLBACK;
    insert.item.iSelectedImage = I_IMAGECALLBACK;
    insert.item.cChildren = (record->flags & RECORD_CONTAINER) ? 1 : 0;
    insert.item.lParam = reinterpret_cast<LPARAM>(record);
    HTREEITEM item = reinterpret_cast<HTREEITEM>(
        SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    record->user = reinterpret_cast<uintptr_t>(item);
    last = item;
    // Children go in before the expansion, since an item without any can't be expanded.
    if (record->child) InsertRecordsInTree(tree, record->child, item);
    if (record->flags & RECORD_EXPANDED) SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
  }
  return last == TVI_FIRST ? nullptr : last;
}

RecordNode* GetTreeItemRecord(HWND tree, HTREEITEM item) {
  if (!item) return nullptr;
  TVITEMA query{};
  query.mask = TVIF_PARAM;
  query.hItem = item;
  if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&query))) return nullptr;
  return reinterpret_cast<RecordNode*>(query.lParam);
}

RecordNode* GetSelectedRecord(HWND tree) {
  return GetTreeItemRecord(
      tree, reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

namespace {

// Compares addresses and doesn't look into the record sought, so it can be asked about one that
// has been deleted since.
bool ListHolds(RecordNode* first, const RecordNode* record) {
  for (RecordNode* node = first; node; node = node->next) {
    if (node == record || (node->child && ListHolds(node->child, record))) return true;
  }
  return false;
}

}  // namespace

void RefillRecordTree(HWND tree, RecordNode* first) {
  // Selection and first visible record are read while the old items exist, and kept as records
  // because the handles die with the items.
  RecordNode* selected = GetSelectedRecord(tree);
  RecordNode* top = GetTreeItemRecord(
      tree, reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
  SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  InsertRecordsInTree(tree, first, TVI_ROOT);
  // The order matters: top->user is read after the list is known to hold top. It is 0 if the
  // record is now hidden, and the scroll position is then left alone.
  if (top && ListHolds(first, top) && top->user)
    SendMessageA(tree, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, static_cast<LPARAM>(top->user));
  SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
  SelectRecordInTree(tree, selected && ListHolds(first, selected) ? selected : nullptr);
  InvalidateRect(tree, nullptr, TRUE);
}

// Null, or a record without an item, clears the selection. The parent is told by a posted message
// even if the selection stays the same.
void SelectRecordInTree(HWND tree, RecordNode* record) {
  HTREEITEM item = record ? ItemOf(record) : nullptr;
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  if (item) SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  PostMessageA(GetParent(tree), RECORDTREEM_SELCHANGED, 0, 0);
}

// Returns 1 if the message was dealt with, and leaves the answer for the tree in result. A dialog
// with several trees can call this once for each, since messages of another tree give 0.
int HandleRecordTreeMsgs(HWND dialog, UINT message, WPARAM, LPARAM lParam, HWND tree,
                         RecordNode** head, LRESULT* result) {
  *result = 0;
  switch (message) {
    case WM_NOTIFY: {
      auto* header = reinterpret_cast<NMHDR*>(lParam);
      if (header->hwndFrom != tree) return 0;
      *result = OnTreeNotify(dialog, tree, header);
      return 1;
    }
    case WM_MOUSEMOVE:
      if (g_drag.tree != tree) return 0;
      MoveDrag(dialog);
      return 1;
    case WM_LBUTTONUP:
      if (g_drag.tree != tree) return 0;
      EndDrag(dialog, head);
      return 1;
    case RECORDTREEM_REDRAWSEL: {
      RecordNode* record = GetSelectedRecord(tree);
      RECT rect{};
      if (record) {
        *reinterpret_cast<HTREEITEM*>(&rect) = ItemOf(record);
        // Fails for an item inside a closed parent, where there is nothing to redraw.
        if (SendMessageA(tree, TVM_GETITEMRECT, FALSE, reinterpret_cast<LPARAM>(&rect)))
          InvalidateRect(tree, &rect, TRUE);
      }
      return 1;
    }
    default:
      return 0;
  }
}
