// Tables a build keeps beside its record lists so that a look-up does not
// walk the list: one table per list, found by the list's address. A table
// that finds its list other than it left it (emptied, refilled or added to
// elsewhere) builds itself again from the list; the owner of the list
// forgets the table before freeing the list, so that a new list at the
// same address never meets an old table.
//
// Table needs bool InLineWith(RecordNode* head) const and
// void Rebuild(RecordNode* head).
#pragma once

#include <memory>
#include <mutex>
#include <unordered_map>

#include "common/records.h"

template <typename Table>
class ListTables {
 public:
  // Held while a table is used.
  std::mutex& mutex() { return mutex_; }

  Table& Of(RecordNode* const* list) {
    std::unique_ptr<Table>& table = tables_[list];
    if (!table) table = std::make_unique<Table>();
    if (!table->InLineWith(*list)) table->Rebuild(*list);
    return *table;
  }

  void Forget(RecordNode* const* list) {
    std::lock_guard<std::mutex> lock(mutex_);
    tables_.erase(list);
  }

 private:
  std::mutex mutex_;
  std::unordered_map<RecordNode* const*, std::unique_ptr<Table>> tables_;
};
