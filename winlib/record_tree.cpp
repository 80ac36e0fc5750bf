// Filling record trees and the message handler every record tree shares.
#include "winlib/record_tree.h"

#include "interfaces/record_types.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

CallbackTable* g_table = nullptr;

// While a fill expands an item itself. Wine's tree view tells of an
// expansion the program asks for as of one the user makes (the first time
// an item opens), and an empty container answers the user's attempt with
// its menu; a fill must not pop that menu up.
bool g_fillExpanding = false;

// One drag at a time in the process.
struct DragState {
  HWND tree = nullptr;
  RecordNode* dragged = nullptr;
  tsl::ImageListHandle image;
  RecordNode* target = nullptr;
};
DragState g_drag;

HTREEITEM ItemOf(const RecordNode* record) { return reinterpret_cast<HTREEITEM>(record->user); }

// The item's rectangle (its label's alone when labelOnly). The message takes
// the item in the rectangle's first bytes; it is copied there, since a
// RECT is no HTREEITEM to write through.
bool ItemRect(HWND tree, HTREEITEM item, BOOL labelOnly, RECT* rect) {
  static_assert(sizeof item <= sizeof *rect);
  *rect = {};
  memcpy(rect, &item, sizeof item);
  return SendMessageA(tree, TVM_GETITEMRECT, labelOnly, reinterpret_cast<LPARAM>(rect)) != 0;
}

// What the tree's styles make of the record flags: check-box page trees
// keep their own expanded and hidden flags, so the same records can show
// in an ordinary tree at the same time.
struct TreeKind {
  bool checkBoxes;
  bool hides;
  uint32_t expanded;
  uint32_t hidden;
};

TreeKind KindOf(HWND tree) {
  const LONG style = GetWindowLongA(tree, GWL_STYLE);
  const bool checkPage = (style & TREE_CHECKPAGE) != 0;
  return {(GetWindowLongA(tree, GWL_EXSTYLE) & WS_EX_CONTEXTHELP) != 0, (style & WS_GROUP) != 0,
          checkPage ? uint32_t{RECORD_CHECKEXPANDED} : uint32_t{RECORD_EXPANDED},
          checkPage ? uint32_t{RECORD_CHECKHIDDEN} : uint32_t{RECORD_HIDDEN}};
}

// State image of a record in a check-box tree: none for a fixed record,
// 3 greyed, 2 checked, 1 unchecked.
UINT CheckStateOf(const RecordNode* record) {
  if (record->flags & RECORD_FIXED) return 0;
  if (record->flags & RECORD_PARTCHECKED) return 3;
  return (record->flags & RECORD_CHECKED) ? 2 : 1;
}

void SetCheckImage(HWND tree, RecordNode* record) {
  if (!record->user) return;
  TVITEMW item{};
  item.mask = TVIF_STATE;
  item.hItem = ItemOf(record);
  item.stateMask = TVIS_STATEIMAGEMASK;
  item.state = INDEXTOSTATEIMAGEMASK(CheckStateOf(record));
  SendMessageW(tree, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

// Space or a click on the check box: a fixed or greyed record keeps its
// check; the dialog hears of a change as WM_COMMAND (tree id, RECORDTREEN_CHECKCHANGED).
void ToggleCheck(HWND dialog, HWND tree, RecordNode* record) {
  if (!record || (record->flags & RECORD_FIXED) || (record->flags & RECORD_PARTCHECKED)) return;
  record->flags ^= RECORD_CHECKED;
  SetCheckImage(tree, record);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(tree), RECORDTREEN_CHECKCHANGED), reinterpret_cast<LPARAM>(tree));
}

// The path a kit file record stands for, shown as its item's tooltip.
const char* PathOf(RecordNode* record) {
  switch (record->type) {
    case REC_ZEP_DOCUMENT: return RecordData<ZepDocumentData>(record)->href;
    case REC_ZEP_SLAVEFILE: return RecordData<ZepSlaveFileData>(record)->href;
    case REC_ZEP_HEADERFILE: return RecordData<ZepHeaderFileData>(record)->href;
    case REC_ZEP_BAGGAGEFILE: return RecordData<ZepBaggageFileData>(record)->href;
    default: return nullptr;
  }
}

