// Page 203 of the author wizard: the operation (create, open, delete,
// check out, check in a document; rename from the tree's menu) and the
// project or document it works on.
#include <windows.h>
#include <commctrl.h>

#include "common/dialogs/window_text.h"
#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/wizard/page_procedure.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/resource_ids.h"
#include "common/text/string_resource.h"
#include "common/text/text_compare.h"
#include "common/win/handles.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/record_tree.h"

namespace author {

namespace {

// Each value is also the distance of its button from IDC_AUTHOR_DOC_CREATE: ShowOperation adds it
// and Command subtracts it. The order here and the order of the button ids must therefore stay the
// same, and the first three values must match those used at Finish.
enum Operation { OP_CREATE,
                 OP_OPEN,
                 OP_DELETE,
                 OP_CHECKIN,
                 OP_CHECKOUT };

HWND Tree(HWND frame) { return GetDlgItem(frame, IDC_AUTHOR_TREE); }

// A document is a catalogue item directly under a catalogue entry. Code that has passed this test
// may read record->parent without checking it for null.
bool IsDocument(RecordNode* record) {
  return record && record->type == REC_CATALOGUE_ITEM && record->parent && record->parent->type == REC_CATALOGUE_ENTRY;
}
// A project gives itself, a document the project it lies in, and anything else null; creating a
// document may thus start from either.
RecordNode* ProjectOf(RecordNode* record) {
  if (!record) return nullptr;
  return record->type == REC_CATALOGUE_ENTRY ? record : IsDocument(record) ? record->parent
                                                                           : nullptr;
}

void Refresh(HWND frame, AuthorState& state) {
  RecordNode* selected = GetSelectedRecord(Tree(frame));
  // Creating accepts whatever is selected, since StartNewDocument ignores a record without a
  // project; the other operations need a document.
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, IsDocument(selected) || (selected && state.option == OP_CREATE));
}

// Brings the buttons, the label and Next in line with state.option. It also sets state.operation,
// which holds the button's id and not the option's number; Rename changes only state.operation, so
// calling this again brings back the chosen operation.
void ShowOperation(HWND frame, AuthorState& state) {
  const int button = IDC_AUTHOR_DOC_CREATE + state.option;
  for (int id = IDC_AUTHOR_DOC_CREATE; id <= IDC_AUTHOR_DOC_CHECKOUT; ++id)
    CheckDlgButton(frame, id, id == button ? BST_CHECKED : BST_UNCHECKED);
  state.operation = button;
  char label[256] = "";
  // The label's string id is 4000 plus the button's id, so each operation button needs a string at
  // that place.
  LoadStringUtf8(Instance(), 4000 + button, label, sizeof(label));
  tsl::SetItemTextUtf8(frame, IDC_AUTHOR_LABEL, label);
  Refresh(frame, state);
}

// Rebuilds the tree from the records and then selects one of them. Refresh comes last because Next
// depends on the new selection.
void Fill(HWND frame, AuthorState& state, RecordNode* select) {
  HWND tree = Tree(frame);
  state.shownList = &state.projects;
  RefillRecordTree(tree, state.projects);
  SelectRecordInTree(tree, select);
  Refresh(frame, state);
}

void Open(HWND frame, AuthorState& state) {
  state.helpContext = 3003;
  SetStep(frame, IDS_STEP_AUTHOR_START);
  EnableFrameButton(frame, IDC_AUTHOR_NEXT, false);
  // An option outside 0 to 4 would make ShowOperation compute the id of a button that is not one
  // of the five, so it falls back to creating.
  if (state.option < OP_CREATE || state.option > OP_CHECKOUT) state.option = OP_CREATE;
  PrepareRecordTree(Tree(frame), state, false);
  for (RecordNode* project = state.projects; project; project = project->next) {
    // The expanded state is kept in the record, so projects already read show their documents as
    // soon as Fill builds the tree.
    if (IsLoaded(project)) project->flags |= RECORD_EXPANDED;
  }
  Fill(frame, state, state.selectedRecord ? state.selectedRecord : state.selectedProject);
  ShowOperation(frame, state);
  SetStep(frame, IDS_STEP_AUTHOR_OPERATION);
}

// A project opens in the tree once it is read.
bool OpenProjectItem(HWND frame, AuthorState& state, const NMTREEVIEWW* view) {
  auto* record = reinterpret_cast<RecordNode*>(view->itemNew.lParam);
  // Only the first opening of an unread project is handled here. Closing an item, or opening one
  // already read, returns false and is left to the tree.
  if (!record || record->type != REC_CATALOGUE_ENTRY || IsLoaded(record) || !(view->action & TVE_EXPAND)) return false;
  // One that cannot be read (said so) stays closed.
  if (!LoadProject(frame, record)) return true;
  record->flags |= RECORD_EXPANDED;
  // Fill builds the tree anew and shows the project open by its flag. The tree's own expansion is
  // therefore refused with true, as it would concern an item that has just been replaced.
  Fill(frame, state, record);
  return true;
}

RecordNode* NewDocumentRecord() {
  RecordNode* document = NewCatalogueItem(RECORD_MOVABLE | RECORD_ACCEPTSDROP, "");
  if (document) document->image = 10;
  return document;
}

void StartNewDocument(HWND frame, AuthorState& state, RecordNode* project) {
  // The project must be unlocked and read before a record is made for it. If either fails, the
  // state stays untouched and the page remains.
  if (!project || IsProjectLocked(frame, project) || !LoadProject(frame, project)) return;
  state.selectedProject = project;
  // A record left from an earlier start that was never finished is deleted first. The new one
  // belongs to the state, outside the project's list, until Finish appends it.
  DeleteAllFromLinkedList(&state.newRecord);
  state.newRecord = NewDocumentRecord();
  state.selectedRecord = state.newRecord;
  state.section = FindContentSection(state, SECTION_GALLERY);
  // The gallery's checks are cleared, so choices made for an earlier document do not carry over to
  // this one.
  for (RecordNode* item = state.section; item; item = item->next) item->flags &= ~RECORD_CHECKED;
  ShowAuthorPage(frame, IDD_AUTHOR_DOC_TITLE);
}

// The tests every use of a document makes; true when it may go on.
bool DocumentUsable(HWND frame, AuthorState& state, RecordNode* document, bool allowOpenHere) {
  // The parent is read without a test, so callers must have made sure with IsDocument that the
  // record is a document.
  if (IsProjectLocked(frame, document->parent) || IsDocumentCheckedOut(frame, document)) return false;
  if (IsDocumentFree(frame, state, document, allowOpenHere)) {
    Fill(frame, state, state.selectedProject);  // a document that is gone left the tree
    return false;
  }
  return true;
}

// Tells whether the document is on the list of documents open in Word and, if so, takes it off
// that list, as it is about to be closed. The search ends with the deletion because the loop's
// record is gone after it.
bool TakeOpenDocument(AuthorState& state, RecordNode* document) {
  for (RecordNode* open = state.openDocuments; open; open = open->next) {
    if (EqualNoCase(FieldText(ItemOf(open)->href), DocumentPathOf(document))) {
      DeleteFromLinkedList(&state.openDocuments, open, open, 0);
      return true;
    }
  }
  return false;
}

// Delete, check-out and rename need the document closed in Word first.
void CloseThenContinue(HWND frame, AuthorState& state, RecordNode* document) {
  if (TakeOpenDocument(state, document)) {
    PutText(state.output, kOutputBytes, DocumentPathOf(document));
    state.keepAlive = kKeepAlive;
    // The wizard ends with the request to close the document and is kept alive; this continuation
    // brings it back into DocumentClosed.
    state.continuation = ACONT_DOCUMENTCLOSED;
    EndAuthorWizard(state, AREQ_CLOSEDOCUMENT);
    return;
  }
  // Nothing has to be closed, so the page sends itself the same wake-up, and both ways meet in
  // DocumentClosed. Posting lets the current handler return first.
  PostMessageA(frame, WM_COMMAND, MAKEWPARAM(kWakeCommand, ACONT_DOCUMENTCLOSED), 0);
}

// Next and a double click both come here. Creating and opening lead straight on, check-in has its
// own test, and delete and check-out go through CloseThenContinue first.
void GoOn(HWND frame, AuthorState& state, bool doubleClick) {
  RecordNode* selected = GetSelectedRecord(Tree(frame));
  if (!selected) return;
  if (state.option == OP_CREATE) {
    StartNewDocument(frame, state, ProjectOf(selected));
    return;
  }
  if (!IsDocument(selected)) return;
  // The choice is stored before any test, because DocumentClosed and the following pages work from
  // the state and not from the tree's selection.
  state.selectedRecord = selected;
  state.selectedProject = selected->parent;
  switch (state.option) {
    case OP_OPEN:
      if (!DocumentUsable(frame, state, selected, true)) return;
      LeadToFinish(frame, state, 3007, IDS_AUTHOR_FINISH_OPEN, NameOf(selected), IDD_AUTHOR_START, IDS_STEP_AUTHOR_DONE);
      // Finish is pressed only after LeadToFinish has prepared the page, so a double click opens
      // the document without a further step.
      if (doubleClick) PressFrameButton(frame, IDC_AUTHOR_FINISH);
      return;
    case OP_CHECKIN: {
      // DocumentUsable would refuse a document that is checked out, which is just what check-in
      // needs, so only the project's lock is tested here.
      if (IsProjectLocked(frame, selected->parent)) return;
      // The marker file beside the document stands for its being checked out; without one there is
      // nothing to check in.
      if (!FileExists(MarkerPathOf(DocumentPathOf(selected)))) {
        ShowAuthorMessage(frame, IDS_AUTHOR_ALREADY_IN, 0, MB_OK | MB_ICONWARNING, NameOf(selected).c_str());
        return;
      }
      ShowAuthorPage(frame, IDD_AUTHOR_CHECKIN);
      return;
    }
    default:
      CloseThenContinue(frame, state, selected);
      return;
  }
}

void Rename(HWND frame, AuthorState& state) {
  RecordNode* selected = GetSelectedRecord(Tree(frame));
  if (!IsDocument(selected)) return;
  state.selectedRecord = selected;
  state.selectedProject = selected->parent;
  // Rename has no option of its own. The button's id in state.operation is what tells
  // DocumentClosed to rename, while state.option keeps the chosen operation.
  state.operation = IDC_AUTHOR_DOC_RENAME;
  CloseThenContinue(frame, state, selected);
}

// Goes on with delete, check-out or rename once the document is closed. The record is tested again
// because time may have passed since it was chosen, and this time a document still open here is
// not accepted.
void DocumentClosed(HWND frame, AuthorState& state) {
  RecordNode* document = state.selectedRecord;
  // Copied first, because ShowOperation below overwrites state.operation.
  const int operation = state.operation;
  if (!IsDocument(document) || !DocumentUsable(frame, state, document, false)) return;
  if (operation == IDC_AUTHOR_DOC_RENAME) {
    // The page returns to the operation its buttons show before the dialog opens, so this holds
    // whether or not the rename goes through.
    ShowOperation(frame, state);
    if (RenameDocumentDialog(frame, state, document)) Fill(frame, state, document);
    return;
  }
  if (operation == IDC_AUTHOR_DOC_DELETE) {
    LeadToFinish(frame, state, 3008, IDS_AUTHOR_FINISH_DELETE, NameOf(document), IDD_AUTHOR_START,
                 IDS_STEP_AUTHOR_DELETE);
    return;
  }
  if (operation == IDC_AUTHOR_DOC_CHECKOUT) ShowAuthorPage(frame, IDD_AUTHOR_CHECKOUT);
}

void ShowTreeMenu(HWND frame) {
  HWND tree = Tree(frame);
  POINT at;
  GetCursorPos(&at);
  TVHITTESTINFO hit = {};
  // The hit test needs the point in the tree's own coordinates, while the menu below needs it on
  // the screen, so two copies are kept.
  hit.pt = at;
  ScreenToClient(tree, &hit.pt);
  // A right click alone does not move the tree's selection. The item under the pointer is selected
  // first, so that the menu and Rename act on the document that was clicked.
  if (HTREEITEM item = TreeView_HitTest(tree, &hit)) TreeView_SelectItem(tree, item);
  if (!IsDocument(GetSelectedRecord(tree))) return;
  // The handle owns the whole menu, including the submenu shown, and must live until
  // TrackPopupMenu returns. The chosen command then reaches the frame as WM_COMMAND.
  const tsl::MenuHandle menus(LoadMenuA(Instance(), MAKEINTRESOURCEA(IDR_AUTHOR_HELP_MENU)));
  if (!menus) return;
  TrackPopupMenu(GetSubMenu(menus.get(), AUTHOR_MENU_DOCUMENT), TPM_LEFTALIGN | TPM_RIGHTBUTTON, at.x, at.y, 0, frame, nullptr);
}

void Next(HWND frame, AuthorState& state) { GoOn(frame, state, false); }

void Wake(HWND frame, AuthorState& state, int continuation) {
  // Both ways out of CloseThenContinue arrive here; other continuations are ignored.
  if (continuation == ACONT_DOCUMENTCLOSED) DocumentClosed(frame, state);
}

BOOL Command(HWND frame, AuthorState& state, int id, int code) {
  if (id >= IDC_AUTHOR_DOC_CREATE && id <= IDC_AUTHOR_DOC_CHECKOUT && code == BN_CLICKED) {
    // Turns the button's id back into the option's number: the third button, IDC_AUTHOR_DOC_CREATE
    // + 2, gives OP_DELETE.
    state.option = id - IDC_AUTHOR_DOC_CREATE;
    ShowOperation(frame, state);
    return TRUE;
  }
  switch (id) {
    case IDC_AUTHOR_TREE:
      if (code == RECORDTREEN_SELCHANGED) Refresh(frame, state);
      // A double click presses Next.
      if (code == RECORDTREEN_DBLCLK && IsWindowEnabled(GetDlgItem(frame, IDC_AUTHOR_NEXT))) GoOn(frame, state, true);
      return TRUE;
    // Comes from the tree's menu, which ShowTreeMenu offers only for a document; Rename still
    // tests the selection itself.
    case IDC_AUTHOR_DOC_RENAME:
      Rename(frame, state);
      return TRUE;
    default:
      return FALSE;
  }
}

// A project opens with its documents, loaded when first opened; a right
// click offers the document's menu.
INT_PTR Notify(HWND frame, AuthorState& state, NMHDR* header) {
  if (header->idFrom != IDC_AUTHOR_TREE) return 0;
  if (header->code == TVN_ITEMEXPANDINGW && OpenProjectItem(frame, state, reinterpret_cast<NMTREEVIEWW*>(header)))
    return TRUE;
  if (header->code == NM_RCLICK) {
    ShowTreeMenu(frame);
    return TRUE;
  }
  return 0;
}

RecordNode** Projects(AuthorState& state) { return &state.projects; }

}  // namespace

INT_PTR CALLBACK AuthorStartPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam) {
  static const PageHandlers page = {.open = Open,
                                    .next = Next,
                                    .wake = Wake,
                                    .command = Command,
                                    .notify = Notify,
                                    .tree = IDC_AUTHOR_TREE,
                                    .records = Projects};
  return RunAuthorPage(page, frame, message, wParam, lParam);
}

}  // namespace author
