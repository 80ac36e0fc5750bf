// The shared block's layouts and the placing of gallery items: no window
// here, so that the readers can be fed any bytes.
#include "apps/designer/catalogue_exchange.h"

#include <cstring>

#include "interfaces/record_types.h"

namespace designer {

namespace {

// A zero-ended text of at most `limit` characters starting at `at`; its
// length, or -1 when it has no end inside the block or is too long.
int BoundedText(const char* block, size_t size, size_t at, size_t limit) {
  if (at >= size) return -1;
  const void* end = memchr(block + at, 0, size - at);
  if (!end) return -1;
  const size_t length = static_cast<size_t>(static_cast<const char*>(end) - (block + at));
  return length <= limit ? static_cast<int>(length) : -1;
}

bool Append(char* block, size_t size, size_t* at, const void* bytes, size_t count) {
  if (count > size - *at) return false;
  memcpy(block + *at, bytes, count);
  *at += count;
  return true;
}

constexpr uint32_t kNewItemFlags = 0x61;     // checked, may be dragged, accepts drops
constexpr uint32_t kSubsectionFlags = 0x67;  // and an expanded container

void AppendChild(RecordNode* parent, RecordNode* child) {
  RecordNode* last = parent->child;
  while (last && last->next) last = last->next;
  AppendToLinkedList(&parent->child, parent, child, last);
}

// An item that receives children becomes a section holding a copy of
// itself as its first child.
bool MakeSection(RecordNode* item) {
  if (item->flags & RECORD_CONTAINER) return true;
  RecordNode* copy = NewCatalogueItem(item->flags, "");
  if (!copy) return false;
  copy->image = item->image;
  *RecordData<CatalogueItemData>(copy) = *RecordData<CatalogueItemData>(item);
  auto* data = RecordData<CatalogueItemData>(item);
  item->image = CATALOGUE_IMAGE_FOLDER;
  item->flags = kSubsectionFlags;
  CopyCatalogueText(data->name, sizeof data->name, "Untitled section");
  data->href[0] = 0;
  data->image[0] = 0;
  AppendChild(item, copy);
  return true;
}

}  // namespace

size_t WriteCatalogueItemList(const RecordNode* first, char* block, size_t size) {
  if (!block || size == 0) return 0;
  size_t at = 0;
  const size_t room = size - 1;  // the end's byte is always kept
  for (const RecordNode* record = first; record; record = record->next) {
    if (record->type != REC_CATALOGUE_ITEM) continue;
    const auto* data = RecordData<CatalogueItemData>(record);
    const size_t name = strnlen(data->name, sizeof data->name - 1);
    if (name == 0) continue;  // an empty name would end the list early
    const size_t value = strnlen(data->href, sizeof data->href - 1);
    const uint32_t flags = record->flags;
    const size_t start = at;
    const char zero = 0;
    if (!Append(block, room, &at, data->name, name) || !Append(block, room, &at, &zero, 1) ||
        !Append(block, room, &at, data->href, value) || !Append(block, room, &at, &zero, 1) ||
        !Append(block, room, &at, &flags, sizeof flags)) {
      at = start;
      break;
    }
  }
  block[at++] = 0;
  return at;
}

bool ReadCatalogueItemList(const char* block, size_t size, RecordNode** list) {
  *list = nullptr;
  RecordNode* made = nullptr;
  RecordNode* last = nullptr;
  size_t at = 0;
  for (;;) {
    const int name = BoundedText(block, size, at, 128);
    if (name < 0) break;
    if (name == 0) {
      *list = made;
      return true;
    }
    const size_t valueAt = at + static_cast<size_t>(name) + 1;
    const int value = BoundedText(block, size, valueAt, 260);
    const size_t flagsAt = valueAt + static_cast<size_t>(value) + 1;
    if (value < 0 || flagsAt > size || size - flagsAt < sizeof(uint32_t)) break;
    uint32_t flags;
    memcpy(&flags, block + flagsAt, sizeof flags);
    RecordNode* item = NewCatalogueItem(flags, block + at);
    if (!item) break;
    CopyCatalogueText(RecordData<CatalogueItemData>(item)->href, sizeof RecordData<CatalogueItemData>(item)->href,
                      block + valueAt);
    AppendToLinkedList(&made, nullptr, item, last);
    last = item;
    at = flagsAt + sizeof flags;
  }
  DeleteAllFromLinkedList(&made);
  return false;
}

bool ReadGalleryItemBlock(const char* block, size_t size, GalleryItemBlock* item) {
  *item = GalleryItemBlock{};
  if (!block || size < sizeof(int32_t)) return false;
  int32_t level;
  memcpy(&level, block, sizeof level);
  if (level < 1 || level >= kGalleryLevels) return false;
  size_t at = sizeof level;
  const int name = BoundedText(block, size, at, sizeof item->name - 1);
  if (name < 0) return false;
  memcpy(item->name, block + at, static_cast<size_t>(name) + 1);
  at += static_cast<size_t>(name) + 1;
  if (at >= size) return false;
  if (block[at] != 0) {
    const int content = BoundedText(block, size, at, sizeof item->content - 1);
    if (content < 0) return false;
    memcpy(item->content, block + at, static_cast<size_t>(content) + 1);
    at += static_cast<size_t>(content) + 1;
    const int preview = BoundedText(block, size, at, sizeof item->preview - 1);
    if (preview < 0) return false;
    memcpy(item->preview, block + at, static_cast<size_t>(preview) + 1);
    at += static_cast<size_t>(preview) + 1;
    if (at >= size || block[at] != 0) return false;
    item->hasPaths = true;
  }
  item->level = level;
  return true;
}

RecordNode* PlaceGalleryItem(RecordNode* general, GalleryLevelTable* levels, const GalleryItemBlock& item) {
  if (!general || item.level < 1 || item.level >= kGalleryLevels) return nullptr;
  int placed = 1;
  for (int level = item.level; level >= 2; --level) {
    if (levels->slots[level]) {
      placed = level;
      break;
    }
  }
  RecordNode* parent = placed > 1 ? levels->slots[placed] : general;
  if (!MakeSection(parent)) return nullptr;
  RecordNode* record = NewCatalogueItem(kNewItemFlags, item.name);
  if (!record) return nullptr;
  auto* data = RecordData<CatalogueItemData>(record);
  record->image = CATALOGUE_IMAGE_STYLED;
  if (item.hasPaths) {
    CopyCatalogueText(data->href, sizeof data->href, item.content);
    CopyCatalogueText(data->image, sizeof data->image, item.preview);
  } else {
    record->image = CATALOGUE_IMAGE_FOLDER;
    record->flags |= RECORD_EXPANDED | RECORD_CONTAINER;
  }
  data->level = placed;
  AppendChild(parent, record);
  if (placed + 1 < kGalleryLevels) levels->slots[placed + 1] = record;
  for (int level = placed + 2; level < kGalleryLevels; ++level) levels->slots[level] = nullptr;
  return record;
}

}  // namespace designer
