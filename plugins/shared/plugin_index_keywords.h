// What the engines' index writers read of the build's keywords: which
// entries are index keywords, the levels of a keyword ("Printing, Setup"),
// the prefix stack they nest the levels with, and the topics that refer to
// an entry.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/text/text_collation.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"

namespace tslplugin {

// The text between two levels of a keyword.
constexpr std::string_view kKeywordLevelSeparator = ", ";

// True for the entries of the index (kind empty or "K"); associative
// keywords ("A", "F") are not.
inline bool IsIndexKeyword(const RecordNode* entry) {
  const char* kind = RecordData<IndexEntry>(entry)->indexType;
  return !kind[0] || (kind[0] == 'K' && !kind[1]);
}

// The text up to the first level separator (all of it without one).
inline std::string_view FirstKeywordLevel(std::string_view text) {
  const size_t at = text.find(kKeywordLevelSeparator);
  return at == std::string_view::npos ? text : text.substr(0, at);
}

// A keyword as a reader looks it up: without the punctuation and blanks
// it begins with ("-outfmt" under O beside "output", "(none)" under N), as
// compiled help's index files it; the whole keyword when nothing is left.
inline std::string_view LookupText(std::string_view keyword) {
  for (size_t at = 0; at < keyword.size();) {
    size_t length = 1;
    if (tsl::IsLetterOrDigitCode(tsl::DecodeUtf8At(keyword, at, &length))) return keyword.substr(at);
    at += length;
  }
  return keyword;
}

// Whether keyword a comes before b where a reader looks them up: by their
// LookupText, without regard to case, as the build sorts its keywords.
inline bool LookedUpBefore(std::string_view a, std::string_view b) {
  return tsl::CollateNoCase(std::string(LookupText(a)).c_str(), std::string(LookupText(b)).c_str()) < 0;
}

// The items in the order LookedUpBefore gives their keywords (keywordOf
// names an item's), those that look up alike kept in their order. Each
// keyword's collation key is made once: a sort that compared the texts
// would weigh both of them again at every step, thousands of times over.
template <typename Item, typename KeywordOf>
void SortAsLookedUp(std::vector<Item>* items, KeywordOf keywordOf) {
  std::vector<std::pair<std::string, size_t>> keys;
  keys.reserve(items->size());
  for (size_t i = 0; i < items->size(); ++i) {
    const std::string_view keyword = keywordOf((*items)[i]);
    keys.emplace_back(tsl::CollationKeyNoCase(std::string(LookupText(keyword)).c_str()), i);
  }
  // Equal keys fall back on the place the item had: a stable order.
  std::sort(keys.begin(), keys.end());
  std::vector<Item> sorted;
  sorted.reserve(items->size());
  for (const auto& key : keys) sorted.push_back(std::move((*items)[key.second]));
  *items = std::move(sorted);
}

// True when the topic's keyword slots (filled from the first, ended by
// the first empty one) hold the entry.
inline bool TopicHoldsKeyword(const RecordNode* topic, const RecordNode* entry) {
  for (const RecordNode* key : RecordData<TopicRecord>(topic)->keywords) {
    if (!key) return false;
    if (key == entry) return true;
  }
  return false;
}

// The sorted keywords of one index walked level by level: the open levels
// are a stack of prefixes ("Printing, " inside "Printing"), compared
// without regard to case. The writer decides what each level writes; this
// keeps the prefix and the runs of entries below it.
class KeywordLevels {
 public:
  explicit KeywordLevels(std::vector<const RecordNode*> entries) : entries_(std::move(entries)) {}

  size_t size() const { return entries_.size(); }
  const RecordNode* entry(size_t i) const { return entries_[i]; }
  std::string_view KeywordOf(size_t i) const {
    return RecordData<IndexEntry>(entries_[i])->keyword;
  }
  const std::string& prefix() const { return prefix_; }
  bool HasOpenLevel() const { return !stack_.empty(); }
  // True when entry i stands below the open prefix.
  bool Inside(size_t i) const { return StartsWithNoCase(KeywordOf(i), prefix_); }
  // Entry i's keyword after the open prefix.
  std::string_view RestOf(size_t i) const { return KeywordOf(i).substr(prefix_.size()); }
  // The open prefix, the level and the separator: the prefix of the
  // keywords below that level.
  std::string Deeper(std::string_view level) const {
    return prefix_ + std::string(level) + std::string(kKeywordLevelSeparator);
  }
  // The end of the run of entries from i whose keyword begins with prefix.
  size_t RunEnd(size_t i, std::string_view prefix) const {
    while (i < entries_.size() && StartsWithNoCase(KeywordOf(i), prefix)) ++i;
    return i;
  }
  // The end of the run of entries from i whose keyword after the open
  // prefix is exactly leaf.
  size_t SameEnd(size_t i, std::string_view leaf) const {
    while (i < entries_.size() && Inside(i) && EqualNoCase(RestOf(i), leaf)) ++i;
    return i;
  }
  void Push(const std::string& prefix) {
    stack_.push_back(prefix_.size());
    prefix_ = prefix;
  }
  void Pop() {
    prefix_.resize(stack_.back());
    stack_.pop_back();
  }

 private:
  std::vector<const RecordNode*> entries_;
  std::string prefix_;
  std::vector<size_t> stack_;
};

}  // namespace tslplugin
