// Tree, property-list and pool services that only modbase offers: moving
// runs of records, deep copies, a children-first walk that tolerates
// deletion, the property list, and questions about modbase's pool.
#include <cstring>

#include "common/records/record_move.h"
#include "host/records/builtin_types.h"
#include "host/modbase_internal.h"

namespace {

// Replaces *list, a list the copy still shares with its source, by a copy
// of its own. Records of the list that named the source as their parent
// name the copy.
void CopyOwnedList(RecordNode** list, const RecordNode* source, RecordNode* copy) {
  RecordNode* shared = *list;
  *list = nullptr;
  if (!shared) return;
  CopyLinkedList(shared, list, shared->parent == source ? copy : shared->parent);
}

// What a record's type data owns besides its tree links (FreeRecordLists
// frees the same): a copy that kept the source's pointers would free them
// a second time. Each copy gets lists and buffers of its own; whatever
// cannot be allocated is left empty rather than shared.
void CopyOwnedData(const RecordNode* source, RecordNode* copy) {
  switch (copy->type) {
    case REC_TOC_ITEM: {
      auto* item = RecordData<TocItemData>(copy);
      CopyOwnedList(&item->headings, source, copy);
      CopyOwnedList(&item->fileLayout, source, copy);
      // The layout's entries point back at their document.
      for (RecordNode* entry = item->fileLayout; entry; entry = entry->next) {
        if (entry->type != REC_TOPIC && entry->type != REC_URL) continue;
        auto* topic = RecordData<TopicRecord>(entry);
        if (topic->document == source) topic->document = copy;
      }
      break;
    }
    case REC_GLOBAL_PROPERTIES:
      CopyOwnedList(&RecordData<GlobalPropertiesData>(copy)->engineSettings, source, copy);
      break;
    case REC_CATALOGUE_ENTRY: {
      auto* entry = RecordData<CatalogueEntryData>(copy);
      const CatalogueTree* shared = entry->catalogue;
      entry->catalogue = nullptr;
      if (!shared) break;
      auto* tree = static_cast<CatalogueTree*>(AllocateMemory(sizeof(CatalogueTree)));
      if (!tree) break;
      *tree = *shared;
      for (RecordNode*& list : tree->lists) CopyOwnedList(&list, source, copy);
      entry->catalogue = tree;
      break;
    }
    case REC_WORD:
      CopyOwnedList(&RecordData<WordRecord>(copy)->blocks, source, copy);
      break;
    case REC_TAG: {
      auto* tag = RecordData<TagRecord>(copy);
      CopyOwnedList(&tag->style, source, copy);
      // Values the tag does not own (no capacity) are not freed with it.
      if (tag->valuesCapacity == 0 || !tag->values) break;
      const char* shared = tag->values;
      tag->values = static_cast<char*>(AllocateHeapMemory(static_cast<unsigned>(tag->valuesCapacity)));
      if (tag->values) {
        memcpy(tag->values, shared, static_cast<size_t>(tag->valuesCapacity));
      } else {
        tag->valuesCapacity = 0;
      }
      break;
    }
    default:
      break;
  }
}

RecordNode* CopyRecord(const RecordNode* source) {
  const unsigned size = GetMemoryItemSize(source);
  if (size < sizeof(RecordNode)) return nullptr;
  auto* copy = static_cast<RecordNode*>(AllocateMemory(size));
  if (!copy) return nullptr;
  memcpy(copy, source, size);
  copy->next = copy->prev = copy->parent = copy->child = copy->properties = nullptr;
  CopyOwnedData(source, copy);
  return copy;
}

}  // namespace

extern "C" {

unsigned TSL_API GetMemoryItemSize(const void* pointer) {
  const NodePoolPage* page = FindPoolPage(pointer);
  return page ? page->itemSize : 0;
}

uint32_t TSL_API GetMemoryItemCount() { return CountPoolItemsInUse(); }

uint32_t TSL_API GetMemoryStats(uint32_t* bytes, uint32_t* pages) {
  const NodePool* pool = GetModuleNodePool();
  if (bytes) *bytes = pool->bytes;
  if (pages) *pages = pool->pageCount;
  return pool->pageCount;
}

void TSL_API MoveInLinkedList(RecordNode** head, RecordNode* first, RecordNode* last,
                              RecordNode* target, int before, int into, int unlink) {
  MoveRecordsInList(head, first, last, target, before, into, unlink);
}

void TSL_API CopyLinkedList(RecordNode* first, RecordNode** head, RecordNode* parent) {
  RecordNode* last = nullptr;
  for (RecordNode* record = first; record; record = record->next) {
    RecordNode* copy = CopyRecord(record);
    if (!copy) return;
    last = AppendToLinkedList(head, parent, copy, last);
    RecordNode* lastProperty = nullptr;
    for (RecordNode* property = record->properties; property; property = property->properties) {
      RecordNode* propertyCopy = CopyRecord(property);
      if (!propertyCopy) return;
      lastProperty = AppendProperty(&copy->properties, copy, propertyCopy, lastProperty);
      CopyLinkedList(property->child, &propertyCopy->child, propertyCopy);
    }
    CopyLinkedList(record->child, &copy->child, copy);
  }
}

void TSL_API WalkLinkedList(RecordNode* first, RecordWalkProc proc, LPARAM a, LPARAM b) {
  RecordNode* record = first;
  while (record) {
    if (record->child) WalkLinkedList(record->child, proc, a, b);
    record = proc(record, a, b);
  }
}

RecordNode* TSL_API AppendProperty(RecordNode** head, RecordNode* owner, RecordNode* record,
                                   RecordNode* after) {
  if (!after && *head) {
    after = *head;
    while (after->properties) after = after->properties;
  }
  record->parent = owner;
  record->properties = record->next = record->prev = record->child = nullptr;
  if (after) {
    after->properties = record;
  } else {
    *head = record;
  }
  return record;
}

RecordNode* TSL_API FindProperty(RecordNode* record, int type) {
  if (!record) return nullptr;
  for (RecordNode* property = record->properties; property; property = property->properties) {
    if (property->type == static_cast<int16_t>(type)) return property;
  }
  return nullptr;
}

}  // extern "C"
