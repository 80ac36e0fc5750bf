// Page 206 of the project wizard: the project's documents in the order the
// help system takes them; the author drags a document to its place.
#include <windows.h>
#include <commctrl.h>

#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/resource_ids.h"
#include "winlib/record_tree.h"

namespace author {

namespace {

HWND Tree(HWND frame) { return GetDlgItem(frame, IDC_PROJECT_DOCUMENTS); }

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3102;
  SetStep(frame, IDS_STEP_PROJECT_COLLATE);
  HWND tree = Tree(frame);
  PrepareRecordTree(tree, state, false);
  RecordNode* documents = state.selectedProject ? state.selectedProject->child : nullptr;
  // Documents move among each other only.
  for (RecordNode* document = documents; document; document = document->next)
    document->flags |= RECORD_MOVABLE | RECORD_ACCEPTSDROP | RECORD_SIBLINGSONLY;
  RefillRecordTree(tree, documents);
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, documents != nullptr);
}

// The drop rule is this page's, not the project's.
void Close(HWND, AuthorState& state) {
  for (RecordNode* document = state.selectedProject ? state.selectedProject->child : nullptr; document;
       document = document->next)
    document->flags &= ~RECORD_SIBLINGSONLY;
}

void Next(HWND frame, AuthorState&) { ShowAuthorPage(frame, IDD_PROJECT_OPTIONS); }

BOOL Command(HWND, AuthorState& state, int id, int code) {
  if (id != IDC_PROJECT_DOCUMENTS) return FALSE;
  if (code == RECORDTREEN_DROPPED) state.needsBuild = 1;  // a document moved
  return TRUE;
}

RecordNode** Documents(AuthorState& state) {
  return state.selectedProject ? &state.selectedProject->child : nullptr;
}

}  // namespace

INT_PTR CALLBACK CollatePageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {.open = Open,
                                    .close = Close,
                                    .next = Next,
                                    .back = BackToProjectStart,
                                    .command = Command,
                                    .tree = IDC_PROJECT_DOCUMENTS,
                                    .records = Documents};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
