// The one shape of the wizard's pages. The frame hands every message to
// the current page's procedure; that procedure gives it to RunAuthorPage
// with the page's table of handlers, which finds the state record and
// calls the page's own small handler for the message. A page file then
// holds only its handlers and the table that names them.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "addins/tslauthor/author_state.h"

namespace author {

using PageHandler = void (*)(HWND frame, AuthorState& state);

struct PageHandlers {
  PageHandler open = nullptr;   // the page is shown (WM_INITDIALOG)
  PageHandler close = nullptr;  // its controls go (WM_DESTROY)
  // The frame's buttons: each runs when it is clicked while enabled.
  // Enter presses Finish where Finish is shown and enabled, else Next.
  PageHandler next = nullptr;
  PageHandler back = nullptr;
  PageHandler finish = nullptr;
  // Finish gained (true) or lost the keyboard focus: the flow chart's
  // step follows it.
  void (*finishFocus)(HWND frame, AuthorState& state, bool gained) = nullptr;
  // A continuation the page asked Word for (command 999 with its code).
  void (*wake)(HWND frame, AuthorState& state, int continuation) = nullptr;
  // The page's own controls; TRUE when the command was the page's.
  BOOL(*command)
  (HWND frame, AuthorState& state, int id, int code) = nullptr;
  // Notifications of the page's controls; non-zero answers the frame,
  // 0 leaves the notification to the page's record tree.
  INT_PTR(*notify)
  (HWND frame, AuthorState& state, NMHDR* header) = nullptr;
  // Any other message the page answers itself (log lines, colours, being
  // shown); non-zero answers the frame.
  INT_PTR(*other)
  (HWND frame, AuthorState& state, UINT message, WPARAM wParam, LPARAM lParam) = nullptr;
  // The record tree whose notifications, drag and redraw the page
  // answers, and the list it shows (none while the function gives null).
  int tree = 0;
  RecordNode** (*records)(AuthorState& state) = nullptr;
};

INT_PTR RunAuthorPage(const PageHandlers& page, HWND frame, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace author
