/*
 * Shows the sentence and picture of the chosen operation and runs that operation when Finish is
 * pressed. An earlier page leaves the text, its argument and the page to return to in the state,
 * and may name an action through SetFinishAction. Opening the page reads those fields; Finish
 * takes the named action first and otherwise decides by the wizard's mode. RunAuthorPage routes
 * the messages to the handlers, and later continuations go to ContinueAfterFinish.
 */
#include "addins/tslauthor/wizard/finish_page.h"

#include <string>

#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/controls/bitmap_view.h"
#include "common/settings/runtime_files.h"

namespace author {

namespace {

int EndWizard(HWND, AuthorState& state) {
  EndAuthorWizard(state, AREQ_DONE);
  return 1;
}

// Kept outside the state record, so it stays in force across pages until SetFinishAction is called
// again; null leaves the choice to the mode.
FinishAction g_action = nullptr;

// What Finish does: the operation a page set, else that of the wizard.
int Finish(HWND frame, AuthorState& state) {
  if (g_action) return g_action(frame, state);
  if (state.mode == AMODE_PROJECT) return FinishProjectOperation(frame, state);
  if (state.mode == AMODE_AUTHOR) return FinishAuthorOperation(frame, state);
  return EndWizard(frame, state);
}

void OnOpen(HWND frame, AuthorState& state) {
  const std::string picture = OptionFolder(tsl::runtime::kCompanyContent) + "\\" +
                              (state.mode == AMODE_PROJECT ? tsl::runtime::kProjectFinish : tsl::runtime::kAuthorFinish);
  // Sent, not posted, so the local path is still alive while the control handles the message.
  SendDlgItemMessageA(frame, IDC_AUTHOR_FINISH_PICTURE, BITMAPM_SETIMAGE, 0,
                      reinterpret_cast<LPARAM>(picture.c_str()));
  const std::string text = state.finishText ? AuthorText(state.finishText, state.finishArgument) : std::string();
  HWND sentence = GetDlgItem(frame, IDC_AUTHOR_FINISH_TEXT);
  SendMessageA(sentence, WM_SETFONT, reinterpret_cast<WPARAM>(state.look.titleFont.get()), FALSE);
  tsl::SetWindowTextUtf8(sentence, text.c_str());
  HWND finish = GetDlgItem(frame, IDC_AUTHOR_FINISH);
  // Enabled here because a disabled Finish would ignore both the click and Enter.
  EnableWindow(finish, TRUE);
  SetFocus(finish);
}

void OnFinish(HWND frame, AuthorState& state) { Finish(frame, state); }

void OnBack(HWND frame, AuthorState& state) {
  // The lock is let go only on the way back to page 201, and before that page opens; a return to
  // any other page keeps the project locked.
  if (state.backPage == 201 && state.projectLocked) UnlockProject(state, state.selectedProject);
  if (state.backPage) ShowAuthorPage(frame, state.backPage);
}

// The sentence stands on the button face, in the page's colour.
INT_PTR OnColour(HWND, AuthorState& state, UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_CTLCOLORSTATIC || !state.look.faceBrush) return FALSE;
  // The text background must match the returned brush, or the letters would stand on blocks of
  // another colour. Without a brush the default colours stay.
  SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<INT_PTR>(state.look.faceBrush.get());
}

}  // namespace

void SetFinishAction(FinishAction action) { g_action = action; }

INT_PTR CALLBACK FinishPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {
      .open = OnOpen, .back = OnBack, .finish = OnFinish, .wake = ContinueAfterFinish, .other = OnColour};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
