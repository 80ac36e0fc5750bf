// Exchange sort of one sibling level by each type's name key. Equal keys
// never exchange, so the sort is stable, and a pair whose records do not
// share a key stays as it is.
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"

namespace {

enum class SortKey { None,
                     TopicTitle,
                     ItemTitle,
                     StyleName,
                     EntryPath,
                     TagName };

SortKey KeyOfType(int16_t type) {
  switch (type) {
    case REC_TOPIC: return SortKey::TopicTitle;
    case REC_CATALOGUE_ITEM: return SortKey::ItemTitle;
    case REC_CATALOGUE_STYLE:
    case REC_CATALOGUE_RECORD: return SortKey::StyleName;
    case REC_CATALOGUE_ENTRY: return SortKey::EntryPath;
    case REC_TAG: return SortKey::TagName;
    default: return SortKey::None;
  }
}

std::string_view KeyText(const RecordNode* record, SortKey key) {
  switch (key) {
    case SortKey::TopicTitle: return FieldText(RecordData<TopicRecord>(record)->title);
    case SortKey::ItemTitle: return FieldText(RecordData<CatalogueItemData>(record)->name);
    case SortKey::StyleName: return FieldText(RecordData<CatalogueStyleData>(record)->name);
    case SortKey::EntryPath: return FieldText(RecordData<CatalogueEntryData>(record)->path);
    case SortKey::TagName: return FieldText(RecordData<TagRecord>(record)->name);
    case SortKey::None: break;
  }
  return {};
}

bool OutOfOrder(const RecordNode* first, const RecordNode* second) {
  const SortKey key = KeyOfType(first->type);
  // The second record's key is read from the same field only when it has
  // that field: a record of another layout keeps its place.
  if (key == SortKey::None || KeyOfType(second->type) != key) return false;
  const int order = CompareAsciiNoCase(KeyText(first, key), KeyText(second, key));
  return key == SortKey::TagName ? order < 0 : order > 0;
}

// Exchanges first and its next sibling second.
void SwapWithNext(RecordNode** head, RecordNode* first, RecordNode* second) {
  RecordNode* before = first->prev;
  RecordNode* after = second->next;
  if (before)
    before->next = second;
  else {
    if (first->parent && first->parent->child == first) first->parent->child = second;
    if (*head == first) *head = second;
  }
  second->prev = before;
  second->next = first;
  first->prev = second;
  first->next = after;
  if (after) after->prev = first;
}

}  // namespace

void TSL_API SortRecordsByName(RecordNode** head) {
  RecordNode* first = *head;
  while (first && first->next) {
    RecordNode* second = first->next;
    if (!OutOfOrder(first, second)) {
      first = second;
      continue;
    }
    SwapWithNext(head, first, second);
    // Step back to the pair in front of the moved record when there is
    // one; otherwise go on with the pair behind it.
    first = second->prev ? second->prev : first;
  }
}
