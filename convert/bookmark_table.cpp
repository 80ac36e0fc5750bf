/*
 * Indexes a linked list of bookmark records so that look-ups by name, document path or topic need
 * no walk. Rebuild and Append both pass records through Note in list order, on which the "first"
 * answers rest.
 */
#include "convert/bookmark_table.h"

#include "common/text/text_compare.h"
#include "convert/list_tables.h"
#include "interfaces/record_types.h"

namespace {

const BookmarkRecord* BookmarkOf(const RecordNode* record) { return RecordData<BookmarkRecord>(record); }

const char* DocumentPath(const RecordNode* document) {
  // A null document or a record of another type gives "", so such bookmarks share one key.
  return document && document->type == REC_TOC_ITEM ? RecordData<TocItemData>(document)->src : "";
}

}  // namespace

void BookmarkTable::Note(RecordNode* bookmark) {
  const BookmarkRecord* data = BookmarkOf(bookmark);
  byName[FoldedNoCase(FieldText(data->name))].push_back(bookmark);
  // Records of other types are found by name only.
  if (bookmark->type != REC_BOOKMARK) return;
  // emplace leaves an existing key alone, so the earliest bookmark stays.
  firstOfDocument.emplace(FoldedNoCase(DocumentPath(data->document)), bookmark);
  if (data->topic && data->name[0] && data->name[0] != '_') namedByTopic.emplace(data->topic, bookmark);
}

void BookmarkTable::Rebuild(RecordNode* list) {
  head = list;
  last = nullptr;
  byName.clear();
  firstOfDocument.clear();
  namedByTopic.clear();
  for (RecordNode* bookmark = list; bookmark; bookmark = bookmark->next) {
    Note(bookmark);
    last = bookmark;
  }
}

void BookmarkTable::Append(RecordNode** list, RecordNode* bookmark) {
  LinkBefore(list, bookmark, nullptr, last);
  last = bookmark;
  // Linking into an empty list changes its head, which InLineWith compares.
  head = *list;
  Note(bookmark);
}

const std::vector<RecordNode*>& BookmarkTable::Named(std::string_view name) const {
  // Static, so the reference returned for an unknown name outlives the call.
  static const std::vector<RecordNode*> kNone;
  const auto found = byName.find(FoldedNoCase(name));
  return found == byName.end() ? kNone : found->second;
}

RecordNode* BookmarkTable::FirstOfDocument(std::string_view documentPath) const {
  const auto found = firstOfDocument.find(FoldedNoCase(documentPath));
  return found == firstOfDocument.end() ? nullptr : found->second;
}

RecordNode* BookmarkTable::NamedInTopic(const RecordNode* topic) const {
  const auto found = namedByTopic.find(topic);
  return found == namedByTopic.end() ? nullptr : found->second;
}
