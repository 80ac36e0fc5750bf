/*
 * Lays out a drop-down chooser above a result list and refills the list when the choice changes.
 * Selecting a result opens it through OpenSelected.
 */
#include "control/qrtoc/tables_pane.h"

namespace qrtoc {

namespace {
// A combo box's window height includes its dropped list, so the chooser is created and resized at
// 20 + 120 = 140, though the results start at 30.
constexpr int kDroppedHeight = 120;
}

void TablesPane::OnCreate() {
  RECT client{};
  GetClientRect(window_, &client);
  chooser_ = AddChild("COMBOBOX", 0, WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, kListChooserId,
                      Place(0, 0, client.right, 20 + kDroppedHeight));
  results_.Create(window_, kTablesResultListId, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, Place(0, 30, client.right, client.bottom - 30));
  lists_ = {&results_};
  ApplyCaptionFont(CaptionWindows());
  SetWindowFont(results_.Handle(), captionFont_.Get());
}

void TablesPane::OnSize(int width, int height) {
  MoveWindow(chooser_, 0, 0, width, 20 + kDroppedHeight, TRUE);
  MoveWindow(results_.Handle(), 0, 30, width, height - 30, TRUE);
}

void TablesPane::OnCommand(int id, int code, HWND) {
  if (id == kListChooserId && code == CBN_SELCHANGE) FillTableResults();
  if (id == kTablesResultListId && code == LBN_SELCHANGE) OpenSelected(results_);
}

void TablesPane::FillTableResults() {
  if (!help_) return;
  const LRESULT selected = SendMessageA(chooser_, CB_GETCURSEL, 0, 0);
  if (selected < 0) return;
  // The item data, not the item's position, is the index into Lists(), so the chooser's order may
  // differ. The range check guards the lookup.
  const LRESULT list = SendMessageA(chooser_, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0);
  if (list < 0 || static_cast<size_t>(list) >= help_->Lists().size()) return;
  ListTopics(*help_->Lists()[static_cast<size_t>(list)], results_);
}

}  // namespace qrtoc
