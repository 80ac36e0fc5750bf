// The catalogue data the authoring add-in and the designer exchange through
// the shared block "TessalineMapping": the properties list and one gallery
// item at a time, with the level table that places gallery items in the
// tree. Any process may write the block, so every reader here is bounded by
// the block and by the fields the texts go into, and refuses a block that
// does not hold together.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interfaces/records.h"
#include "winlib/catalogue/catalogue_file.h"

namespace designer {

constexpr size_t kMappingBytes = 0xFFFF;
constexpr char kMappingName[] = "TessalineMapping";

// The properties list: per property its name, value and 32-bit flags (not
// aligned), ended by an empty name. Writes the properties that fit whole
// and the end; the bytes written (0 when not even the end fits).
size_t WriteCatalogueItemList(const RecordNode* first, char* block, size_t size);

// Reads a properties list into a new list of item records; false, with
// nothing made, when the list runs past the block, has no end, or holds a
// name or value longer than its field.
bool ReadCatalogueItemList(const char* block, size_t size, RecordNode** list);

// One gallery item: its level (1 the top), name, and either its content and
// preview paths or none (a subsection).
struct GalleryItemBlock {
  int32_t level = 0;
  char name[129] = "";
  bool hasPaths = false;
  char content[261] = "";
  char preview[261] = "";
};
constexpr int kGalleryLevels = 16;

// Reads the block; false for a block that runs past its size, lacks an
// end, has texts longer than their fields or a level outside 1-15.
bool ReadGalleryItemBlock(const char* block, size_t size, GalleryItemBlock* item);

// Slot k holds the item last placed at depth k - 1 since the last clear.
struct GalleryLevelTable {
  RecordNode* slots[kGalleryLevels] = {};
  void Clear() {
    for (RecordNode*& slot : slots) slot = nullptr;
  }
};

// Adds the item under the section `general` (the "General content" fixed
// section) or below the item last placed one level up; the new record, or
// null when it could not be made.
RecordNode* PlaceGalleryItem(RecordNode* general, GalleryLevelTable* levels, const GalleryItemBlock& item);

}  // namespace designer
