// The placing of gallery items the add-in sends: no window here.
#include "apps/designer/catalogue_exchange.h"

#include <cstring>

#include "interfaces/record_types.h"
#include "winlib/record_tree.h"

namespace designer {

namespace {

// Walks to the last sibling first, so children keep the order in which they were added; `last`
// stays null for a parent without children.
void AppendChild(RecordNode* parent, RecordNode* child) {
  RecordNode* last = parent->child;
  while (last && last->next) last = last->next;
  AppendToLinkedList(&parent->child, parent, child, last);
}

// An item that receives children becomes a section holding a copy of
// itself as its first child.
bool MakeSection(RecordNode* item) {
  // A record that is already a container, such as an item placed without paths, keeps its name and
  // gets no copy of itself.
  if (item->flags & RECORD_CONTAINER) return true;
  RecordNode* copy = NewCatalogueItem(item->flags, "");
  if (!copy) return false;
  // The copy must take the picture and data before the lines below overwrite them in the item.
  copy->image = item->image;
  *RecordData<CatalogueItemData>(copy) = *RecordData<CatalogueItemData>(item);
  auto* data = RecordData<CatalogueItemData>(item);
  item->image = CATALOGUE_IMAGE_FOLDER;
  item->flags = kCatalogueSectionFlags;
  static_assert(sizeof "Untitled section" <= sizeof(CatalogueItemData::name));
  (void)CopyCatalogueText(data->name, sizeof data->name, "Untitled section");  // fits: asserted
  data->href[0] = 0;
  data->image[0] = 0;
  AppendChild(item, copy);
  return true;
}

}  // namespace

RecordNode* PlaceGalleryItem(RecordNode* general, GalleryLevelTable* levels, const GalleryItemBlock& item) {
  // Level 1 is directly under `general`; the upper bound keeps the level a valid slot index.
  if (!general || item.level < 1 || item.level >= kGalleryLevels) return nullptr;
  int placed = 1;
  // A skipped level falls back to the nearest filled one: level 4 with only slot 2 filled gives
  // `placed` 2, under that slot's record.
  for (int level = item.level; level >= 2; --level) {
    if (levels->slots[level]) {
      placed = level;
      break;
    }
  }
  RecordNode* parent = placed > 1 ? levels->slots[placed] : general;
  if (!MakeSection(parent)) return nullptr;
  RecordNode* record = NewCatalogueItem(kCatalogueItemFlags, item.name);
  if (!record) return nullptr;
  auto* data = RecordData<CatalogueItemData>(record);
  record->image = CATALOGUE_IMAGE_STYLED;
  if (item.hasPaths) {
    // The block's fields are as long as the item's.
    static_assert(sizeof item.content <= sizeof data->href && sizeof item.preview <= sizeof data->image);
    (void)CopyCatalogueText(data->href, sizeof data->href, item.content);
    (void)CopyCatalogueText(data->image, sizeof data->image, item.preview);
  } else {
    record->image = CATALOGUE_IMAGE_FOLDER;
    record->flags |= RECORD_EXPANDED | RECORD_CONTAINER;
  }
  // Stores the depth actually used, which may be less than the level sent.
  data->level = placed;
  AppendChild(parent, record);
  if (placed + 1 < kGalleryLevels) levels->slots[placed + 1] = record;
  // Deeper slots belong to the previous branch; left filled, they would draw later items into it.
  for (int level = placed + 2; level < kGalleryLevels; ++level) levels->slots[level] = nullptr;
  return record;
}

}  // namespace designer
