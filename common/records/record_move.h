// Moving a run of sibling records within a tree.
#pragma once

#include "interfaces/records.h"

extern "C" {

// Moves the run first..last (unlinked from its list first when `unlink`)
// before the target, into it as its first children (`into`, a container
// target) or after it; a move that would tear the tree (a target inside
// the run, a head the head address does not hold) changes nothing.
void TSL_API MoveRecordsInList(RecordNode** head, RecordNode* first, RecordNode* last, RecordNode* target,
                               int before, int into, int unlink);

}  // extern "C"
