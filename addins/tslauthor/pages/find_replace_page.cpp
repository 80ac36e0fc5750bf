// Page 226 of the project wizard: what to find and what to put in its
// place in every document of the project, and how to compare.
#include "common/dialogs/window_text.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/resource_ids.h"

namespace author {

namespace {

// Takes the find and replace texts and two compare options, and keeps them in AuthorState for the
// operation that runs after Finish. Open shows what the state holds, so earlier entries return
// with the page, and GoOn writes the controls back before it leads to the finish page. Next
// follows the find text alone; an empty replacement does not hold it back.
void Refresh(HWND frame) { NextWhileFilled(frame, IDC_PROJECT_FIND_TEXT); }

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3110;
  for (int id : {IDC_PROJECT_FIND_TEXT, IDC_PROJECT_REPLACE_TEXT}) SendDlgItemMessageA(frame, id, EM_LIMITTEXT, 260, 0);
  tsl::SetItemTextUtf8(frame, IDC_PROJECT_FIND_TEXT, state.findText);
  tsl::SetItemTextUtf8(frame, IDC_PROJECT_REPLACE_TEXT, state.replaceText);
  CheckDlgButton(frame, IDC_PROJECT_MATCH_CASE, (state.findOptions & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(frame, IDC_PROJECT_WHOLE_WORDS, (state.findOptions & 2) ? BST_CHECKED : BST_UNCHECKED);
  Refresh(frame);
  SetFocus(GetDlgItem(frame, IDC_PROJECT_FIND_TEXT));
}

void GoOn(HWND frame, AuthorState& state) {
  // lstrcpynA cuts a text longer than the field and still ends it with a null, so the size passed
  // must be that of the whole array.
  lstrcpynA(state.findText, ItemText(frame, IDC_PROJECT_FIND_TEXT).c_str(), sizeof(state.findText));
  lstrcpynA(state.replaceText, ItemText(frame, IDC_PROJECT_REPLACE_TEXT).c_str(), sizeof(state.replaceText));
  // Bit 1 is match case and bit 2 whole words, the same bits Open tests: both boxes checked give
  // 3, whole words alone 2.
  state.findOptions = (IsDlgButtonChecked(frame, IDC_PROJECT_MATCH_CASE) == BST_CHECKED ? 1 : 0) |
                      (IsDlgButtonChecked(frame, IDC_PROJECT_WHOLE_WORDS) == BST_CHECKED ? 2 : 0);
  LeadToFinish(frame, state, 3107, IDS_PROJECT_FINISH_FIND, NameOf(state.selectedProject), IDD_PROJECT_FIND,
               IDS_STEP_PROJECT_DONE);
}

BOOL Command(HWND frame, AuthorState&, int id, int code) {
  if (id != IDC_PROJECT_FIND_TEXT) return FALSE;
  if (code == EN_CHANGE) Refresh(frame);
  return TRUE;
}

}  // namespace

INT_PTR CALLBACK FindReplacePageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {.open = Open, .next = GoOn, .back = BackToProjectStart, .command = Command};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
