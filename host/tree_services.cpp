// Tree, property-list and pool services that only modbase offers: moving
// runs of records, deep copies, a children-first walk that tolerates
// deletion, the property list, and questions about modbase's pool.
#include <cstring>

#include "host/builtin_types.h"
#include "host/modbase_internal.h"

namespace {

// A copied record must not share the lists its type data holds with the
// source: the copy starts with them empty.
void ClearEmbeddedLists(RecordNode* record) {
  switch (record->type) {
    case REC_TOC_ITEM: {
      auto* item = RecordData<TocItemData>(record);
      item->fileLayout = nullptr;
      item->headings = nullptr;
      break;
    }
    case REC_GLOBAL_PROPERTIES:
      RecordData<GlobalPropertiesData>(record)->engineSettings = nullptr;
      break;
    // Other types keep their copied data as it is, so a type whose data gains a list head needs a
    // case here.
    default:
      break;
  }
}

RecordNode* CopyRecord(const RecordNode* source) {
  const unsigned size = GetMemoryItemSize(source);
  // The size is 0 for memory outside modbase's pool, so this also refuses a source that was not
  // allocated there.
  if (size < sizeof(RecordNode)) return nullptr;
  auto* copy = static_cast<RecordNode*>(AllocateMemory(size));
  if (!copy) return nullptr;
  memcpy(copy, source, size);
  copy->next = copy->prev = copy->parent = copy->child = copy->properties = nullptr;
  ClearEmbeddedLists(copy);
  return copy;
}

}  // namespace

extern "C" {

unsigned TSL_API GetMemoryItemSize(const void* pointer) {
  const auto address = reinterpret_cast<uintptr_t>(pointer);
  for (NodePoolPage* page = GetModuleNodePool()->pages; page; page = page->next) {
    const auto start = reinterpret_cast<uintptr_t>(page);
    // Subtracting only once address >= start keeps the unsigned difference from wrapping.
    if (address >= start && address - start < kPoolPageBytes) return page->itemSize;
  }
  return 0;
}

uint32_t TSL_API GetMemoryStats(uint32_t* bytes, uint32_t* pages) {
  const NodePool* pool = GetModuleNodePool();
  if (bytes) *bytes = pool->bytes;
  if (pages) *pages = pool->pageCount;
  return pool->pageCount;
}

// The run first..last is spliced in as one piece, its inner links untouched: in A B C D, moving
// B..C before A gives B C A D. The target must lie outside the run, or the run would be linked to
// itself.
void TSL_API MoveInLinkedList(RecordNode** head, RecordNode* first, RecordNode* last,
                              RecordNode* target, int before, int into, int unlink) {
  if (!first || !last || !target) return;
  if (unlink) UnlinkFromLinkedList(head, first, last, 0);
  if (before) {
    first->prev = target->prev;
    if (target->prev) {
      target->prev->next = first;
    } else if (target->parent) {
      target->parent->child = first;
    } else {
      *head = first;
    }
    last->next = target;
    target->prev = last;
  } else if (into && (target->flags & RECORD_CONTAINER)) {
    first->prev = nullptr;
    last->next = target->child;
    if (target->child) target->child->prev = last;
    target->child = first;
  } else {
    // Also taken when into is set but target is no container: the run then follows it as siblings.
    last->next = target->next;
    if (target->next) target->next->prev = last;
    target->next = first;
    first->prev = target;
  }
  // The splices above set no parent fields. The null parent passed here means head must be the
  // top-level list.
  SetParentInLinkedList(*head, nullptr);
}

// A failed allocation ends only the current level of the recursion; what was copied so far stays
// linked.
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
      // Children are copied after the append because AppendProperty clears the child link of the
      // record it is given.
      CopyLinkedList(property->child, &propertyCopy->child, propertyCopy);
    }
    CopyLinkedList(record->child, &copy->child, copy);
  }
}

void TSL_API WalkLinkedList(RecordNode* first, RecordWalkProc proc, LPARAM a, LPARAM b) {
  RecordNode* record = first;
  while (record) {
    if (record->child) WalkLinkedList(record->child, proc, a, b);
    // The record is not touched after proc, which may therefore delete it; proc answers the record
    // to go on with, and null ends this level.
    record = proc(record, a, b);
  }
}

RecordNode* TSL_API AppendProperty(RecordNode** head, RecordNode* owner, RecordNode* record,
                                   RecordNode* after) {
  // Without after, the end of the chain is found by walking it. A given after must be the last
  // property, since record ends the chain and anything behind after would be cut off.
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
