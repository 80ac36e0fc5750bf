// Edits of a record hierarchy shown in a tree: moving up and down past the
// neighbours in tree order, sorting siblings by label, deleting after the
// host's question, and clearing containers that lost their children; the
// check locks of check-box trees.
#include <cstring>

#include "winlib/record_tree.h"

#include "interfaces/record_types.h"
#include "common/text/text_compare.h"

// Climbs the parent chain from inner, so the cost is the depth and not the size of the subtree. A
// null inner gives false, and a record counts as lying in its own subtree.
bool IsInSubtree(const RecordNode* outer, const RecordNode* inner) {
  for (const RecordNode* node = inner; node; node = node->parent) {
    if (node == outer) return true;
  }
  return false;
}

// Works in three phases told apart by `found`. Before the target each visited record overwrites
// `previous`; the target itself sets `found`; after it, records of its subtree are passed over and
// the first one outside becomes `next`, where 0 ends the walk. For A[B, C], D with target A,
// `previous` stays null, B and C are skipped and `next` is D.
int TSL_API FindNeighboursProc(RecordNode* record, LPARAM target, LPARAM result) {
  auto* neighbours = reinterpret_cast<Neighbours*>(result);
  auto* wanted = reinterpret_cast<RecordNode*>(target);
  if (record == wanted) {
    neighbours->found = 1;
    return 1;
  }
  if (!neighbours->found) {
    neighbours->previous = record;
    return 1;
  }
  if (IsInSubtree(wanted, record)) return 1;
  neighbours->next = record;
  return 0;
}

// The zeroed result matters: the visitor leaves `next` alone for the last record and `previous`
// alone for the first. For a record not in the list `found` stays 0 and `previous` is the last
// record visited.
Neighbours FindNeighbours(RecordNode* first, RecordNode* record) {
  Neighbours neighbours{};
  EnumLinkedList(first, FindNeighboursProc, reinterpret_cast<LPARAM>(record),
                 reinterpret_cast<LPARAM>(&neighbours));
  return neighbours;
}

// The record before this one in tree order may be its parent or the deepest last entry of the
// sibling before it. In P[A[B], C] the first move up puts C before B, giving P[A[C, B]]; the
// second finds A and gives P[C, A[B]].
int MoveTreeEntryUp(RecordNode** head, RecordNode* record) {
  CallbackTable* table = RecordTreeTable();
  if (!record || !table) return MessageBeep(MB_OK), 0;
  RecordNode* target = nullptr;
  if (record->flags & RECORD_SIBLINGSONLY) {
    target = record->prev;
  } else {
    target = FindNeighbours(*head, record).previous;
    // Top-level records (the contents root) stay where they are.
    if (target && !target->parent) target = nullptr;
  }
  if (!target) return MessageBeep(MB_OK), 0;
  // The 1 in the fifth place puts the record before the target; 0 there puts it after, and a 1 in
  // the sixth place puts it inside.
  table->MoveInLinkedList(head, record, record, target, 1, 0, 1);
  ClearEmptyContainers(*head);
  return 1;
}

// The target is looked for after the record's whole subtree, so a section never lands in itself.
// In P[S[A], C] moving A down finds C and gives P[S, C, A], and S, now empty, then loses its
// container flag. A top-level record moves down only when it is limited to its siblings.
int MoveTreeEntryDown(RecordNode** head, RecordNode* record) {
  CallbackTable* table = RecordTreeTable();
  if (!record || !table) return MessageBeep(MB_OK), 0;
  RecordNode* target = nullptr;
  int into = 0;
  if (record->flags & RECORD_SIBLINGSONLY) {
    target = record->next;
  } else if (record->parent) {
    target = FindNeighbours(*head, record).next;
    // A section is entered rather than jumped over: in P[A, S[B]] moving A down puts it into S.
    // Moves limited to siblings leave `into` at 0 and pass the whole section.
    into = target && (target->flags & RECORD_CONTAINER) ? 1 : 0;
  }
  if (!target) return MessageBeep(MB_OK), 0;
  table->MoveInLinkedList(head, record, record, target, 0, into, 1);
  ClearEmptyContainers(*head);
  return 1;
}

// Needs the table to be set, which PromoteTopic checks first. A top-level record is left as it is.
// With siblings, G[P[A, B], C] becomes G[P[B], A, C] when A is promoted, so A also passes B.
void PromoteRecord(RecordNode** head, RecordNode* record) {
  RecordNode* parent = record->parent;
  if (!parent) return;
  if (!record->prev && !record->next) {
    // An only child: the parent gives it up and stops being a section.
    NestInLinkedList(head, parent, parent);
  } else {
    RecordTreeTable()->MoveInLinkedList(head, record, record, parent, 0, 0, 1);
  }
  ClearEmptyContainers(*head);
}

// Also needs the table. The first record of a list has no sibling to go under and stays. With
// G[S[A, B], R] the loop finds B as the last entry of S, and R goes after it.
void DemoteRecord(RecordNode** head, RecordNode* record) {
  RecordNode* sibling = record->prev;
  if (!sibling) return;
  if (!(sibling->flags & RECORD_CONTAINER)) {
    // The sibling becomes an open section holding the record.
    NestInLinkedList(head, sibling, record);
  } else if (RecordNode* last = sibling->child) {
    while (last->next) last = last->next;
    RecordTreeTable()->MoveInLinkedList(head, record, record, last, 0, 0, 1);
  } else {
    // A container without children has no last entry to follow, so the record is put inside it
    // directly.
    RecordTreeTable()->MoveInLinkedList(head, record, record, sibling, 0, 1, 1);
  }
  ClearEmptyContainers(*head);
}

