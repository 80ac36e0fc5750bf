// The model's surroundings in tests: files served from memory by URL and a
// view that records what the windows would have been given.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control/help_data.h"

namespace helptest {

class MemoryFetcher : public tsl::DataFetcher {
 public:
  std::map<std::string, std::string> files;  // url -> bytes
  std::vector<std::string> asked;

  bool Fetch(const std::string& url, tsl::MemoryStream& into) override {
    asked.push_back(url);
    into.Reset();
    const auto found = files.find(url);
    if (found != files.end()) into.Write(found->second.data(), found->second.size());
    into.Seal();
    return found != files.end();
  }
};

struct TreeRow {
  std::string title;
  int parent;  // the row of the parent item, -1 at the root
  int image;
  size_t entry;
  bool operator==(const TreeRow&) const = default;
};

class RecordingView : public tsl::HelpView {
 public:
  std::vector<TreeRow> tree;
  std::vector<std::pair<std::string, size_t>> titles, tables, keywords, words, lists;
  int missingShown = 0;
  std::vector<std::string> damagedShown;  // URLs of the files reported damaged
  bool firstListSelected = false;

  tsl::TreeItem InsertTreeItem(tsl::TreeItem parent, std::string_view title, int image, size_t entry) override {
    const int parentRow = parent ? static_cast<int>(reinterpret_cast<intptr_t>(parent)) - 1 : -1;
    tree.push_back(TreeRow{std::string(title), parentRow, image, entry});
    return reinterpret_cast<tsl::TreeItem>(static_cast<intptr_t>(tree.size()));
  }
  int AddContentsTitle(std::string_view title, size_t entry) override { return Add(titles, title, entry); }
  int AddTablesEntry(std::string_view title, size_t entry) override { return Add(tables, title, entry); }
  int AddKeyword(std::string_view name, size_t k) override { return Add(keywords, name, k); }
  int AddWord(std::string_view name, size_t k) override { return Add(words, name, k); }
  int AddList(std::string_view name, size_t k) override { return Add(lists, name, k); }
  void SelectFirstList() override { firstListSelected = true; }
  void ShowContentsMissing() override { ++missingShown; }
  void ShowDataDamaged(std::string_view url) override { damagedShown.emplace_back(url); }

 private:
  static int Add(std::vector<std::pair<std::string, size_t>>& to, std::string_view text, size_t data) {
    to.emplace_back(std::string(text), data);
    return static_cast<int>(to.size()) - 1;
  }
};

// The topic references of a list as (topic, project) pairs.
inline std::vector<std::pair<uint32_t, int>> Refs(const tsl::TopicList& list) {
  std::vector<std::pair<uint32_t, int>> refs;
  for (const tsl::TopicReference& ref : list.topics) refs.emplace_back(ref.topic, ref.project);
  return refs;
}

}  // namespace helptest
