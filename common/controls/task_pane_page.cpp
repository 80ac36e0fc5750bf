/*
 * Answers four messages of a dialog whose client area is one task pane: the pane is resized here,
 * the rest goes to the callbacks in TaskPanePage, any of which may be null.
 */
#include "common/controls/task_pane_page.h"

bool HandleTaskPanePageMessage(HWND page, const TaskPanePage& kind, UINT message, WPARAM wParam, LPARAM lParam,
                               INT_PTR* result) {
  switch (message) {
    case WM_SIZE: {
      RECT client;
      GetClientRect(page, &client);
      if (HWND pane = GetDlgItem(page, kind.paneId)) MoveWindow(pane, 0, 0, client.right, client.bottom, TRUE);
      *result = TRUE;
      return true;
    }
    case WM_SHOWWINDOW:
      if (wParam && kind.showMenu) kind.showMenu(page);
      *result = FALSE;
      return true;
    case WM_NOTIFY:
      // A dialog procedure hands back a notification's answer through DWLP_MSGRESULT; its own
      // return value only says the message was handled.
      SetWindowLongPtrA(page, DWLP_MSGRESULT, kind.notify ? kind.notify(page, reinterpret_cast<const NMHDR*>(lParam)) : 0);
      *result = TRUE;
      return true;
    case WM_INITMENUPOPUP:
      if (kind.initMenuPopup) kind.initMenuPopup(reinterpret_cast<HMENU>(wParam), lParam);
      *result = TRUE;
      return true;
    default:
      return false;
  }
}
