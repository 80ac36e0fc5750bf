// Finish of the project wizard's operations (page 210): create the
// project, view its output, delete it, or hand it to Word to print or to
// find and replace in; and the question after a project was created.
#include <cstdio>

#include "addins/tslauthor/author_command.h"
#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/author_pages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/project_markers.h"
#include "addins/tslauthor/project/project_model.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/files/utf8_files.h"
#include "common/resource_ids.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

// Carries out the chosen project operation when the wizard finishes. FinishProjectOperation picks
// it by state.option, whose numbers must agree with the same enum in the start page. An operation
// that succeeds leaves its results in AuthorState, ends the wizard with a request code and returns
// 1; one that is refused or fails returns 0 without ending it. Creating a project also sets a
// continuation, which ContinueAfterFinish later takes up to offer adding documents.
enum Operation { OP_CREATE,
                 OP_BUILD,
                 OP_VIEW,
                 OP_DELETE,
                 OP_PRINT,
                 OP_FIND };

CatalogueTree* TreeOf(RecordNode* project) { return project ? EntryOf(project)->catalogue : nullptr; }

int CreateProject(HWND frame, AuthorState& state) {
  RecordNode* project = state.newRecord;
  CatalogueTree* tree = TreeOf(project);
  if (!tree) return 0;
  const std::string name = EntryOf(project)->name;
  // Until the project is saved, path holds the folder for project files and directory the parent
  // of the project's own folder. With C:\P, C:\D and the name Alpha, the results are
  // C:\P\Alpha.tsp and C:\D\Alpha.
  const std::string projects = EntryOf(project)->path;
  const std::string file = projects + "\\" + name + ".tsp";
  if (FileExists(file)) {
    ShowAuthorMessage(frame, IDS_PROJECT_EXISTS, 0, MB_OK | MB_ICONERROR, name.c_str());
    return 0;
  }
  const std::string folder = std::string(tree->directory) + "\\" + name;
  // A folder that is already there is accepted; any other failure stops the creation. The error
  // number is put into text before the message is shown, as later calls may change it.
  if (!tsl::CreateFolder(folder.c_str()) && GetLastError() != ERROR_ALREADY_EXISTS) {
    char number[16];
    snprintf(number, sizeof(number), "%lu", GetLastError());
    ShowAuthorMessage(frame, IDS_PROJECT_CANT_MAKE_FOLDER, 0, MB_OK | MB_ICONERROR, folder.c_str(), number);
    return 0;
  }
  // Each field needs one byte for the terminating null. Without this test lstrcpynA would cut the
  // path silently and the project would point elsewhere.
  if (file.size() >= sizeof(CatalogueEntryData::path) || folder.size() >= sizeof(tree->directory)) {
    ShowAuthorMessage(frame, IDS_AUTHOR_CANT_WRITE, 0, MB_OK | MB_ICONERROR, file.c_str());
    return 0;
  }
  // The parent folder is kept for the failure branch below. The new paths go into the record first
  // because SaveCatalogueProject is given nothing but the record.
  const std::string directory = tree->directory;
  lstrcpynA(tree->directory, folder.c_str(), sizeof(tree->directory));
  lstrcpynA(EntryOf(project)->path, file.c_str(), sizeof(CatalogueEntryData::path));
  if (!SaveCatalogueProject(frame, project)) {
    // Both fields go back to the parent folders; otherwise a second try would build
    // C:\D\Alpha\Alpha from C:\D\Alpha.
    lstrcpynA(tree->directory, directory.c_str(), sizeof(tree->directory));
    lstrcpynA(EntryOf(project)->path, projects.c_str(), sizeof(CatalogueEntryData::path));
    return 0;
  }
  // The record now passes to the projects list. Left in newRecord as well, it would be deleted
  // with the next abandoned new project while still linked in the list.
  state.newRecord = nullptr;
  AppendToLinkedList(&state.projects, nullptr, project, nullptr);
  state.selectedProject = project;
  lstrcpynA(state.templateName, tree->templatePath, sizeof(state.templateName));
  state.keepAlive = kKeepAlive;
  state.continuation = ACONT_PROJECTCREATED;
  EndAuthorWizard(state, AREQ_PROJECTCREATED);
  return 1;
}

