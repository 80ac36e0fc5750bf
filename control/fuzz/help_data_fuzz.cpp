// libFuzzer target for the contents control's model (built natively, see
// run_fuzz.sh). An input is up to four data files (contents, full text,
// index, lists) cut apart at the marker; every folder serves the same
// files, so the sub-projects a contents header names load them too. The
// model must load anything without crashing, hold no more memory than in
// proportion to the bytes it was served, and a file cut short must keep
// what the whole file gave up to the cut.
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/fuzz/held_memory.h"
#include "control/help_data.h"

namespace {

constexpr std::string_view kMarker = "\n--file--\n";
const char* const kNames[4] = {"kytctnts.gif", "kytftsu.gif", "kytindex.gif", "kytlists.gif"};

// What a load may hold beyond its start: a fixed part (the name maps'
// buckets, the collections' first room, the streams) and some bytes per
// byte served. A help system read field by field keeps each text and topic
// number a few times over (file, record, collection, map); far more than
// that is a file read over and over.
constexpr size_t kFixedLoadBytes = 2u << 20;
constexpr size_t kLoadBytesPerByte = 64;

// Serves a file by its name in any folder, and counts the bytes served.
class AnyFolderFetcher : public tsl::DataFetcher {
 public:
  std::map<std::string, std::string> files;
  size_t served = 0;
  bool Fetch(const std::string& url, tsl::MemoryStream& into) override {
    into.Reset();
    const auto found = files.find(url.substr(url.rfind('/') + 1));
    if (found != files.end()) {
      into.Write(found->second.data(), found->second.size());
      served += found->second.size();
    }
    into.Seal();
    return found != files.end();
  }
};

// Checks the model's tree against itself: every item's parent came before.
class CheckingView : public tsl::HelpView {
 public:
  size_t items = 0;
  tsl::TreeItem InsertTreeItem(tsl::TreeItem parent, std::string_view, int image, size_t) override {
    if (reinterpret_cast<uintptr_t>(parent) > items || image < 0 || image > 14) std::abort();
    return reinterpret_cast<tsl::TreeItem>(++items);
  }
  int AddContentsTitle(std::string_view, size_t) override { return 0; }
  int AddTablesEntry(std::string_view, size_t) override { return 0; }
  int AddKeyword(std::string_view, size_t) override { return 0; }
  int AddWord(std::string_view, size_t) override { return 0; }
  int AddList(std::string_view, size_t) override { return 0; }
  void SelectFirstList() override {}
  void ShowContentsMissing() override {}
  void ShowDataDamaged(std::string_view) override {}
};

struct Loaded {
  std::vector<std::string> entries;
  std::vector<std::string> mainEntries;  // those of the main project
  std::vector<std::pair<std::string, std::vector<uint32_t>>> keywords, words, lists;
};

void Collect(const std::vector<std::unique_ptr<tsl::TopicList>>& from,
             std::vector<std::pair<std::string, std::vector<uint32_t>>>* to) {
  for (const auto& list : from) {
    std::vector<uint32_t> topics;
    for (const tsl::TopicReference& ref : list->topics) topics.push_back(ref.topic);
    to->emplace_back(list->name, topics);
  }
}

Loaded Load(const std::map<std::string, std::string>& files) {
  AnyFolderFetcher fetcher;
  fetcher.files = files;
  CheckingView view;
  heldmemory::MarkHeldMemory();
  tsl::HelpData help(fetcher, view);
  help.OpenHelp("http://host/help/");
  help.BindWindows();
  help.LoadWords();
  help.LoadKeywords();
  help.LoadLists();
  for (size_t i = 0; i < help.WordCount(); ++i) {
    for (size_t t = 0; t < help.WordTopicCount(i); ++t) help.EntriesOf(help.WordTopic(i, t));
  }
  if (heldmemory::PeakHeldSinceMark() > kFixedLoadBytes + kLoadBytesPerByte * fetcher.served) {
    fprintf(stderr, "a load of %zu bytes served held %zu bytes\n", fetcher.served, heldmemory::PeakHeldSinceMark());
    std::abort();
  }
  Loaded loaded;
  for (const tsl::TocEntry& entry : help.Entries()) {
    loaded.entries.push_back(entry.title + "|" + entry.file);
    if (entry.project == -1) loaded.mainEntries.push_back(loaded.entries.back());
  }
  Collect(help.Keywords(), &loaded.keywords);
  Collect(help.Words(), &loaded.words);
  Collect(help.Lists(), &loaded.lists);
  return loaded;
}

template <class T>
bool IsPrefix(const std::vector<T>& part, const std::vector<T>& whole) {
  if (part.size() > whole.size()) return false;
  for (size_t i = 0; i < part.size(); ++i) {
    if (!(part[i] == whole[i])) return false;
  }
  return true;
}

bool IsSubsequence(const std::vector<uint32_t>& part, const std::vector<uint32_t>& whole) {
  size_t at = 0;
  for (uint32_t topic : whole) {
    if (at < part.size() && part[at] == topic) ++at;
  }
  return at == part.size();
}

// Names a prefix of the whole files' names; each merged run holds the
// topics of shorter runs of the same projects, in their order.
bool KeptWhatWasRead(const std::vector<std::pair<std::string, std::vector<uint32_t>>>& part,
                     const std::vector<std::pair<std::string, std::vector<uint32_t>>>& whole) {
  if (part.size() > whole.size()) return false;
  for (size_t i = 0; i < part.size(); ++i) {
    if (part[i].first != whole[i].first || !IsSubsequence(part[i].second, whole[i].second)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  heldmemory::StartCountingHeldMemory();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::map<std::string, std::string> files;
  size_t at = 0;
  for (int i = 0; i < 4 && at <= input.size(); ++i) {
    const size_t end = std::min(input.find(kMarker, at), input.size());
    files[kNames[i]] = std::string(input.substr(at, end - at));
    at = end + kMarker.size();
  }
  const Loaded whole = Load(files);

  // The index, full-text and lists files cut in half: what the whole file
  // gave before the cut stays.
  std::map<std::string, std::string> cut = files;
  for (int i = 1; i < 4; ++i) {
    std::string& bytes = cut[kNames[i]];
    bytes.resize(bytes.size() / 2);
  }
  const Loaded part = Load(cut);
  if (part.entries != whole.entries) std::abort();
  if (!KeptWhatWasRead(part.keywords, whole.keywords)) std::abort();
  if (!KeptWhatWasRead(part.lists, whole.lists)) std::abort();
  // Words: the cut file's "Stop words" item may go with its header.
  if (!part.words.empty() && !KeptWhatWasRead(part.words, whole.words)) std::abort();

  // The contents file cut in half: the main project's entries read before
  // the cut stay (the header may lose sub-projects with it).
  cut = files;
  cut[kNames[0]].resize(cut[kNames[0]].size() / 2);
  if (!IsPrefix(Load(cut).mainEntries, whole.mainEntries)) std::abort();
  return 0;
}
