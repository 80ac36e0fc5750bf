// The catalogue tree and new catalogue records, all from this module's pool.
#include <cstring>
#include <string_view>

#include "winlib/catalogue/catalogue_file.h"
#include "common/text/text_encoding.h"
#include "winlib/record_tree.h"

namespace {

RecordNode* NewRecord(int16_t type, size_t dataBytes) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(static_cast<unsigned>(sizeof(RecordNode) + dataBytes)));
  if (record) record->type = type;
  return record;
}

}  // namespace

extern "C" {

CatalogueTree* CreateCatalogueTree(CatalogueTree** tree) {
  FreeCatalogueTree(tree);
  auto* fresh = static_cast<CatalogueTree*>(AllocateMemory(sizeof(CatalogueTree)));
  if (!fresh) return nullptr;
  fresh->print = 0x80000000u;
  fresh->online = 0x80000000u;
  *tree = fresh;
  return fresh;
}

void FreeCatalogueTree(CatalogueTree** tree) {
  if (!tree || !*tree) return;
  for (RecordNode*& list : (*tree)->lists) DeleteAllFromLinkedList(&list);
  FreeMemory(*tree);
  *tree = nullptr;
}

}  // extern "C"

bool CopyCatalogueText(char* field, size_t size, const char* text) {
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
  if (record) RecordData<CataloguePromptData>(record)->controlId = controlId;
  return record;
}

RecordNode* NewCatalogueItem(uint32_t flags, const char* name) {
  RecordNode* record = NewRecord(REC_CATALOGUE_ITEM, sizeof(CatalogueItemData));
  if (!record) return nullptr;
  record->flags = flags;
  auto* item = RecordData<CatalogueItemData>(record);
  // A name is a label: a longer one is shown by its first characters, as
  // the lists show any name too wide for them.
  (void)CopyCatalogueText(item->name, sizeof item->name, name);
  return record;
}

RecordNode* NewCatalogueStyle(const char* name) {
  RecordNode* record = NewRecord(REC_CATALOGUE_STYLE, sizeof(CatalogueStyleData));
  if (!record) return nullptr;
  record->flags = RECORD_HASMENU;
  record->image = CATALOGUE_IMAGE_ITEM;
  // As an item's name above.
  (void)CopyCatalogueText(RecordData<CatalogueStyleData>(record)->name, sizeof(CatalogueStyleData::name), name);
  return record;
}
