// What the search needs of the help system the control has loaded: its
// contents entries in entry-number order and its full-text words, each word
// with the topic references of the pages it occurs on. The model that reads
// the data files fills it; tests fill it by hand.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tsl {

// A topic of one project of the help system: the main project has the
// project index -1, a sub-project its position in the main project's list.
struct TopicReference {
  uint32_t topic = 0;
  int32_t project = -1;
};

class SearchModel {
 public:
  virtual ~SearchModel() = default;

  virtual size_t EntryCount() const = 0;
  virtual TopicReference EntryTopic(size_t entry) const = 0;
  virtual std::string_view EntryTitle(size_t entry) const = 0;
  // The page's file name without extension, "sub/page" in a sub-project.
  virtual std::string_view EntryFile(size_t entry) const = 0;

  virtual size_t WordCount() const = 0;
  virtual std::string_view WordName(size_t word) const = 0;
  virtual size_t WordTopicCount(size_t word) const = 0;
  virtual TopicReference WordTopic(size_t word, size_t position) const = 0;
};

// The find pane's result list: a window that keeps its items sorted by
// title, each item carrying the entry number it stands for.
class ResultList {
 public:
  virtual ~ResultList() = default;
  virtual void Clear() = 0;
  virtual void Add(std::string_view title, size_t entry) = 0;
  virtual size_t Count() const = 0;
};

}  // namespace tsl
