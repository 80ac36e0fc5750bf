// Tables a build keeps beside its record lists so that a look-up does not
// walk the list: the build's conversion holds one per list. A table that
// finds its list other than it left it (emptied, refilled or added to
// elsewhere) builds itself again from the list; the owner of the list
// forgets the table before freeing the list (Conversion::ForgetListTables).
//
// Table needs bool InLineWith(RecordNode* head) const and
// void Rebuild(RecordNode* head).
#pragma once

#include <string>
#include <unordered_set>

#include "interfaces/records.h"
#include "common/text/text_compare.h"
#include "interfaces/modbase.h"

// The table brought in line with its list first when it is not.
template <typename Table>
Table& InLine(Table& table, RecordNode* list) {
  if (!table.InLineWith(list)) table.Rebuild(list);
  return table;
}

// The paths of a list of output-file entries (the build's taken names, its
// output files), folded as EqualNoCase folds them, so that whether a path
// is on the list is answered without a walk; and its last entry, so that
// adding one does not walk either.
struct FoldedPathList {
  RecordNode* head = nullptr;  // the list as the set last left it
  RecordNode* last = nullptr;
  std::unordered_set<std::string> folded;

  bool InLineWith(RecordNode* list) const { return head == list && (!last || !last->next); }
  void Rebuild(RecordNode* list) {
    folded.clear();
    head = list;
    last = nullptr;
    for (RecordNode* entry = list; entry; entry = entry->next) {
      folded.insert(FoldedNoCase(FieldText(RecordData<OutputFileEntry>(entry)->path)));
      last = entry;
    }
  }
  bool Holds(std::string_view path) const { return folded.count(FoldedNoCase(path)) != 0; }
  // Adds an entry for path unless the list holds it; false when it did.
  bool Add(RecordNode** list, std::string_view path);
};

// The last record of a list that grows at its end, so that adding one
// does not walk the list.
struct ListEnd {
  RecordNode* head = nullptr;  // the list as it was last left
  RecordNode* last = nullptr;

  bool InLineWith(RecordNode* list) const { return head == list && (!last || !last->next); }
  void Rebuild(RecordNode* list) {
    head = list;
    last = list;
    while (last && last->next) last = last->next;
  }
  // Links node at the end of the list.
  void Append(RecordNode** list, RecordNode* node);
};

// Links node into the list before following, or at its end (after last,
// when known) when following is null: the sorted insert of the tables
// that keep a list in order.
void LinkBefore(RecordNode** head, RecordNode* node, RecordNode* following, RecordNode* last);
