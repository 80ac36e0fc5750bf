#include "addins/tslauthor/project/document_deletion.h"

#include <string>

#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/project_deletion.h"
#include "addins/tslauthor/project/project_model.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/records/record_move.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"

namespace author {

bool IsProjectsOwnDocumentFile(RecordNode* document) {
  return document && document->parent && IsOwnDocumentFile(document, ProjectOwnFolder(document->parent));
}

int DeleteProjectDocument(HWND owner, AuthorState& state, RecordNode* document) {
  RecordNode* project = document ? document->parent : nullptr;
  if (!project) return 0;
  const std::string path(FieldText(ItemOf(document)->href));
  if (IsProjectsOwnDocumentFile(document)) {
    if (!tsl::DeleteFileAt(path.c_str())) {
      ShowAuthorMessage(owner, IDS_AUTHOR_CANT_DELETE, 0, MB_OK | MB_ICONERROR, path.c_str());
      return 0;
    }
    if (state.selectedRecord == document) state.selectedRecord = document->next;
    DeleteFromLinkedList(&project->child, document, document, 0);
    // The file is gone; a project file that could not be saved (the save
    // said why) still names it, and its next use finds it gone and drops it.
    if (!SaveCatalogueProject(owner, project))
      DebugTraceLine("TslAuthor: project kept a deleted document: ", path.c_str(), nullptr);
    return 1;
  }
  // Not the project's own file: the document leaves the project only.
  RecordNode* const following = document->next;
  UnlinkFromLinkedList(&project->child, document, document, 0);
  document->prev = document->next = document->parent = nullptr;  // it stands alone now
  if (!SaveCatalogueProject(owner, project)) {
    // The project file still lists the document (the save said why): so
    // does the project here.
    if (following)
      MoveRecordsInList(&project->child, document, document, following, 1, 0, 0);
    else
      AppendToLinkedList(&project->child, project, document, nullptr);
    SetParentInLinkedList(project->child, project);
    return 0;
  }
  const std::string title(FieldText(ItemOf(document)->name));
  if (state.selectedRecord == document) state.selectedRecord = following;
  DeleteFromLinkedList(&document, document, document, 0);
  ShowAuthorMessage(owner, IDS_AUTHOR_DOC_FILE_KEPT, 0, MB_OK | MB_ICONINFORMATION, title.c_str(), path.c_str());
  return 1;
}

}  // namespace author
