// Building small record trees in tests: records come from the test
// executable's own node pool, so a test can check that everything went
// back to it.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "interfaces/record_types.h"

namespace tsltest {

// A zeroed record of the given type whose type data is T, from the pool.
template <typename T>
RecordNode* NewRecord(int16_t type, T** data = nullptr) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(RecordSize<T>()));
  record->type = type;
  if (data) *data = RecordData<T>(record);
  return record;
}

// A record without type data; its order number tells it apart.
inline RecordNode* NewPlainRecord(int32_t order, int16_t type = REC_TABLE_OF_CONTENTS) {
  auto* record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode)));
  record->type = type;
  record->order = order;
  return record;
}

// Copies text into a fixed record field.
template <size_t N>
void SetText(char (&field)[N], const char* text) {
  strncpy(field, text, N - 1);
  field[N - 1] = '\0';
}

// Items handed out by the pool right now.
inline int PoolItemsInUse() { return static_cast<int>(CountPoolItemsInUse()); }

// The order numbers of a chain, in order.
inline std::vector<int> Orders(const RecordNode* first) {
  std::vector<int> orders;
  for (; first; first = first->next) orders.push_back(first->order);
  return orders;
}

// Describes what is wrong with the links of a chain whose records should
// all have the given parent; empty when the chain is sound.
inline std::string ChainFault(const RecordNode* first, const RecordNode* parent) {
  if (first && first->prev) return "head has a previous record";
  for (const RecordNode* r = first; r; r = r->next) {
    if (r->parent != parent) return "record " + std::to_string(r->order) + " has another parent";
    if (r->next && r->next->prev != r) return "record " + std::to_string(r->next->order) + " points back elsewhere";
  }
  return "";
}

}  // namespace tsltest