int ViewOutput(HWND frame, AuthorState& state) {
  const CatalogueTree* tree = TreeOf(state.selectedProject);
  if (!tree) return 0;
  // A recorded output name is not enough: the file may have been moved or deleted since it was
  // built.
  if (!tree->exefile[0] || !FileExists(tree->exefile)) {
    ShowAuthorMessage(frame, IDS_PROJECT_OUTPUT_GONE, 0, MB_OK | MB_ICONERROR, tree->exefile);
    return 0;
  }
  if (!PutText(state.output, kOutputBytes, tree->exefile)) return 0;
  EndAuthorWizard(state, AREQ_VIEWOUTPUT);
  return 1;
}

int DeleteChosenProject(HWND frame, AuthorState& state) {
  RecordNode* project = state.selectedProject;
  // The start page made these tests too, but a project or document may have been taken since. The
  // false refuses documents open in this Word as well.
  if (!project || IsProjectLocked(frame, project) || !AreProjectDocumentsFree(frame, state, project, false)) return 0;
  // No is the default button, so pressing Enter by habit deletes nothing.
  const int answer = ShowAuthorMessage(frame, IDS_PROJECT_ASK_DELETE, IDS_AUTHOR_QUERY,
                                       MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION, NameOf(project).c_str());
  SetStep(frame, IDS_STEP_PROJECT_DONE);
  if (answer != IDYES) return 0;
  if (!DeleteProject(frame, state, project)) return 0;
  EndAuthorWizard(state, AREQ_DONE);
  return 1;
}

// Printing and replacing differ here only in the request code; both pass on the project's template
// and name.
int HandToWord(AuthorState& state, int request) {
  const CatalogueTree* tree = TreeOf(state.selectedProject);
  if (!tree) return 0;
  lstrcpynA(state.templateName, tree->templatePath, sizeof(state.templateName));
  PutText(state.output, kOutputBytes, NameOf(state.selectedProject));
  EndAuthorWizard(state, request);
  return 1;
}

// The project is there: the author may go on to add its documents, in the
// same frame turned into the author wizard.
void AskForDocuments(HWND frame, AuthorState& state) {
  SetStep(frame, IDS_STEP_PROJECT_DONE);
  const int answer = ShowAuthorMessage(frame, IDS_PROJECT_CREATED, IDS_AUTHOR_QUERY, MB_YESNO | MB_ICONQUESTION,
                                       NameOf(state.selectedProject).c_str());
  if (answer != IDYES) {
    EndAuthorWizard(state, AREQ_DONE);
    return;
  }
  // The project wizard's option and selected record mean nothing in the author wizard, so they are
  // cleared before the frame is switched. selectedProject stays, so the new project is still the
  // chosen one.
  state.mode = AMODE_AUTHOR;
  state.option = 0;
  state.selectedRecord = nullptr;
  ApplyFrameMode(frame, state);
}

}  // namespace

int FinishProjectOperation(HWND frame, AuthorState& state) {
  switch (state.option) {
    case OP_CREATE: return CreateProject(frame, state);
    // Build and view both end by showing the output file, so they share one path.
    case OP_BUILD:
    case OP_VIEW: return ViewOutput(frame, state);
    case OP_DELETE: return DeleteChosenProject(frame, state);
    case OP_PRINT: return HandToWord(state, AREQ_PRINTPROJECT);
    case OP_FIND: return HandToWord(state, AREQ_FINDREPLACE);
    default: return 0;
  }
}

void ContinueAfterFinish(HWND frame, AuthorState& state, int continuation) {
  if (continuation == ACONT_PROJECTCREATED) AskForDocuments(frame, state);
  if (continuation == ACONT_DOCUMENTCREATED) ContinueNewDocument(frame, state);
}

}  // namespace author
