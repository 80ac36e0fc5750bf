// Build from Word: a company project becomes a publishing project (one
// input per document, the style layout as style mappings, the build
// options, properties and header file of the project), which modbase,
// loaded for the build, writes beside the documents and builds with the
// engine the project's window layout names.
#pragma once

#include <windows.h>

#include "addins/tslauthor/author_state.h"
#include "interfaces/modbase.h"

namespace author {

// 1 when the build ran and no error was reported, else 0. The project
// entry must be loaded; projectFile is the ".tsl" to read and write.
int BuildAuthorProject(AuthorState& state, RecordNode* project, const char* projectFile);

// The log sink of a build (the ReportMessage slot): counts levels 2-4 and
// sends each line to the build log window; returns the sticky error flag.
// With module and text both null it only answers the flag.
int __cdecl BuildLogMessage(int level, HINSTANCE module, LPCSTR text, ...);

// Element and class of a Word style's mapping: "h1"-"h6" for Heading 1-6,
// else "p" with the style name without blanks as class ("MsoHeading7" for
// Heading 7).
void MapWordStyleToElement(const char* wordStyle, char* element, size_t elementSize, char* className,
                           size_t classSize);

}  // namespace author
