// Page 206 of the project wizard: the project's documents in the order the
// help system takes them; the author drags a document to its place.
#include <windows.h>
#include <commctrl.h>

#include "addins/tslauthor/author_page_ids.h"
#include "addins/tslauthor/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project_markers.h"
#include "addins/tslauthor/wizard_frame.h"
#include "winlib/record_tree.h"

namespace author {

namespace {

HWND Tree(HWND frame) { return GetDlgItem(frame, IDC_PROJECT_DOCUMENTS); }

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3102;
  SetStep(frame, STEP_PROJECT_COLLATE);
  HWND tree = Tree(frame);
  PrepareRecordTree(tree, state, false);
  RecordNode* documents = state.selectedProject ? state.selectedProject->child : nullptr;
  // Documents move among each other only.
  for (RecordNode* document = documents; document; document = document->next)
    document->flags |= RECORD_MOVABLE | RECORD_ACCEPTSDROP | RECORD_SIBLINGSONLY;
  RefillRecordTree(tree, documents);
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, documents != nullptr);
}

}  // namespace

INT_PTR CALLBACK CollatePageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  AuthorState* state = PageState(frame);
  if (!state) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      Open(frame, *state);
      return TRUE;
    case WM_DESTROY:
      // The drop rule is this page's, not the project's.
      for (RecordNode* document = state->selectedProject ? state->selectedProject->child : nullptr; document;
           document = document->next)
        document->flags &= ~RECORD_SIBLINGSONLY;
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDC_PROJECT_DOCUMENTS:
          if (HIWORD(wParam) == 102) state->needsBuild = 1;  // a document moved
          return TRUE;
        case IDOK:
        case IDC_AUTHOR_NEXT:
          if (IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT))) ShowAuthorPage(frame, IDD_PROJECT_OPTIONS);
          return TRUE;
        case IDC_AUTHOR_BACK:
          UnlockProject(*state, state->selectedProject);
          ShowAuthorPage(frame, IDD_PROJECT_START);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      break;
  }
  INT_PTR result = 0;
  if (state->selectedProject &&
      HandleTreeMessage(frame, message, wParam, lParam, Tree(frame), &state->selectedProject->child, &result))
    return result;
  return FALSE;
}

}  // namespace author
