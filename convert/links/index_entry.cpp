#include "convert/links/index_entry.h"

#include <cstring>
#include <string>

#include "common/text/text_compare.h"
#include "convert/copy/copy_file.h"
#include "convert/reader/field_codes.h"
#include "convert/shared/link_context.h"
#include "convert/link_string_ids.h"
#include "convert/reader/link_text.h"
#include "convert/list_tables.h"
#include "convert/shared/topic_handlers.h"

namespace {

// What the field's texts fit is what the entry keeps.
static_assert(sizeof(IndexFieldText::keyword) == sizeof(IndexEntry::keyword) &&
              sizeof(IndexFieldText::seeAlso) == sizeof(IndexEntry::seeAlso) &&
              sizeof(IndexFieldText::indexType) == sizeof(IndexEntry::indexType));

const IndexEntry* EntryOf(const RecordNode* record) { return RecordData<IndexEntry>(record); }

// Whether the entry is on the pending list (whose head alone has no
// record before it), asked without a walk of the list.
bool IsPending(const BuildContext* context, const RecordNode* entry) {
  return entry == context->writer.pendingIndexEntries || entry->prev;
}

}  // namespace

RecordNode* AddIndexEntry(BuildContext* context, Conversion& conversion, const char* fieldArguments) {
  // Plain text is never longer than the markup it comes from.
  std::string text(strlen(fieldArguments) + 1, '\0');
  HtmlToPlainText(fieldArguments, text.data(), static_cast<int>(text.size() - 1));
  text.resize(strlen(text.c_str()));
  IndexFieldText field;
  ParseIndexField(text.c_str(), &field);
  if (!field.keyword[0]) return nullptr;
  if (field.cut) {
    // Cut, the entry would be another one (or join one it only begins
    // like), so it is left out, and the field is named as written.
    const std::string longest = std::to_string(kIndexTextBytes - 1);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    ReportConvertMessage(TopicWriterHost(), REPORT_WARNING, IDS_LINK_INDEX_TOO_LONG, text.c_str(),
                         std::string(FileNameOf(DocumentPathOf(context))).c_str(), longest.c_str());
    return nullptr;
  }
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
  InLine(conversion.pendingIndexEntries, context->writer.pendingIndexEntries)
      .Append(&context->writer.pendingIndexEntries, record);
  return record;
}

RecordNode* AttachIndexEntry(BuildContext* context, Conversion& conversion, RecordNode* entry) {
  if (!entry) return nullptr;
  if (IsPending(context, entry))
    UnlinkFromLinkedList(&context->writer.pendingIndexEntries, entry, entry, 0);
  TopicRecord* topic = context->currentTopic ? RecordData<TopicRecord>(context->currentTopic)
                                             : nullptr;
  if (!topic) {
    FreeMemory(entry);
    return nullptr;
  }
  SortedEntryTable& table = InLine(conversion.indexEntries, context->indexEntries);
  RecordNode* shared = table.Find(entry);
  RecordNode* kept = shared ? shared : entry;

  int freeSlot = -1;
  for (int i = 0; i < kTopicKeywordSlots; ++i) {
    if (topic->keywords[i] == kept) {
      if (kept != entry) FreeMemory(entry);
      return kept;
    }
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
    table.Insert(&context->indexEntries, entry);
  topic->keywords[freeSlot] = kept;
  return kept;
}
