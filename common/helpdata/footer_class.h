// The CSS class of a footer's block in a topic page: the calling page
// style's tag and class name, each followed by "_" when not empty, then
// the footer's base name ("CitationBody", "Pathway", ...). The standard
// footers and the plug-in footers name their blocks alike.
#pragma once

#include <string>

#include "interfaces/records.h"

std::string FooterClassName(const RecordNode* pageStyle, const char* base);
