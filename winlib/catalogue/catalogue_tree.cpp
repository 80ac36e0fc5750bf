// The catalogue tree and new catalogue records, all from this module's pool.
#include <cstring>
#include <string_view>

#include "winlib/catalogue/catalogue_file.h"
#include "winlib/catalogue/catalogue_held.h"
#include "common/helpdata/color_text.h"
#include "common/text/text_encoding.h"
#include "winlib/record_tree.h"

namespace {

// The node and its data share one block of sizeof(RecordNode) + dataBytes, so neither can be freed
// alone.
RecordNode* NewRecord(int16_t type, size_t dataBytes) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + dataBytes)));
  if (!record) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  record->type = type;
  return record;
}

// Whether a name fits whole into a field of `size` bytes; when it does
// not, the last error says so.
bool NameFits(const char* name, size_t size) {
  // The count stops at `size`, and a length equal to it is refused because the closing zero needs
  // a byte. Null passes and later becomes an empty name.
  if (!name || strnlen(name, size) < size) return true;
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return false;
}

}  // namespace

extern "C" {

// `tree` must not be null, and *tree must be null or a live tree, since that tree is freed first.
// If the allocation then fails, *tree stays null and the old tree is gone.
CatalogueTree* CreateCatalogueTree(CatalogueTree** tree) {
  FreeCatalogueTree(tree);
  auto* fresh = static_cast<CatalogueTree*>(AllocateMemory(sizeof(CatalogueTree)));
  if (!fresh) return nullptr;
  ForgetHeldCatalogue(fresh);
  fresh->print = kNoColor;
  fresh->online = kNoColor;
  *tree = fresh;
  return fresh;
}

void FreeCatalogueTree(CatalogueTree** tree) {
  if (!tree || !*tree) return;
  // Must come before FreeMemory, while the pointer still names a live tree.
  ForgetHeldCatalogue(*tree);
  for (RecordNode*& list : (*tree)->lists) DeleteAllFromLinkedList(&list);
  FreeMemory(*tree);
  *tree = nullptr;
}

}  // extern "C"

// Returns false when the text was cut, which StoredPath uses to fail the file. With size 8,
// "catalogue" (9 bytes) is kept as "catalog" plus the zero. Null text gives an empty field and
// true.
bool CopyCatalogueText(char* field, size_t size, const char* text) {
  // Without this, size - 1 would wrap round.
  if (size == 0) return false;
  const size_t length = text ? strlen(text) : 0;
  // A cut text ends with a whole character.
  const size_t kept = length < size ? length : tsl::Utf8PrefixLength(std::string_view(text, length), size - 1);
  if (kept) memcpy(field, text, kept);
  field[kept] = 0;
  return kept == length;
}

RecordNode* NewCataloguePrompt(int controlId) {
  RecordNode* record = NewRecord(REC_CATALOGUE_PROMPT, sizeof(CataloguePromptData));
  // The writer stores this id as the prompt's `type` attribute.
  if (record) RecordData<CataloguePromptData>(record)->controlId = controlId;
  return record;
}

RecordNode* NewCatalogueItem(uint32_t flags, const char* name) {
  // Checked before allocating, so a refused name leaves no record to free.
  if (!NameFits(name, sizeof(CatalogueItemData::name))) return nullptr;
  RecordNode* record = NewRecord(REC_CATALOGUE_ITEM, sizeof(CatalogueItemData));
  if (!record) return nullptr;
  record->flags = flags;
  auto* item = RecordData<CatalogueItemData>(record);
  (void)CopyCatalogueText(item->name, sizeof item->name, name);  // measured above: it fits
  return record;
}

RecordNode* NewCatalogueStyle(const char* name) {
  if (!NameFits(name, sizeof(CatalogueStyleData::name))) return nullptr;
  RecordNode* record = NewRecord(REC_CATALOGUE_STYLE, sizeof(CatalogueStyleData));
  if (!record) return nullptr;
  // The writer stores these flags with the style; the image is not written.
  record->flags = RECORD_HASMENU;
  record->image = CATALOGUE_IMAGE_ITEM;
  // Measured above: it fits.
  (void)CopyCatalogueText(RecordData<CatalogueStyleData>(record)->name, sizeof(CatalogueStyleData::name), name);
  return record;
}
