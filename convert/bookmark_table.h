// What the build keeps beside its bookmark list so that a bookmark costs a
// look-up rather than a walk of every bookmark before it: its last record
// (where the next one goes), the bookmarks of each name (folded as
// EqualNoCase compares them) in list order, the first of each document's
// path and the first of each topic whose name is an author's (not one of
// Word's own, which begin with "_"). The build's conversion holds it for
// as long as the build lives; a list added to elsewhere (a kit build's
// context strings) is read again once.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "interfaces/records.h"

struct BookmarkTable {
  RecordNode* head = nullptr;  // the list as the table last left it
  RecordNode* last = nullptr;
  std::unordered_map<std::string, std::vector<RecordNode*>> byName;
  std::unordered_map<std::string, RecordNode*> firstOfDocument;
  std::unordered_map<const RecordNode*, RecordNode*> namedByTopic;

  bool InLineWith(RecordNode* list) const { return head == list && (!last || !last->next); }
  void Rebuild(RecordNode* list);
  // Links the bookmark at the end of the list.
  void Append(RecordNode** list, RecordNode* bookmark);
  // The bookmarks of that name, in list order (none: an empty list).
  const std::vector<RecordNode*>& Named(std::string_view name) const;
  // The first bookmark of the document with that path, or null.
  RecordNode* FirstOfDocument(std::string_view documentPath) const;
  // The first bookmark of the topic with an author's name, or null.
  RecordNode* NamedInTopic(const RecordNode* topic) const;

 private:
  void Note(RecordNode* bookmark);
};