namespace {

// The kit project's in-contents folder holding the record, if any.
RecordNode* InContentsFolder(const RecordNode* record) {
  // The search starts at the parent, so the folder is not held to be inside itself. A null record
  // gives null.
  for (RecordNode* parent = record ? record->parent : nullptr; parent; parent = parent->parent) {
    if (parent->type == REC_ZEP_INCONTENTS) return parent;
  }
  return nullptr;
}

// Null is allowed because DemoteTopic passes `prev`, which is null for the first sibling.
bool IsKitTopic(const RecordNode* record) {
  return record && (record->type == REC_ZEP_TOPIC || record->type == REC_ZEP_TOPICTAB);
}

}  // namespace

int PromoteTopic(RecordNode** head, RecordNode* record) {
  RecordNode* folder = InContentsFolder(record);
  // The folder test comes first: it fails for a null record, so `record->parent` is read only on a
  // real one.
  if (!folder || !RecordTreeTable() || record->parent == folder) return MessageBeep(MB_OK), 0;
  PromoteRecord(head, record);
  return 1;
}

int DemoteTopic(RecordNode** head, RecordNode* record) {
  if (!InContentsFolder(record) || !RecordTreeTable() || !IsKitTopic(record->prev))
    return MessageBeep(MB_OK), 0;
  DemoteRecord(head, record);
  return 1;
}

// Sorts in place by stepping back after each exchange. For B, C, A: A moves before C, the walk
// returns to B, A moves before B, and it goes on from A to the end.
void SortRecordsByLabel(RecordNode** head) {
  CallbackTable* table = RecordTreeTable();
  if (!head || !*head || !table) return;
  char left[260], right[260];
  RecordNode* record = *head;
  while (record && record->next) {
    RecordNode* successor = record->next;
    GetRecordLabel(record, left, sizeof(left));
    GetRecordLabel(successor, right, sizeof(right));
    // Only a strictly greater label moves, so equal labels keep their order and the loop cannot
    // exchange them for ever.
    if (CompareNoCase(left, right) > 0) {
      table->MoveInLinkedList(head, successor, successor, record, 1, 0, 1);
      // Compare again from the record before the pair.
      record = successor->prev ? successor->prev : successor;
    } else {
      record = successor;
    }
  }
}

int SortChildren(HWND tree, RecordNode** head, RecordNode* record) {
  CallbackTable* table = RecordTreeTable();
  if (!record || !record->child || !table || !head) return MessageBeep(MB_OK), 0;
  // Passing the address of the parent's `child` lets a move to the front change which record the
  // parent points to.
  SortRecordsByLabel(&record->child);
  RefillRecordTree(tree, *head);
  if (table->SetDirtyFlag) table->SetDirtyFlag();
  return 1;
}

namespace {

RecordDeleteQuestion g_deleteQuestion = nullptr;

// Tree order: the record after `record`'s subtree, else the one before it.
RecordNode* RecordToSelectAfter(RecordNode* first, RecordNode* record, INT_PTR answer) {
  // The children outlive the record on IDNO, so the first of them can be selected.
  if (answer == IDNO && record->child) return record->child;
  const Neighbours around = FindNeighbours(first, record);
  return around.next ? around.next : around.previous;
}

}  // namespace

void SetRecordDeleteQuestion(RecordDeleteQuestion ask) { g_deleteQuestion = ask; }

int DeleteRecordFromTree(HWND tree, RecordNode** head, RecordNode* record) {
  CallbackTable* table = RecordTreeTable();
  if (!record || (record->flags & RECORD_FIXED) || !head || !table) return MessageBeep(MB_OK), 0;
  const INT_PTR answer = g_deleteQuestion ? g_deleteQuestion(GetParent(tree), record) : IDCANCEL;
  // Nothing has been changed up to here, so a refusal leaves list, tree and selection as they
  // were.
  if (answer != IDYES && answer != IDNO) return 0;
  // Must be worked out before the deletion, since the search walks the list to this very record
  // and reads its links.
  RecordNode* next = RecordToSelectAfter(*head, record, answer);
  // The list that holds the record is its parent's children or the top level; the right head is
  // needed when the first entry goes.
  RecordNode** list = record->parent ? &record->parent->child : head;
  table->DeleteFromLinkedList(list, record, record, answer == IDNO ? 1 : 0);
  ClearEmptyContainers(*head);
  RefillRecordTree(tree, *head);
  // Comes after the refill, which makes new items. With no record left `next` is null and the
  // selection is cleared.
  SelectRecordInTree(tree, next);
  if (table->SetDirtyFlag) table->SetDirtyFlag();
  SetFocus(tree);
  return 1;
}

// With `state` 0 an unchecked section gives 1 != 0 and its children are locked, while a checked
// one gives 0 and they are judged one by one. With `state` 1 it is the other way round.
void MarkLockedRecords(RecordNode* first, int lock, int state) {
  for (RecordNode* record = first; record; record = record->next) {
    if (lock) {
      record->flags |= RECORD_PARTCHECKED;
      // Below a lock the records' own checks no longer count: everything down to the leaves is
      // locked.
      MarkLockedRecords(record->child, 1, state);
      continue;
    }
    record->flags &= ~RECORD_PARTCHECKED;
    const int unchecked = (record->flags & RECORD_CHECKED) ? 0 : 1;
    const bool section = (record->flags & RECORD_CONTAINER) && !(record->flags & RECORD_FIXED);
    MarkLockedRecords(record->child, section && unchecked != state ? 1 : 0, state);
  }
}

void ClearEmptyContainers(RecordNode* first) { EnumLinkedList(first, ClearEmptyContainerProc, 0, 0); }
