// A help system held in plain tables, for tests and benchmarks of the
// search: contents entries in entry-number order and full-text words with
// their topic references.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control/search_model.h"

namespace tsl {

struct TableEntry {
  TopicReference topic;
  std::string title;
  std::string file;
};

struct TableWord {
  std::string name;
  std::vector<TopicReference> topics;
};

class TableModel : public SearchModel {
 public:
  TableModel(std::vector<TableEntry> entries, std::vector<TableWord> words)
      : entries_(std::move(entries)), words_(std::move(words)) {}

  size_t EntryCount() const override { return entries_.size(); }
  TopicReference EntryTopic(size_t entry) const override { return entries_[entry].topic; }
  std::string_view EntryTitle(size_t entry) const override { return entries_[entry].title; }
  std::string_view EntryFile(size_t entry) const override { return entries_[entry].file; }
  size_t WordCount() const override { return words_.size(); }
  std::string_view WordName(size_t word) const override { return words_[word].name; }
  size_t WordTopicCount(size_t word) const override { return words_[word].topics.size(); }
  TopicReference WordTopic(size_t word, size_t position) const override {
    return words_[word].topics[position];
  }

 private:
  std::vector<TableEntry> entries_;
  std::vector<TableWord> words_;
};

// The find pane's result list as a list of (title, entry) in the order added.
class RecordingList : public ResultList {
 public:
  void Clear() override { items.clear(); }
  void Add(std::string_view title, size_t entry) override { items.emplace_back(title, entry); }
  size_t Count() const override { return items.size(); }
  std::vector<std::pair<std::string, size_t>> items;
};

}  // namespace tsl
