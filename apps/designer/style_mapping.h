// A style layout's mapping of Word styles to contents levels: twelve groups
// (the hidden font overrides, contents levels 1 to 8, excluded pages, popup
// topics, automatically linked definitions), each holding the names of the
// Word styles that go there. No window here.
#pragma once

#include <windows.h>

#include "interfaces/records.h"

namespace designer {

constexpr int kStyleGroups = 12;
constexpr int kStyleNameChars = 64;

// The mapping a new style layout starts with; its texts from the string
// table of `instance`. Null when memory ran out.
RecordNode* NewDefaultStyleMapping(HINSTANCE instance);

// A copy of a mapping (groups and their style records) under `parent`;
// null for an empty list or when memory ran out (nothing is left over).
RecordNode* CopyStyleMapping(const RecordNode* first, RecordNode* parent);

// Replaces the layout's mapping by `mapping` (which it then owns).
void ReplaceStyleMapping(RecordNode* layout, RecordNode* mapping);

// A new style record of the mapping (type 102, may be dragged, accepts drops).
RecordNode* NewMappedStyle(const char* name);

}  // namespace designer