// The label edit box ends editing on Enter (keeping the text) and Escape
// (dropping it) itself, so that a dialog's default and cancel buttons
// never see those keys. It stays a window of the wide calls, as the tree
// made it, so that a label typed in any script reaches the tree whole.
const char kOldEditProc[] = "RecordTreeOldEditProc";

}  // namespace

LRESULT CALLBACK TreeLabelEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto old = reinterpret_cast<WNDPROC>(GetPropA(edit, kOldEditProc));
  switch (message) {
    case WM_GETDLGCODE: {
      const MSG* key = reinterpret_cast<const MSG*>(lParam);
      if (key && key->message == WM_KEYDOWN && (key->wParam == VK_RETURN || key->wParam == VK_ESCAPE)) {
        SendMessageA(GetParent(edit), TVM_ENDEDITLABELNOW, key->wParam == VK_ESCAPE, 0);
        return DLGC_WANTALLKEYS;
      }
      break;
    }
    case WM_CHAR:
      if (wParam == VK_RETURN) return 0;
      break;
    case WM_DESTROY:
      SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
      RemovePropA(edit, kOldEditProc);
      break;
    default:
      break;
  }
  return old ? CallWindowProcW(old, edit, message, wParam, lParam) : DefWindowProcW(edit, message, wParam, lParam);
}

void SubclassTreeLabelEdit(HWND edit) {
  if (!edit || GetPropA(edit, kOldEditProc)) return;
  SetPropA(edit, kOldEditProc,
           reinterpret_cast<HANDLE>(SetWindowLongPtrW(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TreeLabelEditProc))));
}

