// What the full-text index keeps beside a sorted word list (the build's
// words, its stop words) so that a word costs a hash look-up rather than a
// walk of the list. The build's conversion holds one per list, for as
// long as the build lives.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory_resource>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/text/text_store.h"
#include "interfaces/records.h"

// A word's record, where its next topic goes, and the highest topic it
// holds (topics arrive in ascending order, so a higher one cannot be there
// yet).
struct WordEntry {
  RecordNode* record;
  RecordNode* lastBlock;
  uint32_t lastTopic;
  uint32_t highestTopic;
  // The word's collation key where the ordered map keeps it: a new word is
  // placed against its neighbours and its bucket's first word by the keys
  // alone, not by another collation call, which the platform makes dear.
  const std::string_view* key = nullptr;
};

// The word's place in the collation CompareWords uses, as bytes: two keys
// compare with memcmp as their words compare there, and words that compare
// equal have one key. A new word costs one key instead of a collation call
// per step of the search.
std::string CollationKey(const char* word);
// The same key made in *key, reusing its room.
void CollationKey(const char* word, std::string* key);

struct SortedWordTable {
  RecordNode* head = nullptr;  // the list's head as the table last left it
  RecordNode* last = nullptr;
  std::deque<WordEntry> entries;
  // Where the two maps below take their nodes: a build meets thousands of
  // new words, and each would otherwise cost two heap blocks. Freed with
  // the table (or at Clear).
  std::pmr::unsynchronized_pool_resource nodes;
  // By the stored bytes, and in the list's order by collation key (words
  // that compare equal are one word, as on the list). The bytes are views:
  // of the word records' words, which live as long as their list, and of
  // the keys kept in keys, so that a new word costs no heap block for them.
  std::pmr::unordered_map<std::string_view, WordEntry*> byBytes{&nodes};
  std::pmr::map<std::string_view, WordEntry*> ordered{&nodes};
  tsl::TextStore keys;
  std::string keyRoom;  // where a new word's key is made before it is kept
  // Stop-word answers by word, for the stop list last asked about.
  const RecordNode* stopList = nullptr;
  std::unordered_map<std::string, bool> stopAnswers;

  bool InLineWith(RecordNode* list) const { return head == list; }
  // Forgets every word and frees what the table holds.
  void Clear();
  // The entry of a word record already on the list (its blocks read).
  WordEntry* Add(RecordNode* record);
  // Brought in line with a list that was filled or emptied elsewhere.
  void Rebuild(RecordNode* list);
};
