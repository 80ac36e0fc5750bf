// Deleting a document from its company project. The project may list any
// file: one the author added from another folder, or whatever a project
// file from elsewhere names. Only a document the add-in made in the
// project's own folder takes its file with it; any other leaves the
// project and its file stays where it is.
#pragma once

#include <windows.h>

#include "addins/tslauthor/author_state.h"

namespace author {

// Whether the document's file is one the add-in made for its project: it
// lies in the project's own folder (ProjectOwnFolder) under the document's
// title with ".doc", where the author wizard creates documents (a rename
// moves the file and the title together).
bool IsProjectsOwnDocumentFile(RecordNode* document);

// Removes the document from its project and saves the project; the file
// goes too when it is the project's own. Otherwise the author is told the
// file stays. 0 when nothing changed: the file could not be deleted, or
// the project could not be saved while the file stays (the document is
// then listed as before). Each failure is shown with the file.
[[nodiscard]] int DeleteProjectDocument(HWND owner, AuthorState& state, RecordNode* document);

}  // namespace author