namespace {

// Whether a comes before b in tree order (a walk of the list from first).
bool ComesBefore(RecordNode* first, RecordNode* a, RecordNode* b) {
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

void PostContextMenu(HWND dialog, WPARAM command, POINT at) {
  PostMessageA(dialog, RECM_CONTEXTMENU, command,
               MAKELPARAM(static_cast<short>(at.x), static_cast<short>(at.y)));
}

// Containers show the folder picture (4), or the filled folder (53) when
// they hold something or show their own page and the tree's pictures go
// that far; any other container picture is the plain one (0).
constexpr int kFolderImage = 4;
constexpr int kFilledFolderImage = 53;

int ContainerImage(HWND tree, const RecordNode* record) {
  HIMAGELIST pictures = reinterpret_cast<HIMAGELIST>(SendMessageA(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0));
  // The filled folder and its open form.
  const bool filledFolders = pictures && ImageList_GetImageCount(pictures) > kFilledFolderImage + 1;
  const int image = record->image;
  if (filledFolders && image == kFolderImage && (record->child || (record->flags & RECORD_SHOWFULL)))
    return kFilledFolderImage;
  if (image == kFolderImage || (filledFolders && image == kFilledFolderImage)) return image;
  return 0;
}

int DisplayImage(HWND tree, const RecordNode* record) {
  int image = record->image;
  // A compiler layout always shows its own picture.
  if (record->type != REC_ZEP_COMPILER) {
    if (record->flags & RECORD_CONTAINER) image = ContainerImage(tree, record);
    if (record->flags & KindOf(tree).expanded) ++image;
    // A context string without its topic is drawn as broken.
    if (record->type == REC_ZEP_CONTEXTSTRING && !RecordData<ZepContextStringData>(record)->topic) ++image;
  }
  return image;
}

// Text held inside, into a wide buffer of the tree's, cut to fit.
void CopyWide(const char* held, wchar_t* out, int size) {
  if (!out || size <= 0) return;
  const std::wstring wide = tsl::WideText(held);
  size_t length = std::min(wide.size(), static_cast<size_t>(size - 1));
  // A cut keeps whole characters: no half of a surrogate pair at the end.
  if (length < wide.size() && length > 0 && IS_HIGH_SURROGATE(wide[length - 1])) --length;
  wide.copy(out, length);
  out[length] = L'\0';
}

// The record's handler writes its label in UTF-8 (RECM_GETLABEL); the tree
// asks in the wide form, so that a label in any script shows as itself.
LRESULT OnDisplayInfo(HWND tree, NMTVDISPINFOW* info) {
  RecordNode* record = reinterpret_cast<RecordNode*>(info->item.lParam);
  if (!record) return 0;
  if (info->item.mask & TVIF_TEXT) {
    char label[kRecordLabelBytes];
    GetRecordLabel(record, label, sizeof label);
    CopyWide(label, info->item.pszText, info->item.cchTextMax);
  }
  if (info->item.mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
    info->item.iImage = DisplayImage(tree, record);
    info->item.iSelectedImage = info->item.iImage;
  }
  return 0;
}

LRESULT OnInfoTip(NMTVGETINFOTIPW* tip) {
  auto* record = reinterpret_cast<RecordNode*>(tip->lParam);
  const char* path = record ? PathOf(record) : nullptr;
  if (path) CopyWide(path, tip->pszText, tip->cchTextMax);
  return 0;
}

LRESULT OnKeyDown(HWND dialog, HWND tree, const NMTVKEYDOWN* key) {
  RecordNode* record = GetSelectedRecord(tree);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  POINT cursor;
  GetCursorPos(&cursor);
  switch (key->wVKey) {
    case VK_SPACE:
      if (!KindOf(tree).checkBoxes) return 0;
      ToggleCheck(dialog, tree, record);
      return 1;
    case VK_DELETE:
      PostContextMenu(dialog, TREECMD_DELETE, cursor);
      return 1;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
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
        RECT rect;
        ItemRect(tree, ItemOf(record), TRUE, &rect);
        POINT at{rect.left + 4, rect.bottom - 2};
        ClientToScreen(tree, &at);
        PostContextMenu(dialog, 0, at);
      }
      return 1;
    default:
      return 0;
  }
}

RecordNode* RecordAtCursor(HWND tree, POINT* screen) {
  GetCursorPos(screen);
  TVHITTESTINFO hit{};
  hit.pt = *screen;
  ScreenToClient(tree, &hit.pt);
  HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  return item && (hit.flags & TVHT_ONITEM) ? GetTreeItemRecord(tree, item) : nullptr;
}

void BeginDrag(HWND tree, const NMTREEVIEWW* view) {
  RecordNode* record = reinterpret_cast<RecordNode*>(view->itemNew.lParam);
  if (!record) return;
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(view->itemNew.hItem));
  if (!(record->flags & RECORD_MOVABLE)) return;
  g_drag = {tree, record, tsl::ImageListHandle(TreeView_CreateDragImage(tree, view->itemNew.hItem)), nullptr};
  if (g_drag.image) {
    ImageList_BeginDrag(g_drag.image.get(), 0, 0, 0);
    POINT at = view->ptDrag;
    ClientToScreen(tree, &at);
    ImageList_DragEnter(nullptr, at.x, at.y);
  }
  SetCursor(LoadCursor(nullptr, IDC_NO));
  SetCapture(GetParent(tree));
}

bool AcceptsDrop(HWND dialog, RecordNode* target) {
  return target && target != g_drag.dragged && (target->flags & RECORD_ACCEPTSDROP) &&
         !IsInSubtree(g_drag.dragged, target) &&
         SendMessageA(dialog, RECORDTREEM_QUERYDROP, reinterpret_cast<WPARAM>(g_drag.dragged), reinterpret_cast<LPARAM>(target)) == 0;
}

