// Moving a run of sibling records to another place of a tree: before or
// after a target, or into a container target as its first children. The
// designer's trees and modbase's list service share it.
#include "common/records/record_move.h"

namespace {

// Whether wanted is record itself or lies anywhere below it: among its
// children or the children of its properties.
bool Holds(const RecordNode* record, const RecordNode* wanted) {
  if (record == wanted) return true;
  for (const RecordNode* child = record->child; child; child = child->next)
    if (Holds(child, wanted)) return true;
  for (const RecordNode* property = record->properties; property; property = property->properties)
    for (const RecordNode* child = property->child; child; child = child->next)
      if (Holds(child, wanted)) return true;
  return false;
}

// A move that would tear the tree is refused before anything changes:
// last must follow first, the target must not lie inside the run (that
// would hang the run below itself and cut it off the tree), and a list
// whose head would change must be the one the head address holds.
bool CanMove(RecordNode* const* head, const RecordNode* first, const RecordNode* last,
             const RecordNode* target, int before, int unlink) {
  for (const RecordNode* record = first;; record = record->next) {
    if (!record || Holds(record, target)) return false;
    if (record == last) break;
  }
  if (unlink && !first->prev && !first->parent && *head != first) return false;
  if (before && !target->prev && !target->parent && *head != target) return false;
  return true;
}

}  // namespace

void TSL_API MoveRecordsInList(RecordNode** head, RecordNode* first, RecordNode* last,
                               RecordNode* target, int before, int into, int unlink) {
  if (!head || !first || !last || !target || !CanMove(head, first, last, target, before, unlink))
    return;
  if (unlink) UnlinkFromLinkedList(head, first, last, 0);
  RecordNode* parent = target->parent;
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
    parent = target;
  } else {
    last->next = target->next;
    if (target->next) target->next->prev = last;
    target->next = first;
    first->prev = target;
  }
  // The run learns its new place even when it landed in a list the head
  // does not reach (a document's file layout): the walk from the head
  // below only repairs the tree it holds.
  for (RecordNode* record = first;; record = record->next) {
    record->parent = parent;
    SetParentInLinkedList(record->child, record);
    if (record == last) break;
  }
  SetParentInLinkedList(*head, nullptr);
}
