/*
 * Packs record lists and single gallery items into a flat byte block and unpacks them again. Both
 * writers lay texts with their zero ends and raw 32-bit numbers one after another through Append,
 * which takes a piece whole or not at all. Both readers walk the same layout with BoundedText,
 * which looks for a text's end only inside the block. An offset carries each walk forward, and no
 * state outlives a call.
 */
#include "winlib/catalogue/catalogue_block.h"

#include <cstring>

#include "interfaces/record_types.h"
#include "winlib/catalogue/catalogue_file.h"

namespace {

// A zero-ended text of at most `limit` characters starting at `at`; its
// length, or -1 when it has no end inside the block or is too long.
int BoundedText(const char* block, size_t size, size_t at, size_t limit) {
  // Callers may pass an offset just past the last byte, when the text before it ended the block.
  // This test also keeps size - at from wrapping.
  if (at >= size) return -1;
  const void* end = memchr(block + at, 0, size - at);
  if (!end) return -1;
  const size_t length = static_cast<size_t>(static_cast<const char*>(end) - (block + at));
  return length <= limit ? static_cast<int>(length) : -1;
}

// Needs *at <= size. Comparing count with the room left, not *at + count with size, cannot
// overflow.
bool Append(char* block, size_t size, size_t* at, const void* bytes, size_t count) {
  if (count > size - *at) return false;
  memcpy(block + *at, bytes, count);
  *at += count;
  return true;
}

}  // namespace

// Items go in whole or not at all. Name "Title" with value "Plan" takes 5+1+4+1+4 = 15 bytes. Of
// two such items in a 30-byte block, the second has 3 of 29 bytes left for its flags, so it is
// undone and the result is 16 with *left 1.
size_t WriteCatalogueItemList(const RecordNode* first, char* block, size_t size, size_t* left) {
  if (left) *left = 0;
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
      // The failing item and all later named ones count, even a shorter one that would have
      // fitted, because writing stops here. Unnamed items are left out, as in the loop above.
      if (left)
        for (const RecordNode* rest = record; rest; rest = rest->next)
          *left += rest->type == REC_CATALOGUE_ITEM && RecordData<CatalogueItemData>(rest)->name[0] ? 1 : 0;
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
    // An empty name is the only good end. At offset 0 it gives an empty list, which is a success
    // with *list null.
    if (name == 0) {
      *list = made;
      return true;
    }
    const size_t valueAt = at + static_cast<size_t>(name) + 1;
    const int value = BoundedText(block, size, valueAt, 260);
    const size_t flagsAt = valueAt + static_cast<size_t>(value) + 1;
    // A value of -1 makes flagsAt meaningless, so it is tested first. Testing flagsAt > size next
    // keeps the subtraction from wrapping.
    if (value < 0 || flagsAt > size || size - flagsAt < sizeof(uint32_t)) break;
    uint32_t flags;
    memcpy(&flags, block + flagsAt, sizeof flags);
    RecordNode* item = NewCatalogueItem(flags, block + at);
    if (!item) break;
    if (!CopyCatalogueText(RecordData<CatalogueItemData>(item)->href,
                           sizeof RecordData<CatalogueItemData>(item)->href, block + valueAt)) {
      // The item is not linked yet, so the cleanup below would miss it.
      FreeMemory(item);
      break;
    }
    AppendToLinkedList(&made, nullptr, item, last);
    last = item;
    at = flagsAt + sizeof flags;
  }
  DeleteAllFromLinkedList(&made);
  return false;
}

// On false, item may already hold a name or path, but its level is still 0, since that is set
// last.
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
  // A zero here ends a subsection; another byte starts the content path. Level 2 with name "Logos"
  // and no paths is 4+5+1+1 = 11 bytes.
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

size_t WriteGalleryItemBlock(const GalleryItemBlock& item, char* block, size_t size) {
  if (!block || item.level < 1 || item.level >= kGalleryLevels) return 0;
  const size_t name = strnlen(item.name, sizeof item.name);
  const size_t content = strnlen(item.content, sizeof item.content);
  const size_t preview = strnlen(item.preview, sizeof item.preview);
  // strnlen returns the full array size when a field has no zero end.
  if (name == sizeof item.name || content == sizeof item.content || preview == sizeof item.preview) return 0;
  size_t at = 0;
  const char zero = 0;
  bool ok = Append(block, size, &at, &item.level, sizeof item.level) && Append(block, size, &at, item.name, name) &&
            Append(block, size, &at, &zero, 1);
  // A content path that is empty would read as the end: such an item goes
  // as a subsection.
  if (ok && item.hasPaths && content) {
    ok = Append(block, size, &at, item.content, content) && Append(block, size, &at, &zero, 1) &&
         Append(block, size, &at, item.preview, preview) && Append(block, size, &at, &zero, 1);
  }
  ok = ok && Append(block, size, &at, &zero, 1);
  // After a failed write the block may hold the first pieces, so only the returned 0 marks it
  // unusable.
  return ok ? at : 0;
}
