// What the full-text index keeps beside a sorted word list (the build's
// words, its stop words) so that a word costs a hash look-up rather than a
// walk of the list. The build's conversion holds one per list, for as
// long as the build lives.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>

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
  const std::string* key = nullptr;
};

// The word's place in the collation CompareWords uses, as bytes: two keys
// compare with memcmp as their words compare there, and words that compare
// equal have one key. A new word costs one key instead of a collation call
// per step of the search.
std::string CollationKey(const char* word);

struct SortedWordTable {
  RecordNode* head = nullptr;  // the list's head as the table last left it
  RecordNode* last = nullptr;
  std::deque<WordEntry> entries;
  // By the stored bytes, and in the list's order by collation key (words
  // that compare equal are one word, as on the list).
  std::unordered_map<std::string, WordEntry*> byBytes;
  std::map<std::string, WordEntry*> ordered;
  // Stop-word answers by word, for the stop list last asked about.
  const RecordNode* stopList = nullptr;
  std::unordered_map<std::string, bool> stopAnswers;

  bool InLineWith(RecordNode* list) const { return head == list; }
  void Clear();
  // The entry of a word record already on the list (its blocks read).
  WordEntry* Add(RecordNode* record);
  // Brought in line with a list that was filled or emptied elsewhere.
  void Rebuild(RecordNode* list);
};
