/*
 * Shows the closing sentence of a wizard and, on Finish or Enter, carries out the operation held
 * in the shared state record. An action set through SetFinishAction comes first; without one the
 * wizard's mode picks the project or author operation, and any other mode just ends the wizard.
 * Continuations arrive later as wake commands and go to ContinueAfterFinish. The sentence is read
 * once, when the page opens, so it must be in the state record before then.
 */
#include "addins/tslauthor/finish_page.h"

#include <string>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project_markers.h"
#include "addins/tslauthor/project_paths.h"
#include "addins/tslauthor/wizard_frame.h"
#include "common/controls/bitmap_view.h"

namespace author {

namespace {

int EndWizard(HWND, AuthorState& state) {
  EndAuthorWizard(state, AREQ_DONE);
  return 1;
}

// Shared by all wizards of the library: it stays set after it has run, until SetFinishAction
// replaces it, and null returns the choice to the mode.
FinishAction g_action = nullptr;

// What Finish does: the operation a page set, else that of the wizard.
int Finish(HWND frame, AuthorState& state) {
  if (g_action) return g_action(frame, state);
  if (state.mode == AMODE_PROJECT) return FinishProjectOperation(frame, state);
  if (state.mode == AMODE_AUTHOR) return FinishAuthorOperation(frame, state);
  return EndWizard(frame, state);
}

AuthorState* StateOf(HWND frame) { return reinterpret_cast<AuthorState*>(GetWindowLongPtrA(frame, DWLP_USER)); }

void OnOpen(HWND frame, AuthorState& state) {
  const std::string picture = OptionFolder("CompanyContent") +
                              (state.mode == AMODE_PROJECT ? "\\project_finish.gif" : "\\author_finish.gif");
  SendDlgItemMessageA(frame, IDC_AUTHOR_FINISH_PICTURE, BITMAPM_SETIMAGE, 0,
                      reinterpret_cast<LPARAM>(picture.c_str()));
  char text[1024] = "";
  if (state.finishText) FormatAuthorText(text, sizeof(text), state.finishText, state.finishArgument);
  HWND sentence = GetDlgItem(frame, IDC_AUTHOR_FINISH_TEXT);
  SendMessageA(sentence, WM_SETFONT, reinterpret_cast<WPARAM>(state.titleFont), FALSE);
  SetWindowTextA(sentence, text);
  HWND finish = GetDlgItem(frame, IDC_AUTHOR_FINISH);
  EnableWindow(finish, TRUE);
  SetFocus(finish);
}

}  // namespace

void SetFinishAction(FinishAction action) { g_action = action; }

INT_PTR CALLBACK FinishPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM) {
  AuthorState* state = StateOf(frame);
  if (!state) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      OnOpen(frame, *state);
      return TRUE;
    case WM_CTLCOLORSTATIC:
      // The brush fills the control and the background colour lies behind the letters; both are
      // needed for the sentence to blend into the page.
      if (state->faceBrush) {
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<INT_PTR>(state->faceBrush);
      }
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // Enter on a disabled Finish is claimed but does nothing; otherwise it acts like the
          // click below.
          if (!IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_FINISH))) return TRUE;
          [[fallthrough]];
        case IDC_AUTHOR_FINISH:
          Finish(frame, *state);
          return TRUE;
        case kWakeCommand:
          // A high word of 0 carries no continuation, so nothing is resumed.
          if (HIWORD(wParam)) ContinueAfterFinish(frame, *state, HIWORD(wParam));
          return TRUE;
        case IDC_AUTHOR_BACK:
          // The lock is given up before page 201 shows; other back pages keep it, and a backPage
          // of 0 leaves Back without effect.
          if (state->backPage == 201 && state->projectLocked) UnlockProject(*state, state->selectedProject);
          if (state->backPage) ShowAuthorPage(frame, state->backPage);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace author
