// The commands of a designer pane: split, delete, swap, properties, and
// the context menu that offers them.
#include <windows.h>

#include <string>

#include "common/controls/splitter_bar.h"
#include "common/win/handles.h"
#include "host/designer/designer_ids.h"
#include "host/designer/designer_window.h"
#include "host/engine/engine_internal.h"
#include "host/engine/frameset_layout.h"
#include "host/modbase_internal.h"
#include "common/dialogs/menu_text.h"

using namespace modbase;

namespace {

// A pane and, unless it is the outermost one, the split it is half of.
struct PaneFamily {
  HWND pane = nullptr;
  RecordNode* record = nullptr;
  // This field and those below stay null when the pane lies directly in the designer window or is
  // not one of its parent's two halves.
  HWND parent = nullptr;
  HWND first = nullptr;
  HWND splitter = nullptr;
  HWND second = nullptr;
  HWND sibling = nullptr;
  RecordNode* siblingRecord = nullptr;
  bool outermost() const { return sibling == nullptr; }
};

PaneFamily FamilyOf(HWND pane) {
  PaneFamily family;
  family.pane = pane;
  family.record = PaneRecord(pane);
  HWND parent = GetParent(pane);
  if (parent == g_designer.window) return family;
  HWND first, splitter, second;
  if (!SplitParts(parent, &first, &splitter, &second) || (pane != first && pane != second))
    return family;
  family.parent = parent;
  family.first = first;
  family.splitter = splitter;
  family.second = second;
  family.sibling = pane == first ? second : first;
  family.siblingRecord = PaneRecord(family.sibling);
  if (!family.siblingRecord) family.sibling = nullptr;
  return family;
}

void Refuse() { MessageBeep(static_cast<UINT>(-1)); }

// Relinks the records by walking the windows below the designer and answers the root, so next and
// child of the records it passes are rewritten.
RecordNode* LayoutInUse() {
  RecordNode* head = nullptr;
  HWND outermost = g_designer.window ? GetWindow(g_designer.window, GW_CHILD) : nullptr;
  return outermost ? LinkLayoutRecords(outermost, &head, nullptr) : nullptr;
}

// The window stays and changes its role: it becomes the split with a new frameset record, while
// its old frame record moves into a new first half and a new frame fills the second.
void Split(const PaneFamily& family, bool sideBySide) {
  RecordNode* old = family.record;
  if (!old || old->type != REC_FRAME) return Refuse();
  RecordNode* frame = CreateFrameRecord(MODULE_MODBASE, 3, 50, 0, LayoutInUse());
  // The frameset inherits the frame's share and fixed flag, so the panes around it keep their
  // sizes: a frame at 30 percent gives a frameset at 30 and starts again at 50 inside it.
  RecordNode* frameset =
      frame ? CreateFramesetRecord(PaneFields(old)->percent, (old->flags & RECORD_FIXED) | RECORD_CONTAINER)
            : nullptr;
  if (!frameset) {
    if (frame) DeleteAllFromLinkedList(&frame);
    return;
  }
  frameset->image = sideBySide ? FRAMESET_SIDE_BY_SIDE : FRAMESET_ABOVE_BELOW;
  PaneFields(frameset)->window = family.pane;
  SetWindowLongPtrA(family.pane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frameset));
  PaneFields(old)->percent = 50;
  old->flags &= ~RECORD_FIXED;
  const RECT none{};
  // Creation order matters: a new child window goes to the bottom of the Z-order, and SplitParts
  // reads the children in that order as first half, splitter and second half.
  HWND one = CreatePane(family.pane, old, 0, none);
  if (!one) {
    // The pane shows its old frame again.
    SetWindowLongPtrA(family.pane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(old));
    PaneFields(old)->window = family.pane;
    old->flags |= frameset->flags & RECORD_FIXED;
    // The pane holds its old record again and no window owns these two, so they are freed here.
    DeleteAllFromLinkedList(&frameset);
    DeleteAllFromLinkedList(&frame);
    return;
  }
  CreateSplitter(family.pane, sideBySide);
  HWND two = CreatePane(family.pane, frame, 0, none);
  if (!two) DeleteAllFromLinkedList(&frame);
  LayOutPane(family.pane);
  InvalidateRect(family.pane, nullptr, TRUE);
  if (two) SetFocus(two);
  SetDirty();
}

