// What the engines' index writers read of the build's keywords: which
// entries are index keywords, the levels of a keyword ("Printing, Setup"),
// and the topics that refer to an entry.
#pragma once

#include <string_view>

#include "common/record_types.h"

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

// True when the topic's keyword slots (filled from the first, ended by
// the first empty one) hold the entry.
inline bool TopicHoldsKeyword(const RecordNode* topic, const RecordNode* entry) {
  for (const RecordNode* key : RecordData<TopicRecord>(topic)->keywords) {
    if (!key) return false;
    if (key == entry) return true;
  }
  return false;
}

}  // namespace tslplugin
