// Build from Word: a company project becomes a publishing project (one
// input per document, the style layout as style mappings, the build
// options, properties and header file of the project), which modbase,
// loaded for the build, writes beside the documents and builds with the
// engine the project's window layout names.
#pragma once

#include <windows.h>

#include "addins/tslauthor/author_state.h"
#include "interfaces/modbase.h"
#include "winlib/word_style_mapping.h"

namespace author {

// 1 when the build ran and no error was reported, else 0. The project
// entry must be loaded; projectFile is the ".tsl" to read and write.
[[nodiscard]] int BuildAuthorProject(AuthorState& state, RecordNode* project, const char* projectFile);

}  // namespace author
