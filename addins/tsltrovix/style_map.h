// The style map of a document's settings: what each Word paragraph style
// becomes in the built help (a page at one of eight contents levels, a
// page left out of the contents, a popup topic, a linked definition). It
// lives under the style layout item of the settings' styles list: a hidden
// font overrides item and eleven locked level items with the styles of
// each level below them.
#pragma once

#include <string>
#include <vector>

#include "interfaces/modbase.h"
#include "interfaces/record_types.h"
#include "winlib/record_tree.h"

namespace trovix {

// Levels of the map: 1-8 contents levels, 9 pages out of the contents,
// 10 popup topics, 11 linked definitions.
constexpr int kStyleMapLevels = 11;

// Record flags of the map's records.
constexpr uint32_t kStyleLayoutFlags = RECORD_CONTAINER;
constexpr uint32_t kFontOverridesFlags =
    uint32_t{RECORD_HIDDEN} | RECORD_FIXED | RECORD_HASMENU | RECORD_CONTAINER | RECORD_EXPANDED;
constexpr uint32_t kLevelItemFlags =
    uint32_t{RECORD_FIXED} | RECORD_HASMENU | RECORD_ACCEPTSDROP | RECORD_CONTAINER | RECORD_EXPANDED;
constexpr uint32_t kStyleRecordFlags = RECORD_HASMENU | RECORD_ACCEPTSDROP | RECORD_MOVABLE;

// Makes the default map in the style layout item's children (the records
// come from this library's pool); answers the last record made.
RecordNode* CreateDefaultStyleMap(RecordNode* styleLayout);
// The style layout item (the first of the styles list); with create, a
// missing one is appended (named "Trovix") and an empty one gets the
// default map.
RecordNode* EnsureStyleLayout(CatalogueTree* settings, bool create);
// A new style record of the map for the Word style.
RecordNode* NewStyleRecord(const char* wordStyle);

// The Word paragraph styles of the scanned style list, in order, without
// character styles (span) and links (a); with all false only those the
// map does not name yet.
std::vector<std::string> CollectUnmappedStyles(const CatalogueTree* settings, const RecordNode* scanned, bool all);
// Removes from the map every style the document does not use.
void PruneStyleMap(CatalogueTree* settings, const RecordNode* scanned);

// Brings the style mappings of the project in the table's lists in line
// with the map: answers the input proc of the page, none when no input
// proc reads it (then nothing changed).
ModuleEntry* MergeStyleMap(CallbackTable& table, const char* htmlPath, const CatalogueTree* settings);

}  // namespace trovix