void MoveDrag(HWND dialog) {
  POINT screen;
  RecordNode* target = RecordAtCursor(g_drag.tree, &screen);
  if (g_drag.image) ImageList_DragMove(screen.x, screen.y);
  RECT client;
  GetClientRect(g_drag.tree, &client);
  POINT local = screen;
  ScreenToClient(g_drag.tree, &local);
  if (local.y < client.top) SendMessageA(g_drag.tree, WM_VSCROLL, SB_LINEUP, 0);
  if (local.y >= client.bottom) SendMessageA(g_drag.tree, WM_VSCROLL, SB_LINEDOWN, 0);
  g_drag.target = AcceptsDrop(dialog, target) ? target : nullptr;
  if (g_drag.image) ImageList_DragShowNolock(FALSE);
  SendMessageA(g_drag.tree, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(g_drag.target ? ItemOf(g_drag.target) : nullptr));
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
  }
  g_drag = {};  // destroys the drag's picture
  ReleaseCapture();
  SendMessageA(tree, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
  if (!target || !g_table) return;
  int before = ComesBefore(*head, target, dragged) ? 1 : 0;
  if (before && (target->flags & RECORD_CONTAINER) && (target->flags & RECORD_FIXED)) {
    target->flags |= RECORD_EXPANDED;
    before = 0;
  }
  const int into = (target->flags & RECORD_SIBLINGSONLY) ? 0 : 1;
  // Where the target's list takes records alone, the dragged record's
  // children stay where it was and it moves without them.
  const bool alone = (target->flags & RECORD_CHILDRENMOVEALONE) ||
                     (target->parent && (target->parent->flags & RECORD_CHILDRENMOVEALONE));
  if (alone) {
    g_table->UnlinkFromLinkedList(head, dragged, dragged, 1);
    dragged->next = dragged->prev = dragged->parent = dragged->child = nullptr;
  }
  g_table->MoveInLinkedList(head, dragged, dragged, target, before, into, alone ? 0 : 1);
  ClearEmptyContainers(*head);
  SendMessageA(dialog, RECORDTREEM_QUERYDROP, reinterpret_cast<WPARAM>(dragged), 0);
  RefillRecordTree(tree, *head);
  SelectRecordInTree(tree, dragged);
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(tree), RECORDTREEN_DROPPED), reinterpret_cast<LPARAM>(tree));
}

