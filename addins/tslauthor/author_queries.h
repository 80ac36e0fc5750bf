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

int LayoutFileQuery(AuthorState& state, UINT command);               // ACMD_QUERY_STYLELAYOUT, _FOOTERLAYOUT, _STYLELAYOUTONLINE
int StyleCursorQuery(AuthorState& state, UINT command);              // ACMD_QUERY_FIRSTSTYLE to ACMD_QUERY_NEXTSTYLE
int StyleLevels(AuthorState& state);                                 // ACMD_QUERY_STYLELEVELS
int TakeNextContent(AuthorState& state);                             // ACMD_NEXTCONTENT, ACMD_NEXTCONTENT_AGAIN
void ListProjectDocuments(AuthorState& state, const char* project);  // ACMD_PROJECTDOCS
int TakeNextDocumentPath(AuthorState& state);                        // ACMD_NEXTPROJECTDOC
int TakeNextProperty(AuthorState& state);                            // ACMD_NEXTPROPERTY
int LinkResult(AuthorState& state, UINT command);                    // ACMD_LINKRESULT_*
int SetDepartmentCatalogs(HWND owner, AuthorState& state);           // ACMD_SETCATALOGUES
int SelectDocumentProject(HWND owner, AuthorState& state);           // ACMD_SELECTPROJECT

// Point size of a style's size index (1-8), 0 for any other.
int PointSizeOfIndex(int index);

}  // namespace author
