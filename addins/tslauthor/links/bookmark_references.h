// The "_Toc" bookmarks the project's links point to, collected while a
// project is built so that the macros can tell which heading bookmarks a
// link needs (commands 86-88 of TessalineCommand).
#pragma once

#include "addins/tslauthor/author_state.h"

namespace author {

// Adds "file#_Toc..." (case ignored, once).
void AddBookmarkReference(AuthorState& state, const char* reference);
// Command 86: input "document path|field code". Always 0.
int AddFieldBookmarks(AuthorState& state, const char* input);
// Command 87: input "document path|bookmark"; 1 for a "_Toc" bookmark of
// the document no link points to.
int IsBookmarkUnreferenced(AuthorState& state, const char* input);

}  // namespace author
