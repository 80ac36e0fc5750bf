// The data files the build writes for the contents control, read back by
// the control's model through file:// URLs: its entries, keywords and words
// are the build's contents tree, index and full-text word list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "control/help_data.h"
#include "control/tests/control_data_files.h"
#include "control/tests/help_model_double.h"
#include "plugins/navigation/modtoc/tests/generated_build.h"

namespace {

using helptest::RecordingView;

std::string FolderUrl(std::string folder) {
  for (char& c : folder) {
    if (c == '\\') c = '/';
  }
  if (folder.back() != '/') folder += '/';
  return "file:///" + folder;
}

struct ExpectedEntry {
  std::string title;
  uint32_t topic;
  std::string file;
  int parent;
  bool operator==(const ExpectedEntry&) const = default;
};

// The page's name as the contents file holds it: no folder, no ".htm".
std::string PageName(const char* file) {
  std::string name = file;
  name = name.substr(name.find_last_of("\\/") + 1);
  if (name.size() > 4 && name.compare(name.size() - 4, 4, ".htm") == 0) name.resize(name.size() - 4);
  return name;
}

// The build's contents tree in pre-order, and its topics in that order.
void WalkContents(RecordNode* record, int parent, std::vector<ExpectedEntry>* entries,
                  std::vector<RecordNode*>* topics) {
  for (; record; record = record->next) {
    const auto* topic = RecordData<TopicRecord>(record);
    entries->push_back({topic->title, static_cast<uint32_t>(topic->number), PageName(topic->file), parent});
    topics->push_back(record);
    WalkContents(record->child, static_cast<int>(entries->size()) - 1, entries, topics);
  }
}

using Lists = std::vector<std::pair<std::string, std::vector<uint32_t>>>;

Lists ModelLists(const std::vector<std::unique_ptr<tsl::TopicList>>& lists) {
  Lists out;
  for (const auto& list : lists) {
    std::vector<uint32_t> topics;
    for (const tsl::TopicReference& ref : list->topics) {
      EXPECT_EQ(ref.project, -1) << list->name;
      topics.push_back(ref.topic);
    }
    out.emplace_back(list->name, topics);
  }
  return out;
}

TEST(HelpRoundTrip, TheModelReadsWhatAGeneratedBuildWrote) {
  tsltest::TempDir folder;
  modtoctest::BuildDouble build(folder.path());
  build.InitProcs();
  modtoctest::MakeGeneratedBuild(build, 2000);
  build.Frame("TslContentsFrame");
  tsl::UrlFetcher fetcher;
  RecordingView view;
  tsl::HelpData help(fetcher, view);
  for (const auto& file : helptest::kControlDataFiles) {
    ASSERT_EQ(file.writer(build.context, (build.folder + file.name).c_str()), 1) << file.name;
  }
  helptest::NameControlDataFiles(help);
  help.OpenHelp(FolderUrl(folder.path()));
  help.BindWindows();
  ASSERT_TRUE(help.ShowsTab(tsl::kFindTab) && help.ShowsTab(tsl::kIndexTab));
  help.LoadWords();
  help.LoadKeywords();
  help.LoadLists();

  // Contents: every entry, its page and its place in the tree.
  std::vector<ExpectedEntry> expected;
  std::vector<RecordNode*> topics;
  WalkContents(*build.context->contentsHead, -1, &expected, &topics);
  ASSERT_EQ(expected.size(), 2000u);
  std::vector<ExpectedEntry> read;
  for (const tsl::TocEntry& entry : help.Entries()) read.push_back({entry.title, entry.topic, entry.file, -1});
  ASSERT_EQ(view.tree.size(), read.size());
  for (size_t i = 0; i < read.size(); ++i) read[i].parent = view.tree[i].parent;
  EXPECT_EQ(read, expected);
  EXPECT_EQ(view.titles.size(), 2000u);

  // Index: each keyword with the contents topics that carry it, in
  // contents order.
  Lists keywords;
  for (RecordNode* record = build.context->indexEntries; record; record = record->next) {
    std::vector<uint32_t> on;
    for (RecordNode* topic : topics) {
      for (RecordNode* slot : RecordData<TopicRecord>(topic)->keywords) {
        if (slot == record) on.push_back(static_cast<uint32_t>(RecordData<TopicRecord>(topic)->number));
      }
    }
    if (!on.empty()) keywords.emplace_back(RecordData<IndexEntryData>(record)->keyword, on);
  }
  ASSERT_GT(keywords.size(), 2000u);
  EXPECT_EQ(ModelLists(help.Keywords()), keywords);
  EXPECT_EQ(view.keywords.size(), keywords.size());

  // Full text: the stop-word item, then every word with its topics.
  Lists words{{"Stop words", {}}};
  for (RecordNode* record = build.context->words; record; record = record->next) {
    std::vector<uint32_t> on;
    for (RecordNode* block = RecordData<WordRecord>(record)->blocks; block; block = block->next) {
      const auto* ids = RecordData<TopicBlock>(block);
      on.insert(on.end(), ids->topics, ids->topics + ids->count);
    }
    words.emplace_back(RecordData<WordRecord>(record)->word, on);
  }
  ASSERT_GT(words.size(), 5000u);
  EXPECT_EQ(ModelLists(help.Words()), words);
  // No lists file: the tables pane stays empty.
  EXPECT_TRUE(help.Lists().empty());
}

}  // namespace
