// Page 201 of the project wizard: the operation (create, build, view,
// delete, print, find and replace) and the catalogue a new project is made
// from or the project the operation works on.
#include <windows.h>
#include <commctrl.h>

#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/resource_ids.h"
#include "common/text/string_resource.h"
#include "winlib/record_tree.h"

namespace author {

namespace {

// Lets the author choose an operation and the record it works on, then sends the wizard down that
// operation's path. ShowOperation keeps the radio buttons, label, tree and shownList in step with
// state.option, and runs on opening and after each radio click. GoOn serves both Next and a double
// click: for a new project it builds a record from the chosen catalogue, for the others it tests
// the chosen project before moving on. The values of Operation double as offsets from the first
// radio button and the first label string, so their order must match those ids.
enum Operation { OP_CREATE,
                 OP_BUILD,
                 OP_VIEW,
                 OP_DELETE,
                 OP_PRINT,
                 OP_FIND };

HWND Tree(HWND frame) { return GetDlgItem(frame, IDC_PROJECT_TREE); }
bool Creating(const AuthorState& state) { return state.option == OP_CREATE; }
// Gives the address of the state's own list head, so shownList still leads to the right records
// when the head changes.
RecordNode** ShownList(AuthorState& state) { return Creating(state) ? &state.catalogues : &state.projects; }

void Refresh(HWND frame) { EnableFrameButton(frame, IDC_AUTHOR_NEXT, GetSelectedRecord(Tree(frame)) != nullptr); }

void ShowOperation(HWND frame, AuthorState& state) {
  CheckRadioButton(frame, IDC_PROJECT_CREATE, IDC_PROJECT_FIND, IDC_PROJECT_CREATE + state.option);
  // For OP_VIEW, which is 2, the button is IDC_PROJECT_CREATE + 2 and the label the third string.
  state.operation = IDC_PROJECT_CREATE + state.option;
  char label[256] = "";
  LoadStringUtf8(Instance(), IDS_PROJECT_SELECT_FIRST + state.option, label, sizeof(label));
  tsl::SetItemTextUtf8(frame, IDC_PROJECT_LABEL, label);
  state.shownList = ShownList(state);
  HWND tree = Tree(frame);
  RefillRecordTree(tree, *state.shownList);
  // The selection is set after the refill, which puts new content in the tree, and before Refresh,
  // which reads it to set Next.
  SelectRecordInTree(tree, Creating(state) ? state.selectedCatalogue : state.selectedRecord);
  Refresh(frame);
}

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3103;
  // Projects are shown closed, and Notify keeps them so; a flag left from elsewhere would show one
  // open.
  for (RecordNode* project = state.projects; project; project = project->next) project->flags &= ~RECORD_EXPANDED;
  PrepareRecordTree(Tree(frame), state, false);
  // The option must be in range before ShowOperation adds it to resource ids.
  if (state.option < OP_CREATE || state.option > OP_FIND) state.option = OP_CREATE;
  ShowOperation(frame, state);
  SetStep(frame, IDS_STEP_PROJECT_OPERATION);
}

// The project must be free for the whole operation: not locked, every
// document free (open in this Word or not, as asked) and at least one.
bool TakeProject(HWND frame, AuthorState& state, RecordNode* project, bool allowOpenHere) {
  if (IsProjectLocked(frame, project)) return false;
  if (!AreProjectDocumentsFree(frame, state, project, allowOpenHere)) return false;
  if (!project->child) {
    ShowAuthorMessage(frame, IDS_PROJECT_NO_DOCUMENTS, 0, MB_OK | MB_ICONERROR, NameOf(project).c_str());
    return false;
  }
  // The lock comes last, so a project refused by a test above is not left locked by this call.
  LockProject(state, project);
  return true;
}

// doubleClick matters only for viewing, where it carries the author through Finish as well.
void GoOn(HWND frame, AuthorState& state, bool doubleClick) {
  RecordNode* chosen = GetSelectedRecord(Tree(frame));
  if (!chosen) return;
  if (Creating(state)) {
    state.selectedCatalogue = chosen;
    // The new project is made before the old newRecord is deleted, so when this fails the earlier
    // one is still there.
    RecordNode* project = NewProjectFromCatalogue(frame, chosen);
    if (!project) return;
    DeleteAllFromLinkedList(&state.newRecord);
    state.newRecord = project;
    state.selectedProject = project;
    ShowAuthorPage(frame, IDD_PROJECT_TITLE);
    return;
  }
  // ShowOperation selects this record again when the author returns to the page.
  state.selectedRecord = chosen;
  state.selectedProject = chosen;
  const std::string name = NameOf(chosen);
  switch (state.option) {
    case OP_BUILD:
      if (!state.buildsAllowed) {
        ShowAuthorMessage(frame, IDS_PROJECT_OLD_WORD, 0, MB_OK | MB_ICONERROR);
        return;
      }
      // The true lets documents open in this Word pass, as it does for finding and printing;
      // deleting passes false.
      if (!TakeProject(frame, state, chosen, true)) return;
      state.needsBuild = 1;
      ShowAuthorPage(frame, IDD_PROJECT_COLLATE);
      return;
    case OP_FIND:
      if (!TakeProject(frame, state, chosen, true)) return;
      ShowAuthorPage(frame, IDD_PROJECT_FIND);
      return;
    case OP_PRINT:
      if (!TakeProject(frame, state, chosen, true)) return;
      LeadToFinish(frame, state, 3106, IDS_PROJECT_FINISH_PRINT, name, IDD_PROJECT_START, IDS_STEP_PROJECT_PRINT);
      return;
    case OP_VIEW: {
      // The lock test comes first, so a locked project is not loaded. Loading precedes the look at
      // exefile because that name is read from the project's catalogue.
      if (IsProjectLocked(frame, chosen) || !LoadProject(frame, chosen)) return;
      const CatalogueTree* tree = EntryOf(chosen)->catalogue;
      if (!tree || !tree->exefile[0]) {
        ShowAuthorMessage(frame, IDS_PROJECT_NOT_COMPILED, 0, MB_OK | MB_ICONERROR, name.c_str());
        return;
      }
      LeadToFinish(frame, state, state.helpContext, IDS_PROJECT_FINISH_VIEW, name, IDD_PROJECT_START,
                   IDS_STEP_PROJECT_DONE);
      // LeadToFinish must run first, as it sets up the step whose Finish button is pressed here.
      if (doubleClick) PressFrameButton(frame, IDC_AUTHOR_FINISH);
      return;
    }
    case OP_DELETE:
      // Deleting tests the project but does not lock it; DeleteChosenProject repeats the tests and
      // asks the author before anything is removed.
      if (IsProjectLocked(frame, chosen) || !AreProjectDocumentsFree(frame, state, chosen, false)) return;
      LeadToFinish(frame, state, 3108, IDS_PROJECT_FINISH_DELETE, name, IDD_PROJECT_START, IDS_STEP_PROJECT_DELETE);
      return;
    default:
      return;
  }
}

void Next(HWND frame, AuthorState& state) { GoOn(frame, state, false); }

BOOL Command(HWND frame, AuthorState& state, int id, int code) {
  if (id >= IDC_PROJECT_CREATE && id <= IDC_PROJECT_FIND && code == BN_CLICKED) {
    // The inverse of ShowOperation's sum: the button IDC_PROJECT_CREATE + 3 gives 3, OP_DELETE.
    // This needs the six ids to be consecutive.
    state.option = id - IDC_PROJECT_CREATE;
    ShowOperation(frame, state);
    return TRUE;
  }
  if (id != IDC_PROJECT_TREE) return FALSE;
  if (code == RECORDTREEN_SELCHANGED) Refresh(frame);
  // A double click presses Next.
  if (code == RECORDTREEN_DBLCLK && IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT))) GoOn(frame, state, true);
  return TRUE;
}

// Projects are chosen whole: the tree opens no item.
INT_PTR Notify(HWND, AuthorState&, NMHDR* header) {
  // A nonzero answer to this notification stops the tree from expanding or collapsing the item.
  return header->idFrom == IDC_PROJECT_TREE &&
         header->code == TVN_ITEMEXPANDINGW;
}

// Follows the radio buttons, since ShowOperation sets shownList anew for each choice.
RecordNode** Shown(AuthorState& state) { return state.shownList; }

}  // namespace

INT_PTR CALLBACK ProjectStartPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {
      .open = Open, .next = Next, .command = Command, .notify = Notify, .tree = IDC_PROJECT_TREE, .records = Shown};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
