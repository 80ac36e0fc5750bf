/*
 * Turns the arguments of an index field into an entry record and ties that record to a topic.
 * AddIndexEntry parses the text and parks a new record on the writer's pending list.
 * AttachIndexEntry later takes it off that list, looks for an equal entry on the build's shared
 * sorted list and puts whichever record survives into a keyword slot of the current topic.
 * Attaching may free the record passed in, so a caller goes on with the returned pointer alone.
 */
#include "convert/index_entry.h"

#include <cstring>

#include "common/text_compare.h"
#include "convert/field_codes.h"
#include "convert/link_context.h"
#include "convert/link_string_ids.h"
#include "convert/link_text.h"
#include "convert/topic_handlers.h"

namespace {

// Field arguments are read from this much plain text.
constexpr int kFieldTextChars = 1023;

const IndexEntry* EntryOf(const RecordNode* record) { return RecordData<IndexEntry>(record); }

// The see-also text takes no part, so when a later entry differs only there, the first one's
// see-also stays and the later one's is freed with its record.
bool SameEntry(const RecordNode* a, const RecordNode* b) {
  return EqualNoCase(EntryOf(a)->keyword, EntryOf(b)->keyword) &&
         EqualNoCase(EntryOf(a)->indexType, EntryOf(b)->indexType);
}

bool IsOnList(const RecordNode* list, const RecordNode* record) {
  for (const RecordNode* r = list; r; r = r->next)
    if (r == record) return true;
  return false;
}

// Links the entry before the first entry whose keyword sorts after it.
void InsertSorted(RecordNode** head, RecordNode* entry) {
  // Passing over equal keywords keeps them in order of arrival: with "Apple" and "Pear" listed,
  // "apple" lands between the two.
  RecordNode* at = *head;
  while (at && lstrcmpiA(EntryOf(at)->keyword, EntryOf(entry)->keyword) <= 0) at = at->next;
  if (!at) {
    AppendToLinkedList(head, nullptr, entry, nullptr);
    return;
  }
  entry->parent = nullptr;
  entry->next = at;
  entry->prev = at->prev;
  if (at->prev)
    at->prev->next = entry;
  else
    *head = entry;
  at->prev = entry;
}

}  // namespace

RecordNode* AddIndexEntry(BuildContext* context, const char* fieldArguments) {
  char text[kFieldTextChars + 1];
  HtmlToPlainText(fieldArguments, text, kFieldTextChars);
  IndexFieldText field;
  ParseIndexField(text, &field);
  if (!field.keyword[0]) return nullptr;
  if (field.commaChanged) {
    const TopicRecord* topic = CurrentTopicOf(context);
    ReportConvertMessage(TopicWriterHost(), REPORT_INFO, IDS_LINK_INDEX_COMMA, field.keyword,
                         topic ? topic->title : "");
  }
  auto* record = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(IndexEntry)));
  if (!record) return nullptr;
  record->type = REC_INDEX_ENTRY;
  IndexEntry* entry = RecordData<IndexEntry>(record);
  lstrcpynA(entry->keyword, field.keyword, sizeof(entry->keyword));
  lstrcpynA(entry->seeAlso, field.seeAlso, sizeof(entry->seeAlso));
  lstrcpynA(entry->indexType, field.indexType, sizeof(entry->indexType));
  AppendToLinkedList(&context->writer.pendingIndexEntries, nullptr, record, nullptr);
  return record;
}

RecordNode* AttachIndexEntry(BuildContext* context, RecordNode* entry) {
  if (!entry) return nullptr;
  // Unlinking comes first because the record is freed or linked into the shared list below, and
  // the pending list must not still point to it.
  if (IsOnList(context->writer.pendingIndexEntries, entry))
    UnlinkFromLinkedList(&context->writer.pendingIndexEntries, entry, entry, 0);
  TopicRecord* topic = context->currentTopic ? RecordData<TopicRecord>(context->currentTopic)
                                             : nullptr;
  if (!topic) {
    FreeMemory(entry);
    return nullptr;
  }
  RecordNode* shared = nullptr;
  for (RecordNode* r = context->indexEntries; r && !shared; r = r->next)
    if (SameEntry(r, entry)) shared = r;
  RecordNode* kept = shared ? shared : entry;

  int freeSlot = -1;
  for (int i = 0; i < kTopicKeywordSlots; ++i) {
    if (topic->keywords[i] == kept) {
      if (kept != entry) FreeMemory(entry);
      return kept;
    }
    // The search goes on past the first gap, since a later slot may already hold the entry: with
    // slots A, empty, B, attaching B again returns at the third and fills nothing.
    if (!topic->keywords[i] && freeSlot < 0) freeSlot = i;
  }
  // The slots are checked before the entry joins the shared list, so a
  // refused entry is freed while nothing points to it.
  if (freeSlot < 0) {
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_INDEX_FULL,
                         EntryOf(entry)->keyword, topic->title);
    FreeMemory(entry);
    return nullptr;
  }
  if (shared)
    FreeMemory(entry);
  else
    InsertSorted(&context->indexEntries, entry);
  topic->keywords[freeSlot] = kept;
  return kept;
}
