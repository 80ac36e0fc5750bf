/*
 * Routes a frame message to the matching handler in a page's table and falls back to the page's
 * record tree. RunAuthorPage fetches the state first and passes commands to OnCommand, which
 * applies the rules for Enter, the frame buttons and wake codes before the page's own command
 * handler sees them. Handlers left null are skipped, so a page names only what it needs.
 */
#include "addins/tslauthor/wizard/page_procedure.h"

#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"

namespace author {

namespace {

// A frame button the author can press: shown and enabled. The style is
// read, not the window's visibility, so a button counts while the frame
// itself is still hidden.
bool Pressable(HWND frame, int id) {
  HWND button = GetDlgItem(frame, id);
  return button && (GetWindowLongPtrA(button, GWL_STYLE) & WS_VISIBLE) && IsWindowEnabled(button);
}

// True means the press is used up, not that the handler ran: a disabled button with a handler also
// gives true, which keeps the press from page.command. Only a missing handler gives false.
bool RunButton(HWND frame, AuthorState& state, PageHandler handler, int id) {
  if (!handler) return false;
  if (IsWindowEnabled(GetDlgItem(frame, id))) handler(frame, state);
  return true;
}

BOOL OnCommand(const PageHandlers& page, HWND frame, AuthorState& state, int id, int code) {
  switch (id) {
    case IDOK:
      if (page.finish && Pressable(frame, IDC_AUTHOR_FINISH)) {
        page.finish(frame, state);
        return TRUE;
      }
      // Reached when Finish is absent or cannot be pressed. Enter is used up even while Next is
      // disabled.
      if (page.next) {
        if (IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT))) page.next(frame, state);
        return TRUE;
      }
      // With a finish handler but no next, Enter does nothing until Finish can be pressed. A page
      // with neither gets IDOK in its command handler.
      if (page.finish) return TRUE;
      break;
    case IDC_AUTHOR_NEXT:
      if (code == BN_CLICKED && RunButton(frame, state, page.next, id)) return TRUE;
      break;
    case IDC_AUTHOR_BACK:
      if (code == BN_CLICKED && RunButton(frame, state, page.back, id)) return TRUE;
      break;
    case IDC_AUTHOR_FINISH:
      // Finish tells of its focus; only a click presses it.
      if (code == BN_SETFOCUS || code == BN_KILLFOCUS) {
        if (page.finishFocus) page.finishFocus(frame, state, code == BN_SETFOCUS);
        return TRUE;
      }
      if (code == BN_CLICKED && RunButton(frame, state, page.finish, id)) return TRUE;
      // Other notifications of Finish end here; a click goes on to page.command only when the page
      // has no finish handler.
      if (code != BN_CLICKED) return TRUE;
      break;
    case kWakeCommand:
      if (page.wake) {
        // A wake without a code is swallowed.
        if (code) page.wake(frame, state, code);
        return TRUE;
      }
      break;
    default:
      break;
  }
  return page.command ? page.command(frame, state, id, code) : FALSE;
}

}  // namespace

INT_PTR RunAuthorPage(const PageHandlers& page, HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  AuthorState* state = PageState(frame);
  // Messages can arrive before the state is stored in the frame; they get the default handling.
  if (!state) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      if (page.open) page.open(frame, *state);
      return TRUE;
    case WM_DESTROY:
      if (page.close) page.close(frame, *state);
      return FALSE;
    case WM_COMMAND:
      return OnCommand(page, frame, *state, LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY:
      if (page.notify) {
        // Zero lets the notification go on to the record tree below.
        if (const INT_PTR answer = page.notify(frame, *state, reinterpret_cast<NMHDR*>(lParam))) return answer;
      }
      break;
    default:
      if (page.other) {
        if (const INT_PTR answer = page.other(frame, *state, message, wParam, lParam)) return answer;
      }
      break;
  }
  // The head is fetched anew for each message that gets this far, so a page can switch lists or
  // give null to turn tree handling off.
  RecordNode** head = page.records ? page.records(*state) : nullptr;
  INT_PTR answer = 0;
  if (head && HandleTreeMessage(frame, message, wParam, lParam, GetDlgItem(frame, page.tree), head, &answer))
    return answer;
  return FALSE;
}

}  // namespace author