// Dissolves the split around the pane: the parent window takes over the sibling's record, then
// both halves and the splitter are destroyed. The pane's own record is freed by ForgetPane during
// its WM_DESTROY.
void Delete(const PaneFamily& family) {
  if (family.outermost()) return Refuse();
  HWND next = reinterpret_cast<HWND>(
      SendMessageA(g_designer.window, LAYOUTWM_PREVIOUSPANE, reinterpret_cast<WPARAM>(family.pane), 0));
  if (!next)
    next = reinterpret_cast<HWND>(
        SendMessageA(g_designer.window, LAYOUTWM_NEXTPANE, reinterpret_cast<WPARAM>(family.pane), 0));
  RecordNode* survivor = family.siblingRecord;
  // The sibling must let go of the record first, or ForgetPane would free it when that window is
  // destroyed below.
  SetWindowLongPtrA(family.sibling, GWLP_USERDATA, 0);
  RecordNode* frameset = PaneRecord(family.parent);
  if (frameset) {
    // The survivor takes the whole split's place, so it takes the split's
    // share of the pane around it too: the other panes keep their sizes.
    survivor->flags = (survivor->flags & ~RECORD_FIXED) | (frameset->flags & RECORD_FIXED);
    PaneFields(survivor)->percent = PaneFields(frameset)->percent;
    // With both links cleared the deletion stops at the frameset; child may still lead to the
    // survivor.
    frameset->next = nullptr;
    frameset->child = nullptr;
    DeleteAllFromLinkedList(&frameset);
  }
  SetWindowLongPtrA(family.parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(survivor));
  PaneFields(survivor)->window = family.parent;
  if (survivor->type == REC_FRAME) {
    next = family.parent;
  } else {
    HWND first, splitter, second;
    if (SplitParts(family.sibling, &first, &splitter, &second)) {
      // The survivor is itself a split, so its parts must leave the sibling before that window is
      // destroyed, or they would be destroyed with it and free their records.
      for (HWND part : {second, splitter, first}) SetParent(part, family.parent);
      // The first half goes above the old halves that still wait to be destroyed, and the other
      // two follow it, which restores the order SplitParts reads.
      SetWindowPos(first, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      SetWindowPos(splitter, first, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      SetWindowPos(second, splitter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  if (next == family.pane || next == family.sibling) next = family.parent;
  // Comes before SetFocus: ForgetPane clears g_designer.focused if it named one of these, and the
  // focus change sets it again when the next pane shows a frame.
  for (HWND part : {family.first, family.splitter, family.second}) DestroyWindow(part);
  if (next) SetFocus(next);
  SetDirty();
  RECT client{};
  GetClientRect(family.parent, &client);
  InvalidateRect(family.parent, nullptr, TRUE);
  // The parent's size has not changed, but WM_SIZE makes it lay out the halves it has just
  // received.
  PostMessageA(family.parent, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

// Exchanges the halves by Z-order alone, since SplitParts tells first from second by it. The
// percent stays with its record, so a split at 30 and 70 becomes one at 70 and 30.
void Swap(const PaneFamily& family) {
  if (family.outermost()) return Refuse();
  HDWP batch = BeginDeferWindowPos(3);
  // The chain is built from the top: second, the splitter below it, then first. Once a step
  // answers null the batch is lost and must not be ended.
  if (batch) batch = DeferWindowPos(batch, family.second, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (batch) batch = DeferWindowPos(batch, family.splitter, family.second, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (batch) batch = DeferWindowPos(batch, family.first, family.splitter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (batch) EndDeferWindowPos(batch);
  SetDirty();
  RECT client{};
  GetClientRect(family.parent, &client);
  PostMessageA(family.parent, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
}

void ShowProperties(const PaneFamily& family) {
  RecordNode* record = family.record;
  if (!record) return;
  // Takes the record out of its links so that the dialog gets it alone; LinkLayoutRecords rebuilds
  // them from the windows.
  record->next = nullptr;
  record->child = nullptr;
  if (g_table && g_table->ShowGenericProperties)
    g_table->ShowGenericProperties(record, PaneFields(record)->name);
  if (g_designer.focused) SetFocus(g_designer.focused);
}

// Needs a sibling record, which LoadPaneMenu ensures by testing outermost first. For the first
// half of a side-by-side split the other frameset is the one to the right.
std::string SwapName(const PaneFamily& family) {
  if (family.siblingRecord->type == REC_FRAME) return PaneFields(family.siblingRecord)->name;
  const bool sideBySide = PaneRecord(family.parent) && PaneRecord(family.parent)->image != FRAMESET_ABOVE_BELOW;
  const bool thisFirst = family.pane == family.first;
  return LoadModbaseString(sideBySide ? (thisFirst ? IDS_SWAP_FRAMESET_RIGHT : IDS_SWAP_FRAMESET_LEFT)
                                      : (thisFirst ? IDS_SWAP_FRAMESET_BELOW : IDS_SWAP_FRAMESET_ABOVE));
}

// The pane's context menu as it applies to this pane.
tsl::MenuHandle LoadPaneMenu(const PaneFamily& family, HMENU* popupOut) {
  // The popup belongs to the returned menu, so the caller must keep that handle while it uses the
  // popup. If loading fails, popupOut is left unset.
  tsl::MenuHandle menu(LoadMenuA(g_instance, MAKEINTRESOURCEA(IDM_FRAME_MENU)));
  if (!menu) return menu;
  HMENU popup = GetSubMenu(menu.get(), 0);
  if (family.outermost()) {
    // Each deletion moves the later items up, so deleting position 3 three times removes the items
    // that stood at 3, 4 and 5.
    for (int i = 0; i < 3; ++i) DeleteMenu(popup, 3, MF_BYPOSITION);
  } else {
    const std::string format = tsl::MenuItemText(popup, IDM_FRAME_SWAP, false);
    char text[256];
    wsprintfA(text, format.c_str(), SwapName(family).c_str());
    tsl::SetMenuItemText(popup, IDM_FRAME_SWAP, false, text);
  }
  *popupOut = popup;
  return menu;
}

int ShowContextMenu(const PaneFamily& family, POINT at) {
  HMENU popup = nullptr;
  const tsl::MenuHandle menu = LoadPaneMenu(family, &popup);
  if (!menu) return 0;
  return TrackPopupMenuEx(popup, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, at.x, at.y, family.pane,
                          nullptr);
}

// Left and right move the splitter beside the pane, a bar's width at a
// time side by side and half that one above the other.
void NudgeSplitter(const PaneFamily& family, bool forward) {
  if (family.outermost()) return Refuse();
  RECT client{}, bar{};
  GetClientRect(family.parent, &client);
  GetWindowRect(family.splitter, &bar);
  // Passing two points converts both corners of the bar from screen coordinates to those of the
  // parent, in which extent is measured.
  MapWindowPoints(nullptr, family.parent, reinterpret_cast<POINT*>(&bar), 2);
  const RecordNode* split = PaneRecord(family.parent);
  const bool sideBySide = !split || split->image != FRAMESET_ABOVE_BELOW;
  const int step = sideBySide ? kSplitterThickness : kSplitterThickness / 2;
  const int extent = sideBySide ? client.right : client.bottom;
  const int position = (sideBySide ? bar.left : bar.top) + (forward ? step : -step);
  if (position < 0 || position >= extent - kSplitterThickness) return Refuse();
  SendMessageA(family.splitter, BARM_SETPOS, position, 0);
}

void MoveFocus(HWND pane, UINT toward) {
  HWND next = reinterpret_cast<HWND>(
      SendMessageA(g_designer.window, toward, reinterpret_cast<WPARAM>(pane), 0));
  if (!next) return Refuse();
  SetFocus(next);
}

}  // namespace

namespace modbase {

void RunFrameKey(HWND pane, WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
      return NudgeSplitter(FamilyOf(pane), key == VK_RIGHT);
    case VK_UP:
      return MoveFocus(pane, LAYOUTWM_PREVIOUSPANE);
    case VK_DOWN:
      return MoveFocus(pane, LAYOUTWM_NEXTPANE);
    case VK_APPS: {
      // The key brings no mouse position, so the menu opens just inside the pane's top left
      // corner.
      POINT at{2, 2};
      ClientToScreen(pane, &at);
      return RunFrameCommand(pane, 0, at);
    }
    default:
      return;
  }
}

// Copies the items into the target because the loaded menu does not outlive this call. They keep
// their ids, so WM_COMMAND leads to the same commands.
void AppendPaneMenu(HWND pane, HMENU target) {
  const PaneFamily family = FamilyOf(pane);
  if (!family.record) return;
  HMENU popup = nullptr;
  const tsl::MenuHandle menu = LoadPaneMenu(family, &popup);
  if (!menu) return;
  const int count = GetMenuItemCount(popup);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW item{};
    item.cbSize = sizeof(item);
    item.fMask = MIIM_ID | MIIM_FTYPE;
    if (!GetMenuItemInfoW(popup, i, TRUE, &item)) continue;
    if (item.fType & MFT_SEPARATOR)
      AppendMenuW(target, MF_SEPARATOR, 0, nullptr);
    else
      tsl::AppendMenuText(target, MF_STRING, item.wID, tsl::MenuItemText(popup, static_cast<UINT>(i), true));
  }
  AppendMenuW(target, MF_SEPARATOR, 0, nullptr);
}

// Command 0 lets the user choose from the menu first; a dismissed menu leaves it 0 and nothing
// runs. After a Delete the pane window is gone, so callers must not use the handle again.
void RunFrameCommand(HWND pane, int command, POINT at) {
  const PaneFamily family = FamilyOf(pane);
  if (!family.record) return;
  if (command == 0) command = ShowContextMenu(family, at);
  switch (command) {
    case IDM_FRAME_SPLIT_COLS: return Split(family, true);
    case IDM_FRAME_SPLIT_ROWS: return Split(family, false);
    case IDM_FRAME_DELETE: return Delete(family);
    case IDM_FRAME_SWAP: return Swap(family);
    case IDM_FRAME_PROPERTIES: return ShowProperties(family);
    default: return;
  }
}

}  // namespace modbase