LRESULT OnTreeNotify(HWND dialog, HWND tree, NMHDR* header) {
  switch (header->code) {
    case TVN_GETDISPINFOW:
      return OnDisplayInfo(tree, reinterpret_cast<NMTVDISPINFOW*>(header));
    case TVN_GETINFOTIPW:
      return OnInfoTip(reinterpret_cast<NMTVGETINFOTIPW*>(header));
    default:
      break;
  }
  // The tree is told to notify in the wide form (InsertRecordsInTree).
  switch (header->code) {
    case TVN_BEGINLABELEDITW:
      SubclassTreeLabelEdit(reinterpret_cast<HWND>(SendMessageA(tree, TVM_GETEDITCONTROL, 0, 0)));
      return 0;
    case NM_CLICK: {
      if (!KindOf(tree).checkBoxes) return 0;
      TVHITTESTINFO hit{};
      GetCursorPos(&hit.pt);
      ScreenToClient(tree, &hit.pt);
      HTREEITEM item = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
      RecordNode* record = item && (hit.flags & TVHT_ONITEMSTATEICON) ? GetTreeItemRecord(tree, item) : nullptr;
      if (!record) return 0;
      SelectRecordInTree(tree, record);
      ToggleCheck(dialog, tree, record);
      return 1;
    }
    case TVN_KEYDOWN:
      return OnKeyDown(dialog, tree, reinterpret_cast<NMTVKEYDOWN*>(header));
    case TVN_SELCHANGINGW: {
      // Shift with an arrow moves the record, not the selection.
      const auto* view = reinterpret_cast<NMTREEVIEWW*>(header);
      return view->action == TVC_BYKEYBOARD && GetKeyState(VK_SHIFT) < 0;
    }
    case TVN_SELCHANGEDW:
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(tree), RECORDTREEN_SELCHANGED), reinterpret_cast<LPARAM>(tree));
      return 0;
    case TVN_ITEMEXPANDEDW: {
      const auto* view = reinterpret_cast<NMTREEVIEWW*>(header);
      if (RecordNode* record = reinterpret_cast<RecordNode*>(view->itemNew.lParam)) {
        const uint32_t expanded = KindOf(tree).expanded;
        if (view->action & TVE_EXPAND) record->flags |= expanded;
        else record->flags &= ~expanded;
        RECT rect;
        if (ItemRect(tree, view->itemNew.hItem, FALSE, &rect))
          InvalidateRect(tree, &rect, TRUE);
      }
      return 0;
    }
    case TVN_ITEMEXPANDINGW: {
      const auto* view = reinterpret_cast<NMTREEVIEWW*>(header);
      RecordNode* record = reinterpret_cast<RecordNode*>(view->itemNew.lParam);
      if (!g_fillExpanding && record && !record->child && (record->flags & RECORD_HASMENU) &&
          (view->action & TVE_EXPAND)) {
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
        SelectRecordInTree(tree, record);
        if (record->flags & RECORD_HASMENU) PostContextMenu(dialog, 0, at);
      }
      return 1;
    }
    case NM_DBLCLK: {
      POINT at;
      if (RecordNode* record = RecordAtCursor(tree, &at)) {
        SelectRecordInTree(tree, record);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(tree), RECORDTREEN_DBLCLK), reinterpret_cast<LPARAM>(tree));
      }
      return 0;
    }
    case TVN_BEGINDRAGW:
      BeginDrag(tree, reinterpret_cast<NMTREEVIEWW*>(header));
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
  text[0] = 0;
  // Catalogue records have no handlers: the designer and the add-ins
  // read them without modbase.
  const char* catalogueLabel = nullptr;
  if (record) {
    switch (record->type) {
      case REC_CATALOGUE_PROMPT: catalogueLabel = RecordData<CataloguePromptData>(record)->designPrompt; break;
      case REC_CATALOGUE_ITEM: catalogueLabel = RecordData<CatalogueItemData>(record)->name; break;
      case REC_CATALOGUE_STYLE: catalogueLabel = RecordData<CatalogueStyleData>(record)->name; break;
      case REC_CATALOGUE_ENTRY: catalogueLabel = RecordData<CatalogueEntryData>(record)->name; break;
      default: break;
    }
  }
  if (catalogueLabel) {
    lstrcpynA(text, catalogueLabel, size);
    return;
  }
  RecordHandler* handler = g_table && record ? g_table->GetRecordHandlerPntr(record->type) : nullptr;
  if (!handler || !handler->pageProc) return;
  NMTVDISPINFOA request{};  // ansi: record text request
  request.item.mask = TVIF_TEXT;
  request.item.pszText = text;
  request.item.cchTextMax = size;
  request.item.lParam = reinterpret_cast<LPARAM>(record);
  SendRecordMessage(handler, record, RECM_GETLABEL, 0, reinterpret_cast<LPARAM>(&request));
  text[size - 1] = 0;
}

