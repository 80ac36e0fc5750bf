// The commands that answer the macros at once from the current project:
// its layouts and styles, the content items and properties taken one by
// one, the document paths of a project, the link results, and the
// department catalogues and project of a document.
#pragma once

#include <windows.h>

#include "addins/tslauthor/author_state.h"

namespace author {

// Link kinds of the link wizard.
enum LinkKind : int32_t { LINK_TOPIC = 0,
                          LINK_WEB = 1,
                          LINK_MAIL = 2,
                          LINK_FILE = 3 };

int LayoutFileQuery(AuthorState& state, UINT command);               // 51, 58, 75
int StyleCursorQuery(AuthorState& state, UINT command);              // 52-57
int StyleLevels(AuthorState& state);                                 // 66
int TakeNextContent(AuthorState& state);                             // 59, 60
void ListProjectDocuments(AuthorState& state, const char* project);  // 61
int TakeNextDocumentPath(AuthorState& state);                        // 62
int TakeNextProperty(AuthorState& state);                            // 68
int LinkResult(AuthorState& state, UINT command);                    // 64, 65, 78-80, 85
int SetDepartmentCatalogs(HWND owner, AuthorState& state);           // 26
int SelectDocumentProject(HWND owner, AuthorState& state);           // 27

// Point size of a style's size index (1-8), 0 for any other.
int PointSizeOfIndex(int index);

}  // namespace author
