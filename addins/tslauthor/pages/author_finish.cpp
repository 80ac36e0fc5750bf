// Finish of the author wizard's operations (page 210): a new document is
// added to its project and Word asked to make it, a document opened in
// Word, or a document deleted; and the content of a new document.
#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/content_collection.h"
#include "addins/tslauthor/project/document_deletion.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "common/resource_ids.h"
#include "common/settings/settings.h"

namespace author {

namespace {

// These numbers are compared with state.option, which page 203 sets, so they must keep the values
// of the first three operations there: 0, 1 and 2.
enum Operation { OP_CREATE,
                 OP_OPEN,
                 OP_DELETE };

// Whether the new document was its project's first: the content it gets
// differs.
bool g_firstDocument = false;

// The tests run from left to right and stop at the first refusal; the null tests come first
// because the lock test reads the parent. A true answer from IsDocumentFree counts as a refusal.
bool DocumentUsable(HWND frame, AuthorState& state, RecordNode* document, bool allowOpenHere) {
  return document && document->parent && !IsProjectLocked(frame, document->parent) &&
         !IsDocumentCheckedOut(frame, document) && !IsDocumentFree(frame, state, document, allowOpenHere);
}

int AddDocument(HWND frame, AuthorState& state) {
  RecordNode* project = state.selectedProject;
  RecordNode* document = state.newRecord;
  if (!project || !document || IsProjectLocked(frame, project)) return 0;
  // Must be read before the record is appended, since the list is never empty afterwards.
  // ContinueNewDocument uses the answer in a later step, hence a variable that outlives this call.
  g_firstDocument = project->child == nullptr;
  // The record now passes to the project's list. If the state kept it as well, the next
  // StartNewDocument would delete a record that the project still holds.
  state.newRecord = nullptr;
  AppendToLinkedList(&project->child, project, document, nullptr);
  if (!SaveCatalogueProject(frame, project)) {
    // The project file keeps what it had; so does the list.
    DeleteFromLinkedList(&project->child, document, document, 0);
    // StartNewDocument made the new record the selected one, so this pointer would otherwise lead
    // to the record just removed.
    state.selectedRecord = nullptr;
    return 0;
  }
  state.selectedRecord = document;
  PutText(state.output, kOutputBytes, DocumentPathOf(document));
  CollectProjectProperties(state, project);
  lstrcpynA(state.templateName, EntryOf(project)->catalogue->templatePath, sizeof(state.templateName));
  // The document's content can only follow once Word has made the document, so the wizard is kept
  // alive and the continuation names the step to resume with. Both are set before EndAuthorWizard.
  state.keepAlive = kKeepAlive;
  state.continuation = ACONT_DOCUMENTCREATED;
  EndAuthorWizard(state, AREQ_NEWDOCUMENT);
  return 1;
}

int OpenDocument(HWND frame, AuthorState& state) {
  RecordNode* document = state.selectedRecord;
  if (!DocumentUsable(frame, state, document, true)) return 0;
  // When the path cannot be stored, no request is made and 0 is returned.
  if (!PutText(state.output, kOutputBytes, DocumentPathOf(document))) return 0;
  EndAuthorWizard(state, AREQ_OPENDOCUMENT);
  return 1;
}

int DeleteDocument(HWND frame, AuthorState& state) {
  RecordNode* document = state.selectedRecord;
  if (!document || !document->parent) return 0;
  const int answer = ShowAuthorMessage(frame, IDS_AUTHOR_ASK_DELETE_DOC, IDS_AUTHOR_QUERY,
                                       MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, NameOf(document).c_str());
  // The tests come after the question, so they judge the document as it is when the deletion
  // starts, not as it was before the author answered. No is the default button.
  if (answer != IDYES || !DocumentUsable(frame, state, document, false)) return 0;
  if (!DeleteProjectDocument(frame, state, document)) return 0;
  SetStep(frame, IDS_STEP_PROJECT_DONE);
  EndAuthorWizard(state, AREQ_DONE);
  return 1;
}

}  // namespace

// Returns 1 when the operation ended the wizard with a request, and 0 when it was refused, failed
// or was declined. Check-in and check-out, options 3 and 4 of page 203, have no finish here and
// give 0.
int FinishAuthorOperation(HWND frame, AuthorState& state) {
  switch (state.option) {
    case OP_CREATE: return AddDocument(frame, state);
    case OP_OPEN: return OpenDocument(frame, state);
    case OP_DELETE: return DeleteDocument(frame, state);
    default: return 0;
  }
}

// Second half of AddDocument: gathers the content, which depends on whether the project was empty
// before, and asks for it to be inserted.
void ContinueNewDocument(HWND, AuthorState& state) {
  CollectDocumentContent(state, g_firstDocument);
  EndAuthorWizard(state, AREQ_INSERTCONTENT);
}

}  // namespace author