namespace {

HTREEITEM InsertList(HWND tree, const TreeKind& kind, RecordNode* first, HTREEITEM parent, HTREEITEM after) {
  HTREEITEM last = after;
  for (RecordNode* record = first; record; record = record->next) {
    if (kind.hides && (record->flags & kind.hidden)) {
      record->user = 0;
      continue;
    }
    // A record that stands for its children alone: they take its place.
    if (record->flags & RECORD_CHILDRENONLY) {
      record->user = 0;
      last = InsertList(tree, kind, record->child, parent, last);
      continue;
    }
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    insert.hInsertAfter = last ? last : TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_CHILDREN;
    insert.item.pszText = LPSTR_TEXTCALLBACKW;
    insert.item.iImage = I_IMAGECALLBACK;
    insert.item.iSelectedImage = I_IMAGECALLBACK;
    insert.item.cChildren = (record->flags & RECORD_CONTAINER) && record->type != REC_ZEP_COMPILER ? 1 : 0;
    insert.item.lParam = reinterpret_cast<LPARAM>(record);
    if (kind.checkBoxes) {
      insert.item.mask |= TVIF_STATE;
      insert.item.stateMask = TVIS_STATEIMAGEMASK;
      insert.item.state = INDEXTOSTATEIMAGEMASK(CheckStateOf(record));
    }
    HTREEITEM item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    record->user = reinterpret_cast<uintptr_t>(item);
    last = item;
    if (record->child) InsertList(tree, kind, record->child, item, nullptr);
    if (record->flags & kind.expanded) {
      g_fillExpanding = true;
      SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
      g_fillExpanding = false;
    }
  }
  return last;
}

}  // namespace

HTREEITEM InsertRecordsInTree(HWND tree, RecordNode* first, HTREEITEM parent) {
  // A tree of a dialog made by the ANSI calls would ask for its labels in
  // the system's code page, which has no letters for most scripts.
  SendMessageW(tree, TVM_SETUNICODEFORMAT, TRUE, 0);
  return InsertList(tree, KindOf(tree), first, parent, nullptr);
}

bool EndedLabelText(const NMHDR* header, std::string* text) {
  text->clear();
  if (header->code == TVN_ENDLABELEDITW) {
    const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(header);
    if (!info->item.pszText) return false;
    *text = tsl::WideToUtf8(info->item.pszText);
    return true;
  }
  return false;
}

void SetRecordCheck(HWND tree, RecordNode* record, bool checked) {
  if (checked) record->flags |= RECORD_CHECKED;
  else record->flags &= ~RECORD_CHECKED;
  if (tree) SetCheckImage(tree, record);
}

RecordNode* GetTreeItemRecord(HWND tree, HTREEITEM item) {
  if (!item) return nullptr;
  TVITEMW query{};
  query.mask = TVIF_PARAM;
  query.hItem = item;
  if (!SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&query))) return nullptr;
  return reinterpret_cast<RecordNode*>(query.lParam);
}

RecordNode* GetSelectedRecord(HWND tree) {
  return GetTreeItemRecord(
      tree, reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_CARET, 0)));
}

namespace {

bool ListHolds(RecordNode* first, const RecordNode* record) {
  for (RecordNode* node = first; node; node = node->next) {
    if (node == record || (node->child && ListHolds(node->child, record))) return true;
  }
  return false;
}

}  // namespace

void RefillRecordTree(HWND tree, RecordNode* first) {
  RecordNode* selected = GetSelectedRecord(tree);
  RecordNode* top = GetTreeItemRecord(
      tree, reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, TVGN_FIRSTVISIBLE, 0)));
  SendMessageA(tree, WM_SETREDRAW, FALSE, 0);
  SendMessageA(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  InsertRecordsInTree(tree, first, TVI_ROOT);
  if (top && ListHolds(first, top) && top->user)
    SendMessageA(tree, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, static_cast<LPARAM>(top->user));
  SendMessageA(tree, WM_SETREDRAW, TRUE, 0);
  SelectRecordInTree(tree, selected && ListHolds(first, selected) ? selected : nullptr);
  InvalidateRect(tree, nullptr, TRUE);
}

void SelectRecordInTree(HWND tree, RecordNode* record) {
  HTREEITEM item = record ? ItemOf(record) : nullptr;
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
  if (item) SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
  PostMessageA(GetParent(tree), RECORDTREEM_SELCHANGED, 0, 0);
}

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
    case RECM_CHANGED: {
      RecordNode* record = GetSelectedRecord(tree);
      RECT rect;
      if (record && ItemRect(tree, ItemOf(record), FALSE, &rect)) InvalidateRect(tree, &rect, TRUE);
      return 1;
    }
    default:
      return 0;
  }
}
