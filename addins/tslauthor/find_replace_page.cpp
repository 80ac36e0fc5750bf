// Page 226 of the project wizard: what to find and what to put in its
// place in every document of the project, and how to compare.
#include "addins/tslauthor/author_page_ids.h"
#include "addins/tslauthor/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project_markers.h"
#include "addins/tslauthor/wizard_frame.h"

namespace author {

namespace {

// Only the text to find is required; an empty replacement does not hold the author back.
void Refresh(HWND frame) {
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, GetWindowTextLengthA(GetDlgItem(frame, IDC_PROJECT_FIND_TEXT)) > 0);
}

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3110;
  // 260 single-byte characters and the closing zero fill the 261-byte fields that GoOn copies
  // into.
  for (int id : {IDC_PROJECT_FIND_TEXT, IDC_PROJECT_REPLACE_TEXT}) SendDlgItemMessageA(frame, id, EM_LIMITTEXT, 260, 0);
  SetDlgItemTextA(frame, IDC_PROJECT_FIND_TEXT, state.findText);
  SetDlgItemTextA(frame, IDC_PROJECT_REPLACE_TEXT, state.replaceText);
  CheckDlgButton(frame, IDC_PROJECT_MATCH_CASE, (state.findOptions & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(frame, IDC_PROJECT_WHOLE_WORDS, (state.findOptions & 2) ? BST_CHECKED : BST_UNCHECKED);
  Refresh(frame);
  SetFocus(GetDlgItem(frame, IDC_PROJECT_FIND_TEXT));
}

// Copies the page into the state record before leaving it, so the choices outlast the page's
// controls and Open can show them again. lstrcpynA ends each copy with a zero within its field,
// cutting longer text.
void GoOn(HWND frame, AuthorState& state) {
  lstrcpynA(state.findText, ItemText(frame, IDC_PROJECT_FIND_TEXT).c_str(), sizeof(state.findText));
  lstrcpynA(state.replaceText, ItemText(frame, IDC_PROJECT_REPLACE_TEXT).c_str(), sizeof(state.replaceText));
  // Bit 1 is match case and bit 2 whole words, the same bits Open reads back: both boxes checked
  // give 3.
  state.findOptions = (IsDlgButtonChecked(frame, IDC_PROJECT_MATCH_CASE) == BST_CHECKED ? 1 : 0) |
                      (IsDlgButtonChecked(frame, IDC_PROJECT_WHOLE_WORDS) == BST_CHECKED ? 2 : 0);
  LeadToFinish(frame, state, 3107, IDS_PROJECT_FINISH_FIND, NameOf(state.selectedProject), IDD_PROJECT_FIND,
               STEP_PROJECT_DONE);
}

}  // namespace

INT_PTR CALLBACK FindReplacePageProc(HWND frame, UINT message, WPARAM wParam, LPARAM) {
  AuthorState* state = PageState(frame);
  if (!state) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      Open(frame, *state);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_PROJECT_FIND_TEXT:
          if (HIWORD(wParam) == EN_CHANGE) Refresh(frame);
          return TRUE;
        case IDOK:
        case IDC_AUTHOR_NEXT:
          // Enter comes as IDOK whatever the state of Next, so an empty search text is stopped
          // here.
          if (IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT))) GoOn(frame, *state);
          return TRUE;
        case IDC_AUTHOR_BACK:
          // Going back abandons the operation, so the project's lock is released before the start
          // page comes; Next does not release it here.
          UnlockProject(*state, state->selectedProject);
          ShowAuthorPage(frame, IDD_PROJECT_START);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}

}  // namespace author
