#include "convert/links/index_entry.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>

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

bool IsOnList(const RecordNode* list, const RecordNode* record) {
  for (const RecordNode* r = list; r; r = r->next)
    if (r == record) return true;
  return false;
}

struct KeywordLess {
  bool operator()(const char* a, const char* b) const { return lstrcmpiA(a, b) < 0; }
};

// What the build keeps beside its index list so that an entry costs a
// look-up rather than a walk: each keyword and index type (folded as
// EqualNoCase compares them) with its first entry in list order, and each
// run of keywords that sort alike with its first entry, where an entry
// that sorts before them goes. A list that is not in order (filled
// elsewhere) is still walked, so an entry lands where it always did.
struct SortedEntryTable {
  RecordNode* head = nullptr;  // the list as the table last left it
  RecordNode* last = nullptr;
  bool sorted = true;
  std::unordered_map<std::string, RecordNode*> byKey;
  std::map<const char*, RecordNode*, KeywordLess> runs;

  static std::string KeyOf(const RecordNode* entry) {
    return FoldedNoCase(EntryOf(entry)->keyword) + '\n' + FoldedNoCase(EntryOf(entry)->indexType);
  }

  bool InLineWith(RecordNode* list) const { return head == list && (!last || !last->next); }

  void Rebuild(RecordNode* list) {
    head = list;
    last = nullptr;
    sorted = true;
    byKey.clear();
    runs.clear();
    for (RecordNode* entry = list; entry; entry = entry->next) {
      if (last && lstrcmpiA(EntryOf(last)->keyword, EntryOf(entry)->keyword) > 0) sorted = false;
      byKey.emplace(KeyOf(entry), entry);
      runs.emplace(EntryOf(entry)->keyword, entry);
      last = entry;
    }
  }

  RecordNode* Find(const RecordNode* entry) const {
    const auto found = byKey.find(KeyOf(entry));
    return found == byKey.end() ? nullptr : found->second;
  }

  // Links the entry after every entry whose keyword does not sort after it.
  void Insert(RecordNode** list, RecordNode* entry) {
    RecordNode* at = nullptr;
    if (sorted) {
      const auto following = runs.upper_bound(EntryOf(entry)->keyword);
      if (following != runs.end()) at = following->second;
    } else {
      at = *list;
      while (at && lstrcmpiA(EntryOf(at)->keyword, EntryOf(entry)->keyword) <= 0) at = at->next;
    }
    LinkBefore(list, entry, at, last);
    if (!at) last = entry;
    head = *list;
    byKey.emplace(KeyOf(entry), entry);
    runs.emplace(EntryOf(entry)->keyword, entry);
  }
};

ListTables<SortedEntryTable>& EntryTables() {
  static ListTables<SortedEntryTable> tables;
  return tables;
}

}  // namespace

RecordNode* AddIndexEntry(BuildContext* context, const char* fieldArguments) {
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
  AppendToLinkedList(&context->writer.pendingIndexEntries, nullptr, record, nullptr);
  return record;
}

RecordNode* AttachIndexEntry(BuildContext* context, RecordNode* entry) {
  if (!entry) return nullptr;
  if (IsOnList(context->writer.pendingIndexEntries, entry))
    UnlinkFromLinkedList(&context->writer.pendingIndexEntries, entry, entry, 0);
  TopicRecord* topic = context->currentTopic ? RecordData<TopicRecord>(context->currentTopic)
                                             : nullptr;
  if (!topic) {
    FreeMemory(entry);
    return nullptr;
  }
  ListTables<SortedEntryTable>& tables = EntryTables();
  std::lock_guard<std::mutex> lock(tables.mutex());
  SortedEntryTable& table = tables.Of(&context->indexEntries);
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

void ForgetIndexEntries(RecordNode* const* entries) { EntryTables().Forget(entries); }
