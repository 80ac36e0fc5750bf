// The help numbers a program's Help tab and Help command ask its help file
// for (each record's order number, on every record a project holds) and
// the numbers its help sources map to pages (the topics.txt the build
// compiles each help file from): a test holds one against the other.
#pragma once

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "interfaces/record_types.h"

namespace tsltest {

// "<mode> <number> <page>" lines of a help folder's topics.txt for the
// mode (or "both"): number -> page. Empty when the file cannot be read.
inline std::map<int, std::string> ReadHelpTopics(const std::string& path, const std::string& mode) {
  std::map<int, std::string> topics;
  std::ifstream lines(path);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string owner, page;
    int number = 0;
    if (!(words >> owner >> number >> page) || owner.empty() || owner[0] == '#') continue;
    if (owner == mode || owner == "both") topics[number] = page;
  }
  return topics;
}

// Every order number but 0 (a record without help) of the records from
// first on: their children, their properties, and a toc-item's style
// folders, which lie in its data.
inline void CollectHelpNumbers(const RecordNode* first, std::map<int, std::string>& numbers) {
  for (const RecordNode* record = first; record; record = record->next) {
    if (record->order != 0) numbers.emplace(record->order, "record type " + std::to_string(record->type));
    CollectHelpNumbers(record->child, numbers);
    for (const RecordNode* property = record->properties; property; property = property->properties) {
      if (property->order != 0) numbers.emplace(property->order, "property type " + std::to_string(property->type));
      CollectHelpNumbers(property->child, numbers);
    }
    if (record->type == REC_TOC_ITEM) CollectHelpNumbers(RecordData<TocItemData>(record)->fileLayout, numbers);
  }
}

}  // namespace tsltest
