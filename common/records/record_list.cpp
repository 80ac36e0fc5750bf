// List surgery on sibling chains: append, unlink, delete and nesting. Every
// chain is reached through a head pointer the caller owns (a list variable,
// a record's child field or a list head inside type data).
#include "interfaces/record_types.h"

namespace {

// Where a chain whose head record is `first` starts: its parent's child
// field and/or the caller's head variable, whichever point at it.
void ReplaceListHead(RecordNode** head, RecordNode* first, RecordNode* replacement) {
  // The two places are tested separately because head may be the address of the parent's child
  // field or a variable of its own. In the first case the second test finds the change already
  // made and does nothing. A null head is accepted.
  if (first->parent && first->parent->child == first) first->parent->child = replacement;
  if (head && *head == first) *head = replacement;
}

RecordNode* LastOf(RecordNode* chain) {
  while (chain && chain->next) chain = chain->next;
  return chain;
}

}  // namespace

// Passing last saves the walk to the end, but it must be the true tail, because its next link is
// overwritten. Only the one node is appended: its old next link is dropped, its children stay with
// it.
RecordNode* TSL_API AppendToLinkedList(RecordNode** head, RecordNode* parent, RecordNode* node,
                                       RecordNode* last) {
  if (!last) last = LastOf(*head);
  node->parent = parent;
  node->next = nullptr;
  node->prev = last;
  if (last)
    last->next = node;
  else
    *head = node;
  return node;
}

// Takes the run first..last out and returns the record now in its place, or null when nothing
// follows. The run keeps its inner links and its outer prev and next, which DeleteFromLinkedList
// and MoveRecordsInList then walk or overwrite.
RecordNode* TSL_API UnlinkFromLinkedList(RecordNode** head, RecordNode* first, RecordNode* last,
                                         int promote) {
  RecordNode* before = first->prev;
  RecordNode* after = last->next;
  RecordNode* replacement = after;
  // Only the children of last are promoted. Taking B out of A, B, C when B holds x and y leaves A,
  // x, y, C and returns x.
  if (promote && last->child) {
    RecordNode* children = last->child;
    RecordNode* lastChild = children;
    for (RecordNode* c = children; c; c = c->next) {
      c->parent = last->parent;
      lastChild = c;
    }
    lastChild->next = after;
    if (after) after->prev = lastChild;
    replacement = children;
  }
  if (before)
    before->next = replacement;
  else
    ReplaceListHead(head, first, replacement);
  if (replacement) replacement->prev = before;
  return replacement;
}

RecordNode* TSL_API DeleteFromLinkedList(RecordNode** head, RecordNode* first, RecordNode* last,
                                         int promote) {
  RecordNode* replacement = UnlinkFromLinkedList(head, first, last, promote);
  // With promote only last's children stay in the tree; the children of
  // the run's other records go with their records.
  for (RecordNode* record = first;;) {
    // The link and the comparison with last are both taken before the record is freed.
    RecordNode* next = record->next;
    const bool isLast = record == last;
    FreeRecordLists(record);
    // Promoted children are already siblings in the live list, though last still points at them;
    // deleting them here would destroy records in use.
    if (!(promote && isLast)) DeleteAllFromLinkedList(&record->child);
    FreeMemory(record);
    if (isLast) break;
    record = next;
  }
  return replacement;
}

// Leaves the head null. Each record's lists and children go before the record itself, and the head
// moves on before the memory is freed. Recursion goes as deep as the nesting.
void TSL_API DeleteAllFromLinkedList(RecordNode** head) {
  while (RecordNode* record = *head) {
    FreeRecordLists(record);
    DeleteAllFromLinkedList(&record->child);
    *head = record->next;
    FreeMemory(record);
  }
}

// Releases what the record owns besides its children: the lists inside its type data, then its
// properties with their children. The record and its child chain are left to the caller.
void TSL_API FreeRecordLists(RecordNode* record) {
  switch (record->type) {
    case REC_TOC_ITEM: {
      auto* item = RecordData<TocItemData>(record);
      DeleteAllFromLinkedList(&item->headings);
      DeleteAllFromLinkedList(&item->fileLayout);
      break;
    }
    case REC_GLOBAL_PROPERTIES:
      DeleteAllFromLinkedList(&RecordData<GlobalPropertiesData>(record)->engineSettings);
      break;
    case REC_CATALOGUE_ENTRY: {
      auto* entry = RecordData<CatalogueEntryData>(record);
      if (CatalogueTree* tree = entry->catalogue) {
        for (RecordNode*& list : tree->lists) DeleteAllFromLinkedList(&list);
        FreeMemory(tree);
        // Cleared so that a second call on this record does not free the tree again.
        entry->catalogue = nullptr;
      }
      break;
    }
    case REC_WORD:
      DeleteAllFromLinkedList(&RecordData<WordRecord>(record)->blocks);
      break;
    case REC_TAG: {
      auto* tag = RecordData<TagRecord>(record);
      DeleteAllFromLinkedList(&tag->style);
      // A capacity of zero means there is nothing to free here, whatever values points at.
      if (tag->valuesCapacity != 0) {
        FreeHeapMemory(tag->values);
        tag->values = nullptr;
        tag->valuesCapacity = 0;
      }
      break;
    }
    default:
      break;
  }
  while (PropertyNode* property = record->properties) {
    // The chain moves on before the property is freed, so it ends as null.
    record->properties = property->properties;
    DeleteAllFromLinkedList(&property->child);
    FreeMemory(property);
  }
}

void TSL_API SetParentInLinkedList(RecordNode* first, RecordNode* parent) {
  for (RecordNode* record = first; record; record = record->next) {
    record->parent = parent;
    SetParentInLinkedList(record->child, record);
  }
}

// Works as a toggle: a plain record becomes a container for the siblings up to last, and a
// container gives its children back. The node keeps its place either way, so no head has to
// change.
void TSL_API NestInLinkedList(RecordNode** /*head*/, RecordNode* node, RecordNode* last) {
  if (!(node->flags & RECORD_CONTAINER)) {
    node->flags |= RECORD_CONTAINER | RECORD_EXPANDED;
    // With no siblings to take in, the node just becomes a container.
    if (last == node || !node->next) return;
    RecordNode* moved = node->next;
    // With N, a, b, c and last at b, N is joined to c here and a, b become its children.
    node->next = last->next;
    if (node->next) node->next->prev = node;
    last->next = nullptr;
    // Children the node may already hold stay in front of the moved ones.
    RecordNode* lastChild = LastOf(node->child);
    moved->prev = lastChild;
    if (lastChild)
      lastChild->next = moved;
    else
      node->child = moved;
    SetParentInLinkedList(moved, node);
    return;
  }
  // A container is dissolved only when it is the sole record of the run. N holding a and b,
  // followed by c, becomes N, a, b, c.
  if (last != node) return;
  if (RecordNode* children = node->child) {
    RecordNode* lastChild = children;
    for (RecordNode* c = children; c; c = c->next) {
      c->parent = node->parent;
      lastChild = c;
    }
    lastChild->next = node->next;
    if (node->next) node->next->prev = lastChild;
    children->prev = node;
    node->next = children;
    node->child = nullptr;
  }
  node->flags &= ~(RECORD_CONTAINER | RECORD_EXPANDED);
}
