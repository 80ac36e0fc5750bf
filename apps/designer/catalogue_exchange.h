// The gallery items the authoring add-in sends through the shared block
// "TessalineMapping", and the level table that places them in the tree.
#pragma once

#include <cstddef>
#include <cstdint>

#include "interfaces/records.h"
#include "winlib/catalogue/catalogue_block.h"
#include "winlib/catalogue/catalogue_file.h"

namespace designer {

// The block's layouts are the catalogue library's, shared with the add-in.
using ::GalleryItemBlock;
using ::kGalleryLevels;
using ::kMappingBytes;
using ::kMappingName;
using ::ReadCatalogueItemList;
using ::ReadGalleryItemBlock;
using ::WriteCatalogueItemList;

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
