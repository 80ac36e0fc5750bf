// Depth-first walks over a chain and its subtrees, and the visit procedures
// that callers hand to them.
#include "interfaces/records.h"

int TSL_API EnumLinkedList(RecordNode* first, RecordVisitProc proc, LPARAM a, LPARAM b) {
  int result = 1;
  for (RecordNode* record = first; record; record = record->next) {
    // The children are visited whatever the procedure answered for their
    // parent; only the next sibling is skipped.
    const int own = proc(record, a, b);
    result = own & EnumLinkedList(record->child, proc, a, b);
    if (result == 0) break;
  }
  return result;
}

RecordNode* TSL_API FindInLinkedList(RecordNode* first, RecordPredicate predicate, LPARAM key,
                                     LPARAM arg) {
  for (RecordNode* record = first; record; record = record->next) {
    if (predicate(record, key, arg)) return record;
    if (RecordNode* found = FindInLinkedList(record->child, predicate, key, arg)) return found;
  }
  return nullptr;
}

int TSL_API CountRecordsProc(RecordNode*, LPARAM counter, LPARAM) {
  *reinterpret_cast<int*>(counter) += 1;
  return 1;
}

int TSL_API ClearEmptyContainerProc(RecordNode* record, LPARAM, LPARAM) {
  if ((record->flags & RECORD_CONTAINER) && !(record->flags & RECORD_FIXED) && !record->child)
    record->flags &= ~(RECORD_CONTAINER | RECORD_EXPANDED);
  return 1;
}

int TSL_API SetRecordFlagsProc(RecordNode* record, LPARAM set, LPARAM clear) {
  record->flags = (record->flags | static_cast<uint32_t>(set)) & ~static_cast<uint32_t>(clear);
  return 1;
}
