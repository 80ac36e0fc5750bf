#include "convert/word_table.h"

#include "common/text/text_encoding.h"
#include "interfaces/record_types.h"

std::string CollationKey(const char* word) {
  const std::wstring wide = tsl::Utf8ToWide(word);
  const int length = static_cast<int>(wide.size());
  constexpr DWORD kFlags = LCMAP_SORTKEY | NORM_IGNORECASE;
  char buffer[512];
  int size = LCMapStringW(LOCALE_USER_DEFAULT, kFlags, wide.c_str(), length,
                          reinterpret_cast<LPWSTR>(buffer), sizeof buffer);
  if (size > 0) return std::string(buffer, size);
  size = LCMapStringW(LOCALE_USER_DEFAULT, kFlags, wide.c_str(), length, nullptr, 0);
  std::string key(size > 0 ? size : 0, '\0');
  if (size > 0)
    size = LCMapStringW(LOCALE_USER_DEFAULT, kFlags, wide.c_str(), length,
                        reinterpret_cast<LPWSTR>(key.data()), size);
  key.resize(size > 0 ? size : 0);
  return key;
}

void SortedWordTable::Clear() {
  head = last = nullptr;
  entries.clear();
  byBytes.clear();
  ordered.clear();
  stopList = nullptr;
  stopAnswers.clear();
}

WordEntry* SortedWordTable::Add(RecordNode* record) {
  WordEntry entry{record, nullptr, 0, 0};
  WordRecord* word = RecordData<WordRecord>(record);
  for (RecordNode* block = word->blocks; block; block = block->next) {
    entry.lastBlock = block;
    const TopicBlock* data = RecordData<TopicBlock>(block);
    for (int i = 0; i < data->count; ++i) {
      entry.lastTopic = data->topics[i];
      if (data->topics[i] > entry.highestTopic) entry.highestTopic = data->topics[i];
    }
  }
  entries.push_back(entry);
  WordEntry* added = &entries.back();
  byBytes.emplace(word->word, added);
  return added;
}

void SortedWordTable::Rebuild(RecordNode* list) {
  Clear();
  head = list;
  for (RecordNode* record = list; record; record = record->next) {
    WordEntry* entry = Add(record);
    ordered.emplace_hint(ordered.end(), CollationKey(RecordData<WordRecord>(record)->word), entry);
    last = record;
  }
}
