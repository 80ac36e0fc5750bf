// The title of a contents entry (toc-item) as its author wrote it, whole
// even where the entry's pinned title field cannot hold it.
#pragma once

#include <cstddef>
#include <string_view>

#include "interfaces/records.h"

// A property of a contents entry whose title is longer in UTF-8 than the
// entry's title field holds: the 128 characters the entry page allows take
// up to four bytes each. The field keeps the title's longest start of
// whole characters, this record the whole title, which the project file's
// title attribute and the contents tree take. modbase makes and reads it;
// it lives in memory only, with no element of its own, and a module that
// does not know it passes it over as any property of another type.
constexpr int16_t kWholeTitleType = 53;
struct WholeTitleData {
  char text[4 * 128 + 4];
};

// The whole title a whole-title property keeps when the entry's title field
// holds only its start; else the field's text. A property that no longer
// starts with the field (the field was edited, or the property came with a
// copy of another entry's properties) is not the entry's title.
std::string_view EntryTitle(const RecordNode* item);

// Copies into field (size bytes) the longest start of title that ends on a
// whole character and leaves room for the zero that ends it.
void StoreTitleStart(std::string_view title, char* field, size_t size);
