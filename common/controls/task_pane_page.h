// A page that is one task pane: the pane fills the page, the page hands
// the pane its menu each time it is shown, and the pane's menu and tooltip
// questions go to the page's own handler.
#pragma once

#include <windows.h>

struct TaskPanePage {
  int paneId;
  // Loads the menu and gives it to the pane (TASKPANEM_SETMENU).
  void (*showMenu)(HWND page);
  // WM_INITMENUPOPUP from the pane: a group about to be shown, or a
  // tooltip question (see task_pane.h).
  void (*initMenuPopup)(HMENU popup, LPARAM lParam);
  // WM_NOTIFY of the page; its answer becomes the dialog's result.
  LRESULT(*notify)
  (HWND page, const NMHDR* header);
};

// Handles WM_SIZE, WM_SHOWWINDOW, WM_NOTIFY and WM_INITMENUPOPUP of a
// task-pane page's dialog procedure: true with the procedure's return
// value in *result, false for any other message.
bool HandleTaskPanePageMessage(HWND page, const TaskPanePage& kind, UINT message, WPARAM wParam, LPARAM lParam,
                               INT_PTR* result);
