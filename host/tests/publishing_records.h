// The records a publishing project file holds, by the section that holds
// them: what the fuzzers of the project's readers compare before and after
// a save to find a record lost without a word.
#pragma once

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace hosttest {

// The record elements of the root of a project file by section
// ("toc-layout", "global-settings", "engine-module 1 7", and "" for those
// outside any section): start and empty tags that are not one of the
// file's own structural elements, counted up to the root's end. An empty
// css-rule value is left out by design.
inline std::map<std::string, int> RecordsBySection(std::string text) {
  // The reader drops line ends everywhere, also inside names.
  std::erase(text, '\r');
  std::erase(text, '\n');
  static const char* const kStructural[] = {"tessaline-file", "toc-layout", "global-settings",
                                            "file-layout", "properties", "engine-module"};
  std::map<std::string, int> counts;
  std::string section;
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    size_t end = at + 1;
    if (end < text.size() && text[end] == '/') ++end;
    while (end < text.size() && !strchr(" \t\r\n/>", text[end]) && text[end]) ++end;
    const std::string name = text.substr(at + 1, end - at - 1);
    if (name == "/tessaline-file") break;
    const size_t close = text.find('>', at);
    const std::string tag = text.substr(at, close == std::string::npos ? std::string::npos : close - at);
    if (name == "/toc-layout" || name == "/global-settings" || name == "/engine-module") section.clear();
    if (name.empty() || name[0] == '/' || name[0] == '?') continue;
    const bool empty = !tag.empty() && tag.back() == '/';
    if (name == "toc-layout" || name == "global-settings") {
      if (!empty) section = name;
      continue;
    }
    if (name == "engine-module") {
      const size_t module = tag.find("module=\""), item = tag.find("item=\"");
      if (!empty)
        section = "engine-module " + std::to_string(module == std::string::npos ? 0 : atoi(tag.c_str() + module + 8)) +
                  " " + std::to_string(item == std::string::npos ? 0 : atoi(tag.c_str() + item + 6));
      continue;
    }
    bool structural = false;
    for (const char* s : kStructural) structural |= name == s;
    if (structural) continue;
    if (name == "css-rule" && (tag.find(" value=") == std::string::npos || tag.find(" value=\"\"") != std::string::npos))
      continue;
    ++counts[section];
  }
  return counts;
}

// All of them.
inline int CountRecords(const std::string& text) {
  int count = 0;
  for (const auto& [section, records] : RecordsBySection(text)) count += records;
  return count;
}

}  // namespace hosttest
