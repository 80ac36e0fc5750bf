/*
 * Keeps two maps in step with a linked list of index entries: one finds an equal entry, the other
 * finds the place for a new one. Rebuild derives both from a list as it stands, and Insert updates
 * list and maps together, so a list changed elsewhere needs a Rebuild before either is used again.
 */
#include "convert/index_entry_table.h"

#include "common/text/text_collation.h"
#include "common/text/text_compare.h"
#include "convert/list_tables.h"
#include "interfaces/record_types.h"

namespace {

const IndexEntry* EntryOf(const RecordNode* record) { return RecordData<IndexEntry>(record); }

// The line break keeps the two parts apart: "ab" with "c" and "a" with "bc" give different keys.
std::string KeyOf(const RecordNode* entry) {
  return FoldedNoCase(EntryOf(entry)->keyword) + '\n' + FoldedNoCase(EntryOf(entry)->indexType);
}

}  // namespace

void SortedEntryTable::Rebuild(RecordNode* list) {
  head = list;
  last = nullptr;
  sorted = true;
  byKey.clear();
  runs.clear();
  std::string lastKey;
  for (RecordNode* entry = list; entry; entry = entry->next) {
    std::string key = tsl::CollationKeyNoCase(EntryOf(entry)->keyword);
    if (last && lastKey > key) sorted = false;
    // emplace leaves a key that is present alone, so the earliest entry in list order stays the
    // one found.
    byKey.emplace(KeyOf(entry), entry);
    runs.emplace(key, entry);
    lastKey = std::move(key);
    last = entry;
  }
}

RecordNode* SortedEntryTable::Find(const RecordNode* entry) const {
  const auto found = byKey.find(KeyOf(entry));
  return found == byKey.end() ? nullptr : found->second;
}

void SortedEntryTable::Insert(RecordNode** list, RecordNode* entry) {
  RecordNode* at = nullptr;
  std::string key = tsl::CollationKeyNoCase(EntryOf(entry)->keyword);
  if (sorted) {
    // The first run with a greater key starts right behind all equal keywords: with runs a and c,
    // another a goes before the first c.
    const auto following = runs.upper_bound(key);
    if (following != runs.end()) at = following->second;
  } else {
    at = *list;
    while (at && tsl::CollateNoCase(EntryOf(at)->keyword, EntryOf(entry)->keyword) <= 0) at = at->next;
  }
  LinkBefore(list, entry, at, last);
  if (!at) last = entry;
  head = *list;
  byKey.emplace(KeyOf(entry), entry);
  runs.emplace(std::move(key), entry);
}
