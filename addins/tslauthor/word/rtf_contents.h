// The topics of a document from the Rich Text Format of its table of
// contents, as the macros copy it to the clipboard: one topic per entry
// paragraph of a "toc N" style that carries a bookmark (the PAGEREF field
// of the entry), nested by the entries' levels. The RTF comes from outside
// and is read within its size only.
#pragma once

#include <cstddef>
#include <string_view>

#include "interfaces/record_flags.h"

namespace author {

// Topic records (catalogue items): their tree image and mark; a topic with
// subtopics also gets the container and expanded flags.
constexpr int kTopicImage = 18;
constexpr uint32_t kTopicFlags = ITEM_TOPIC;
constexpr uint32_t kTopicParentFlags = RECORD_EXPANDED | RECORD_CONTAINER;
// The longest entry text (characters) and bookmark (bytes) kept.
constexpr size_t kEntryTextChars = 128;
constexpr size_t kEntryBookmarkBytes = 64;

// Scans the RTF and appends its topics to *list, owned by group (may be
// null); topic names are UTF-8, their style fields the bookmarks. Returns
// the number of topics made at the top level.
int ScanRtfContents(std::string_view rtf, RecordNode** list, RecordNode* group);

}  // namespace author
