// What the build keeps beside its index list so that an entry costs a
// look-up rather than a walk: each keyword and index type (folded as
// EqualNoCase compares them) with its first entry in list order, and each
// run of keywords that sort alike with its first entry, where an entry
// that sorts before them goes. A list that is not in order (filled
// elsewhere) is still walked, so an entry lands where it always did. The
// build's conversion holds it for as long as the build lives.
#pragma once

#include <map>
#include <string>
#include <unordered_map>

#include "common/text/text_collation.h"
#include "interfaces/records.h"

struct SortedEntryTable {
  RecordNode* head = nullptr;  // the list as the table last left it
  RecordNode* last = nullptr;
  bool sorted = true;
  std::unordered_map<std::string, RecordNode*> byKey;
  // By the keyword's collation key (tsl::CollationKeyNoCase): each keyword
  // is weighed once, and the look-ups compare bytes.
  std::map<std::string, RecordNode*> runs;

  bool InLineWith(RecordNode* list) const { return head == list && (!last || !last->next); }
  void Rebuild(RecordNode* list);
  // The entry of the same keyword and index type on the list, or null.
  RecordNode* Find(const RecordNode* entry) const;
  // Links the entry after every entry whose keyword does not sort after it.
  void Insert(RecordNode** list, RecordNode* entry);
};
