/*
 * Indexes a linked list of word records twice, by the exact bytes of the word and by its collation
 * key. Rebuild clears the table, then lets Add summarise each record's topic blocks before it
 * places the entry in key order.
 */
#include "convert/word_table.h"

#include "common/text/text_collation.h"
#include "interfaces/record_types.h"

std::string CollationKey(const char* word) { return tsl::CollationKeyNoCase(word); }

void CollationKey(const char* word, std::string* key) { tsl::CollationKeyNoCase(word, key); }

void SortedWordTable::Clear() {
  // Only the pointers are dropped; the records stay intact, as Rebuild walks them right after
  // this.
  head = last = nullptr;
  entries.clear();
  // Empty maps hold no node, so the pool's memory can go.
  byBytes = decltype(byBytes)(&nodes);
  ordered = decltype(ordered)(&nodes);
  nodes.release();
  keys.Clear();
  stopList = nullptr;
  stopAnswers.clear();
}

WordEntry* SortedWordTable::Add(RecordNode* record) {
  WordEntry entry{record, nullptr, 0, 0};
  WordRecord* word = RecordData<WordRecord>(record);
  for (RecordNode* block = word->blocks; block; block = block->next) {
    entry.lastBlock = block;
    const TopicBlock* data = RecordData<TopicBlock>(block);
    for (int i = 0; i < data->count; ++i) {
      entry.lastTopic = data->topics[i];
      if (data->topics[i] > entry.highestTopic) entry.highestTopic = data->topics[i];
    }
  }
  entries.push_back(entry);
  // The maps keep this address, so an entry must not move once it is added.
  WordEntry* added = &entries.back();
  byBytes.emplace(word->word, added);
  return added;
}

void SortedWordTable::Rebuild(RecordNode* list) {
  Clear();
  head = list;
  for (RecordNode* record = list; record; record = record->next) {
    WordEntry* entry = Add(record);
    CollationKey(RecordData<WordRecord>(record)->word, &keyRoom);
    // The hint saves a search when the list already runs in key order, as each key then belongs at
    // the end.
    const auto placed = ordered.emplace_hint(ordered.end(), keys.Keep(keyRoom), entry);
    entry->key = &placed->first;
    last = record;
  }
}
