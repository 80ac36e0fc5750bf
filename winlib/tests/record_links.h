// Small record hierarchies for the record tree tests: records linked as
// the children of a parent (or as a top-level list) in the given order.
#pragma once

#include <initializer_list>

#include "interfaces/records.h"

namespace treetest {

inline void LinkChildren(RecordNode* parent, std::initializer_list<RecordNode*> children) {
  RecordNode* previous = nullptr;
  for (RecordNode* child : children) {
    child->parent = parent;
    child->prev = previous;
    if (previous) previous->next = child;
    else if (parent) parent->child = child;
    previous = child;
  }
}

}  // namespace treetest
