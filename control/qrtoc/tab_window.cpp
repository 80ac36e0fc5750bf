/*
 * Builds a tab control with four panes as its children and keeps one pane in view, recorded in
 * shown_. Create must come first, as it stores the captions and makes the windows the other
 * methods work on. A tab is tied to its pane by caption, not by position, so tabs can be inserted
 * in different orders. Keyboard switches go through SelectTab, and both they and selection changes
 * end in OnSelectionChange.
 */
#include "common/dialogs/item_text.h"
#include "control/qrtoc/tab_window.h"

#include <commctrl.h>

#include "control/qrtoc/qrtoc_module.h"

namespace qrtoc {

namespace {

constexpr int kLongestCaption = 256;

// A 300 by 400 tab control gives a pane at 10, 30 that is 280 by 360: 30 at the top for the tabs
// and 10 on the other sides.
RECT PanePlace(int width, int height) { return Place(10, 30, width - 20, height - 40); }

}  // namespace

bool TabWindow::Create(HWND parent, const RECT& place, const tsl::ControlCaptions& captions) {
  captions_ = captions;
  tabs_ = CreateWindowExW(0, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, place.left, place.top, place.right - place.left, place.bottom - place.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTabControlId)), ModuleInstance(), nullptr);
  if (!tabs_) return false;
  font_.Reset(MakeCaptionFont());
  SetWindowFont(tabs_, font_.Get());
  // InsertTab reads captions_ and tabs_, so both are set before this.
  InsertTab(kContentsPane, 0);
  const RECT panes = PanePlace(place.right - place.left, place.bottom - place.top);
  return contents_.Create(tabs_, PaneWindowId(kContentsPane), panes, true, captions_) && find_.Create(tabs_, PaneWindowId(kFindPane), panes, false, captions_) &&
         index_.Create(tabs_, PaneWindowId(kIndexPane), panes, false, captions_) && tables_.Create(tabs_, PaneWindowId(kTablesPane), panes, false, captions_);
}

Pane& TabWindow::PaneOf(PaneNumber pane) {
  switch (pane) {
    case kFindPane:
      return find_;
    case kIndexPane:
      return index_;
    case kTablesPane:
      return tables_;
    default:
      return contents_;
  }
}

void TabWindow::Move(const RECT& place) {
  MoveWindow(tabs_, place.left, place.top, place.right - place.left, place.bottom - place.top, TRUE);
  const RECT panes = PanePlace(place.right - place.left, place.bottom - place.top);
  // Hidden panes are moved too, so that switching tabs later needs no layout.
  for (PaneNumber pane : {kContentsPane, kFindPane, kIndexPane, kTablesPane}) {
    MoveWindow(PaneOf(pane).Handle(), panes.left, panes.top, panes.right - panes.left, panes.bottom - panes.top,
               TRUE);
  }
}

void TabWindow::InsertTab(PaneNumber pane, int position) {
  TCITEMW item{};
  item.mask = TCIF_IMAGE;
  item.iImage = -1;
  // Pane numbers start at 1 and captions at 0, so kFindPane (2) takes tabs[1]. The two orders must
  // stay in step.
  tsl::InsertTabText(tabs_, position, item, captions_.tabs[pane - 1]);
}

void TabWindow::OnSelectionChange() {
  for (PaneNumber pane : {kContentsPane, kFindPane, kIndexPane, kTablesPane}) {
    ShowWindow(PaneOf(pane).Handle(), SW_HIDE);
  }
  const LRESULT selected = SendMessageA(tabs_, TCM_GETCURSEL, 0, 0);
  const std::string caption = selected >= 0 ? tsl::TabText(tabs_, static_cast<int>(selected)) : std::string();
  // The first equal caption wins, and a caption that matches none of the three shows Tables.
  shown_ = caption == captions_.tabs[tsl::kContentsCaption]   ? kContentsPane
           : caption == captions_.tabs[tsl::kFindTabCaption]  ? kFindPane
           : caption == captions_.tabs[tsl::kIndexTabCaption] ? kIndexPane
                                                              : kTablesPane;
  ShowWindow(PaneOf(static_cast<PaneNumber>(shown_)).Handle(), SW_SHOW);
}

void TabWindow::SelectTab(int position) {
  SendMessageA(tabs_, TCM_SETCURSEL, static_cast<WPARAM>(position), 0);
  // TCM_SETCURSEL sends no TCN_SELCHANGE, so the pane has to be switched here.
  OnSelectionChange();
}

bool TabWindow::PreTranslate(const MSG& message) {
  if (message.message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000)) {
    const int count = static_cast<int>(SendMessageA(tabs_, TCM_GETITEMCOUNT, 0, 0));
    const int current = static_cast<int>(SendMessageA(tabs_, TCM_GETCURSEL, 0, 0));
    // Both page keys wrap: with three tabs, Ctrl+Page Up goes from position 0 to 2, and Ctrl+Page
    // Down from 2 to 0.
    if (message.wParam == VK_PRIOR && count > 0) {
      SelectTab(current <= 0 ? count - 1 : current - 1);
      return true;
    }
    if (message.wParam == VK_NEXT && count > 0) {
      SelectTab(current >= count - 1 ? 0 : current + 1);
      return true;
    }
    // Ctrl+1 to Ctrl+5 select positions 0 to 4. A digit beyond the last tab does nothing, yet is
    // still consumed and doesn't reach the pane.
    if (message.wParam >= '1' && message.wParam <= '5') {
      const int position = static_cast<int>(message.wParam - '1');
      if (position < count) SelectTab(position);
      return true;
    }
  }
  return PaneOf(static_cast<PaneNumber>(shown_)).PreTranslate(message);
}

void TabWindow::SetFont(const std::string& face, int points) {
  // The tabs keep the caption font; face and points go to the panes alone.
  font_.Reset(MakeCaptionFont());
  SetWindowFont(tabs_, font_.Get());
  for (PaneNumber pane : {kContentsPane, kFindPane, kIndexPane, kTablesPane}) PaneOf(pane).SetFont(face, points);
}

}  // namespace qrtoc
