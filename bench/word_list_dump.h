// The search words a walk collected, a line each: the word and the topics
// that hold it, for comparing two trees' words with diff.
#pragma once

#include <cstdio>

#include "interfaces/record_types.h"
#include "interfaces/records.h"

inline void DumpWordList(std::FILE* out, const char* page, const RecordNode* words) {
  std::fprintf(out, "page %s\n", page);
  for (const RecordNode* word = words; word; word = word->next) {
    const WordRecord* data = RecordData<WordRecord>(word);
    std::fprintf(out, "%s %d:", data->word, data->topicCount);
    for (const RecordNode* block = data->blocks; block; block = block->next) {
      const TopicBlock* topics = RecordData<TopicBlock>(block);
      for (int i = 0; i < topics->count; ++i) std::fprintf(out, " %u", topics->topics[i]);
    }
    std::fprintf(out, "\n");
  }
}
