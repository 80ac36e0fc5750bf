/*
 * Loads a help system into one merged model and fills the view while doing so. OpenHelp fetches
 * the main project's files, and BindWindows then parses its contents and creates, fetches and
 * parses the sub-projects its header names. After that LoadWords, LoadKeywords and LoadLists go
 * through the main project and each kept sub-project, handing every list read to Merge, which
 * joins lists of the same name. Each topic keeps its project index, because topic numbers repeat
 * between projects. EntriesOf leads from such a topic back to the contents entries.
 */
#include "control/help_data.h"

#include <algorithm>

#include "common/paths/path_parts.h"

namespace tsl {

namespace {

constexpr const char* kDefaultFileNames[4] = {"kytctnts.gif", "kytftsu.gif", "kytindex.gif",
                                              "kytlists.gif"};
constexpr size_t kStreamRoom = 1024;
constexpr size_t kKeywordBuckets = 10000;
constexpr size_t kWordBuckets = 100000;
constexpr size_t kListBuckets = 10000;
// Room reserved before a load, as the collections of a large help system
// need it.
constexpr size_t kEntryRoom = 2000;
// Sub-projects read at most; a header that names more is damaged.
constexpr size_t kMostSubProjects = 256;

// Gives the position shared by fileNames_, streams_ and kDefaultFileNames, so the three must keep
// the same order.
int FileIndex(unsigned bit) {
  switch (bit) {
    case kContentsFile: return 0;
    case kFindFile: return 1;
    case kIndexFile: return 2;
    default: return 3;
  }
}

// A sub-project's folder name goes into URLs: one plain folder name, which
// cannot climb out of the help system or start a query or fragment.
bool IsPlainFolderName(std::string_view name) {
  return IsSafeFileName(name) && name.find_first_of("%#") == std::string_view::npos;
}

// The project fills the upper 32 bits: topic 5 of the main project (-1) becomes
// 0xFFFFFFFF00000005, topic 5 of sub-project 0 becomes 5.
uint64_t TopicKey(TopicReference topic) {
  return static_cast<uint64_t>(static_cast<uint32_t>(topic.project)) << 32 | topic.topic;
}

}  // namespace

ProjectData::ProjectData(HelpData& owner, DataFetcher& fetcher, int32_t projectIndex)
    : owner_(owner), fetcher_(fetcher), projectIndex_(projectIndex) {
  for (int i = 0; i < 4; ++i) {
    fileNames_[i] = kDefaultFileNames[i];
    streams_[i] = std::make_unique<MemoryStream>(kStreamRoom, kStreamRoom);
    streams_[i]->Reset();
    streams_[i]->Seal();
  }
}

std::string_view ProjectData::Bytes(unsigned bit) const { return streams_[FileIndex(bit)]->Bytes(); }

bool ProjectData::LoadFiles(unsigned bits) {
  // The contents file comes first, so a project without it fetches nothing more. The other files
  // may fail, which leaves their streams empty and the result true.
  for (unsigned bit : {kContentsFile, kFindFile, kIndexFile, kListsFile}) {
    if (!(bits & bit)) continue;
    const int i = FileIndex(bit);
    const bool fetched = fetcher_.Fetch(baseFolder_ + fileNames_[i], *streams_[i]);
    damagedShown_ &= ~bit;  // a file fetched anew is told about anew
    if (bit == kContentsFile && !fetched) {
      // A sub-project without contents is dropped quietly by BindWindows; only the main project
      // tells the user.
      if (projectIndex_ == -1) owner_.view_.ShowContentsMissing();
      return false;
    }
  }
  return true;
}

void ProjectData::ParseContents(unsigned parts) {
  const std::string_view bytes = Bytes(kContentsFile);
  // Asking for the entries alone relies on header_ from an earlier call.
  if (parts & kContentsHeader) header_ = ReadHelpContentsHeader(bytes);
  // A header cut short ends the parse before the entries.
  if ((parts & kContentsEntries) && header_.complete) {
    bool damaged = false;
    owner_.AddEntries(*this, ReadHelpEntries(bytes, header_, prefix_, &damaged));
    ReportDamaged(kContentsFile, damaged);
  }
}

void ProjectData::ReportDamaged(unsigned bit, bool damaged) {
  if (!damaged || (damagedShown_ & bit)) return;
  damagedShown_ |= bit;
  owner_.view_.ShowDataDamaged(baseFolder_ + fileNames_[FileIndex(bit)]);
}

std::unique_ptr<TopicList> ProjectData::MakeList(HelpTopicList&& read) const {
  auto list = std::make_unique<TopicList>();
  list->name = std::move(read.name);
  list->topics.reserve(read.topics.size());
  // The file holds bare topic numbers; the project index is added here, before lists of several
  // projects are merged.
  for (uint32_t topic : read.topics) list->topics.push_back(TopicReference{topic, projectIndex_});
  return list;
}

void ProjectData::LoadKeywordsOf() {
  bool damaged = false;
  for (HelpTopicList& read : ReadHelpKeywords(Bytes(kIndexFile), &damaged))
    owner_.AddKeyword(MakeList(std::move(read)));
  ReportDamaged(kIndexFile, damaged);
}

void ProjectData::LoadWordsOf() {
  bool damaged = false;
  // This call also fills findHeader_, so the header can be tested only afterwards.
  std::vector<HelpTopicList> words = ReadHelpWords(Bytes(kFindFile), nullptr, &findHeader_, &damaged);
  ReportDamaged(kFindFile, damaged);
  if (!findHeader_.complete) return;
  // The word list shows the stop words as one item without topics.
  auto stopWords = std::make_unique<TopicList>();
  stopWords->name = "Stop words";
  stopWords->present = false;
  // Every project adds this item under the same name. Merge keeps the first one, and since present
  // is false no topics are ever joined to it.
  owner_.AddWord(std::move(stopWords));
  for (HelpTopicList& read : words) owner_.AddWord(MakeList(std::move(read)));
}

void ProjectData::LoadListsOf() {
  bool damaged = false;
  for (HelpTopicList& read : ReadHelpLists(Bytes(kListsFile), &damaged))
    owner_.AddList(MakeList(std::move(read)));
  ReportDamaged(kListsFile, damaged);
}

// The base class receives *this before view_ and the collections are constructed, so the
// ProjectData constructor may store the reference but not use it.
HelpData::HelpData(DataFetcher& fetcher, HelpView& view) : ProjectData(*this, fetcher, -1), view_(view) {}

HelpData::~HelpData() = default;

// Has to come before OpenHelp, which fetches by these names; BindWindows copies them to the
// sub-projects.
void HelpData::SetFileName(unsigned bit, std::string_view name) {
  if (!name.empty()) fileNames_[FileIndex(bit)] = std::string(name);
}

void HelpData::OpenHelp(const std::string& folder) {
  SetBaseFolder(folder);
  LoadFiles(kAllHelpFiles);
}

void HelpData::AddEntries(ProjectData& project, std::vector<HelpEntry>&& read) {
  const size_t first = entries_.size();
  // A main project of 300 entries reserves room for 2000, so small sub-projects are then appended
  // without moving the entries.
  if (entries_.capacity() < first + read.size()) entries_.reserve(first + std::max(read.size(), kEntryRoom));
  for (HelpEntry& from : read) {
    TocEntry entry;
    entry.topic = from.topic;
    entry.flags = from.flags;
    entry.title = std::move(from.title);
    entry.target = std::move(from.target);
    entry.file = std::move(from.file);
    entry.project = project.projectIndex_;
    const size_t number = entries_.size();
    entries_.push_back(std::move(entry));
    TocEntry& added = entries_.back();
    if (added.flags & tsl::kEntryInContents) {
      // Books by level (0, 2 ... 12, collapsed), pages 14.
      const int image = from.child == 0 ? 14 : std::min(from.depth, 12);
      // A parent number counts within its own project: with 40 entries stored before, parent 2 is
      // entry 42. The parent must precede its child, as its tree item is read here; a parent
      // outside the contents tree has a null item.
      const TreeItem parent = from.parent >= 0 ? entries_[first + from.parent].item : nullptr;
      added.item = view_.InsertTreeItem(parent, added.title, image, number);
      view_.AddContentsTitle(added.title, number);
    }
    if (added.flags & tsl::kEntryInTables) view_.AddTablesEntry(added.title, number);
  }
  // The topic map is out of date once entries are added. EntriesOf builds it again on its next
  // call, and references it returned earlier become invalid.
  entriesOf_.clear();
}

void HelpData::BindWindows() {
  ParseContents(kContentsHeader | kContentsEntries);
  const std::vector<std::string>& names = header_.subProjects;
  for (size_t i = 0; i < names.size() && i < kMostSubProjects; ++i) {
    if (!IsPlainFolderName(names[i])) continue;
    // The project index is the name's position in the header, not in subProjects_. If name 0 is
    // skipped, name 1 still becomes project 1.
    auto project = std::make_unique<ProjectData>(*this, fetcher_, static_cast<int32_t>(i));
    project->SetBaseFolder(baseFolder_ + names[i] + "/");
    // Must be set before ParseContents, which passes it on for the entries' file names.
    project->prefix_ = names[i];
    project->fileNames_ = fileNames_;
    if (!project->LoadFiles(kAllHelpFiles)) continue;
    // The sub-project's header may name sub-projects too, but they are not followed, so nesting
    // ends at one level.
    project->ParseContents(kContentsHeader | kContentsEntries);
    subProjects_.push_back(std::move(project));
  }
}

bool HelpData::ShowsTab(uint32_t tab) const {
  return (header_.flags & tsl::kContentsHasRows) && (header_.options & tab);
}

void HelpData::LoadAll(void (ProjectData::*load)(), size_t buckets) {
  // One name map serves the main project and all sub-projects, which lets their lists meet in
  // Merge. It is dropped at the end because its positions are valid for a single collection only.
  names_ = std::make_unique<StringMap<int32_t>>();
  names_->InitBuckets(buckets, true);
  (this->*load)();
  for (auto& project : subProjects_) ((*project).*load)();
  names_.reset();
}

void HelpData::LoadKeywords() {
  keywords_.reserve(1000);
  LoadAll(&ProjectData::LoadKeywordsOf, kKeywordBuckets);
}

void HelpData::LoadWords() {
  words_.reserve(10000);
  LoadAll(&ProjectData::LoadWordsOf, kWordBuckets);
}

void HelpData::LoadLists() {
  lists_.reserve(1000);
  LoadAll(&ProjectData::LoadListsOf, kListBuckets);
  // Waits until the sub-projects are loaded, so a list found only in one of them counts as well.
  if (!lists_.empty()) view_.SelectFirstList();
}

// If "install" has topic 1 in the main project and topic 7 in sub-project 0, one item remains with
// the topics (1, -1) and (7, 0), in load order. The view hears of a name only the first time.
int HelpData::Merge(Collection& collection, std::unique_ptr<TopicList> list,
                    int (HelpView::*add)(std::string_view, size_t)) {
  // Outside a load (a caller of its own) the names are those of the collection.
  std::unique_ptr<StringMap<int32_t>> own;
  if (!names_) {
    own = std::make_unique<StringMap<int32_t>>();
    for (size_t i = 0; i < collection.size(); ++i) own->Slot(collection[i]->name) = static_cast<int32_t>(i);
  }
  StringMap<int32_t>& names = names_ ? *names_ : *own;
  int32_t stored = -1;
  if (names.Lookup(list->name, &stored)) {
    TopicList& into = *collection[stored];
    if (into.present && list->present) {
      into.topics.insert(into.topics.end(), list->topics.begin(), list->topics.end());
    }
    return -1;
  }
  const size_t k = collection.size();
  // The name must be read before the list is moved into the collection; k is the position it takes
  // there.
  names.Slot(list->name) = static_cast<int32_t>(k);
  collection.push_back(std::move(list));
  return (view_.*add)(collection.back()->name, k);
}

int HelpData::AddKeyword(std::unique_ptr<TopicList> list) {
  return Merge(keywords_, std::move(list), &HelpView::AddKeyword);
}
int HelpData::AddWord(std::unique_ptr<TopicList> list) {
  return Merge(words_, std::move(list), &HelpView::AddWord);
}
int HelpData::AddList(std::unique_ptr<TopicList> list) {
  return Merge(lists_, std::move(list), &HelpView::AddList);
}

TopicReference HelpData::EntryTopic(size_t entry) const {
  return TopicReference{entries_[entry].topic, entries_[entry].project};
}

// The map is built on the first call after a change. Walking the entries in ascending order keeps
// each topic's numbers sorted, and one topic may stand for several entries.
const std::vector<size_t>& HelpData::EntriesOf(TopicReference topic) const {
  if (entriesOf_.empty()) {
    for (size_t i = 0; i < entries_.size(); ++i) entriesOf_[TopicKey(EntryTopic(i))].push_back(i);
  }
  // Static, so that a reference can be returned for an unknown topic without adding it to the map.
  static const std::vector<size_t> kNone;
  const auto found = entriesOf_.find(TopicKey(topic));
  return found == entriesOf_.end() ? kNone : found->second;
}

}  // namespace tsl
