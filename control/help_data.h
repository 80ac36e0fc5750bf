// The contents control's model of a help system: the data files fetched
// from the folder of the hosting page, read into contents entries, index
// keywords, full-text words and lists, each keyword, word and list with its
// topic references. A main project and the sub-projects in its subfolders
// merge into one set, so that the panes and the search never see them
// apart. Reading the entries fills the bound windows as it goes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/helpdata/help_data_reader.h"
#include "control/help_fetch.h"
#include "control/help_view.h"
#include "control/memory_stream.h"
#include "control/search_model.h"
#include "control/string_map.h"

namespace tsl {

// The data files by load bit.
enum HelpFileBit : unsigned {
  kContentsFile = 1,
  kFindFile = 2,
  kIndexFile = 4,
  kListsFile = 8,
  kAllHelpFiles = 15,
};
// The parts of the contents file ParseContents reads.
enum ContentsPart : unsigned { kContentsHeader = 1,
                               kContentsEntries = 2 };

struct TocEntry {
  uint32_t topic = 0;
  uint16_t flags = 0;
  std::string title;
  std::string target;  // a link's URL, opened as it is
  std::string file;    // the page without extension; "sub/page" in a sub-project
  TreeItem item = nullptr;
  int32_t project = -1;
};

// A keyword, full-text word or list. A name the file gave without topics
// ("Stop words") has no list at all: `present` is false.
struct TopicList {
  std::string name;
  std::vector<TopicReference> topics;
  bool present = true;
};

class HelpData;

// One project: the main one or a sub-project.
class ProjectData {
 public:
  ProjectData(HelpData& owner, DataFetcher& fetcher, int32_t projectIndex);
  virtual ~ProjectData() = default;
  ProjectData(const ProjectData&) = delete;
  ProjectData& operator=(const ProjectData&) = delete;

  // False only when the contents file was asked for and not fetched.
  bool LoadFiles(unsigned bits);
  void ParseContents(unsigned parts);
  void SetBaseFolder(std::string folder) { baseFolder_ = std::move(folder); }

  const std::string& BaseFolder() const { return baseFolder_; }
  const HelpContentsHeader& Header() const { return header_; }
  const HelpFindHeader& FindHeader() const { return findHeader_; }
  int32_t ProjectIndex() const { return projectIndex_; }

 protected:
  friend class HelpData;
  std::string_view Bytes(unsigned bit) const;
  void LoadKeywordsOf();
  void LoadWordsOf();
  void LoadListsOf();
  std::unique_ptr<TopicList> MakeList(HelpTopicList&& read) const;
  // Tells the user once per file that it was read only in part.
  void ReportDamaged(unsigned bit, bool damaged);

  HelpData& owner_;
  DataFetcher& fetcher_;
  int32_t projectIndex_;
  std::string baseFolder_;
  std::string prefix_;
  std::array<std::string, 4> fileNames_;
  std::array<std::unique_ptr<MemoryStream>, 4> streams_;
  HelpContentsHeader header_;
  HelpFindHeader findHeader_;
  unsigned damagedShown_ = 0;  // load bits of the files reported damaged
};

class HelpData : public ProjectData, public SearchModel {
 public:
  HelpData(DataFetcher& fetcher, HelpView& view);
  ~HelpData() override;

  // The name of the file of one load bit; empty keeps the default name.
  void SetFileName(unsigned bit, std::string_view name);

  // Start-up, in this order.
  std::pair<bool, std::string> FindMasterFolder(const std::string& folder);
  void OpenHelp(const std::string& folder);
  void BindWindows();  // reads the entries, then the sub-projects
  void LoadWords();
  void LoadKeywords();
  void LoadLists();
  // Whether the header asks for the tab (and so for its load).
  bool ShowsTab(uint32_t tab) const;

  const std::vector<TocEntry>& Entries() const { return entries_; }
  const std::vector<std::unique_ptr<TopicList>>& Keywords() const { return keywords_; }
  const std::vector<std::unique_ptr<TopicList>>& Words() const { return words_; }
  const std::vector<std::unique_ptr<TopicList>>& Lists() const { return lists_; }
  const std::vector<std::unique_ptr<ProjectData>>& SubProjects() const { return subProjects_; }
  // The entries a topic reference stands for, in entry-number order.
  const std::vector<size_t>& EntriesOf(TopicReference topic) const;

  // The key an entry's file name is compared with for a page location.
  std::string ResolveLocation(std::string_view location) const;

  // Merge one list into its collection: -1 when the name was there (its
  // topics join the stored ones), else the window position of the new item.
  int AddKeyword(std::unique_ptr<TopicList> list);
  int AddWord(std::unique_ptr<TopicList> list);
  int AddList(std::unique_ptr<TopicList> list);

  // SearchModel
  size_t EntryCount() const override { return entries_.size(); }
  TopicReference EntryTopic(size_t entry) const override;
  std::string_view EntryTitle(size_t entry) const override { return entries_[entry].title; }
  std::string_view EntryFile(size_t entry) const override { return entries_[entry].file; }
  size_t WordCount() const override { return words_.size(); }
  std::string_view WordName(size_t word) const override { return words_[word]->name; }
  size_t WordTopicCount(size_t word) const override { return words_[word]->topics.size(); }
  TopicReference WordTopic(size_t word, size_t position) const override {
    return words_[word]->topics[position];
  }

 private:
  friend class ProjectData;
  using Collection = std::vector<std::unique_ptr<TopicList>>;
  int Merge(Collection& collection, std::unique_ptr<TopicList> list,
            int (HelpView::*add)(std::string_view, size_t));
  void LoadAll(void (ProjectData::*load)(), size_t buckets);
  void AddEntries(ProjectData& project, std::vector<HelpEntry>&& read);

  HelpView& view_;
  std::vector<TocEntry> entries_;
  Collection keywords_;
  Collection words_;
  Collection lists_;
  std::vector<std::unique_ptr<ProjectData>> subProjects_;
  std::unique_ptr<StringMap<int32_t>> names_;  // during one load: name -> position, -1 for none
  mutable std::unordered_map<uint64_t, std::vector<size_t>> entriesOf_;
};

}  // namespace tsl
