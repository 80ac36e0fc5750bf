/*
 * Lets a tree page treat the record tree's keys as its own menu commands, and passes the messages
 * the page leaves over to the shared record tree code.
 */
#include "addins/tsltrovix/tree_handler.h"

#include <commctrl.h>

#include "addins/tsltrovix/trovix_resource.h"
#include "addins/tsltrovix/trovix_state.h"
#include "winlib/record_tree.h"

namespace trovix {

WPARAM TrovixTreeCommand(WPARAM command) {
  switch (command) {
    case TREECMD_DELETE:
      return IDM_TROVIX_DELETE;
    case TREECMD_MOVEUP:
      return IDM_TROVIX_UP;
    case TREECMD_MOVEDOWN:
      return IDM_TROVIX_DOWN;
    default:
      return command;
  }
}

int TrovixTreeHandler(HWND page, UINT message, WPARAM wParam, LPARAM lParam, HWND tree, RecordNode** head,
                      LRESULT* result) {
  // Windows sends this message to top-level windows only, so the tree learns of new colours
  // through this forwarding; *result stays untouched.
  if (message == WM_SYSCOLORCHANGE) {
    SendMessageA(tree, message, wParam, lParam);
    return 1;
  }
  const int handled = HandleRecordTreeMsgs(page, message, wParam, lParam, tree, head, result);
  return handled;
}

void PrepareRecordTree(HWND tree) {
  TrovixState& state = State();
  TreeView_SetImageList(tree, state.images.get(), TVSIL_NORMAL);
  TreeView_SetImageList(tree, state.stateImages.get(), TVSIL_STATE);
  // WS_GROUP starts a new dialog group at the tree.
  SetWindowLongA(tree, GWL_STYLE, GetWindowLongA(tree, GWL_STYLE) | WS_GROUP);
}

}  // namespace trovix
