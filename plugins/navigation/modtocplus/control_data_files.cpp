// The control's data files. Offsets name byte positions from the start of
// the file; each file is composed in memory with its offsets filled in
// once their targets are known, then written in one go.
#include "plugins/navigation/modtocplus/control_data_files.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/files/replaceable_file.h"
#include "common/helpdata/build_context_text.h"
#include "common/helpdata/help_data_reader.h"
#include "interfaces/record_flags.h"
#include "plugins/navigation/modtocplus/frame_settings.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/shared/contents_pages.h"
#include "plugins/navigation/modtocplus/modtocplus_string_ids.h"
#include "plugins/shared/plugin_index_keywords.h"
#include "plugins/shared/plugin_output_path.h"
#include "plugins/shared/plugin_records.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"

namespace modtocplus {

namespace {

constexpr uint16_t kContentsVersion = 263;
constexpr uint16_t kIndexVersion = 258;
constexpr uint16_t kFindVersion = 258;
// A count field holds 16 bits: a run never names more topics than that.
constexpr size_t kMostTopicsPerRun = 0xFFFF;

static_assert((tsl::kContentsOptionsMark & (TABS_FIND | TABS_INDEX | TABS_SINGLE_INDEX_TOPIC)) == 0);

// The tree an entry belongs to, in its flags: the loose topics belong to
// none.
enum : uint16_t {
  kTreeContents = tsl::kEntryInContents,
  kTreeLoose = 0x0000,
  kTreeGlossary = tsl::kEntryInTables,
};

// Little-endian bytes with offsets patched in later.
class DataBytes {
 public:
  void Byte(uint8_t value) { bytes_.push_back(static_cast<char>(value)); }
  void Word(uint16_t value) {
    Byte(static_cast<uint8_t>(value));
    Byte(static_cast<uint8_t>(value >> 8));
  }
  void Dword(uint32_t value) {
    Word(static_cast<uint16_t>(value));
    Word(static_cast<uint16_t>(value >> 16));
  }
  // The text's bytes and a zero byte.
  void String(std::string_view text) {
    bytes_.append(text.data(), text.size());
    Byte(0);
  }
  // A 32-bit field to be filled by Patch; answers its position.
  size_t Reserve() {
    const size_t at = bytes_.size();
    Dword(0);
    return at;
  }
  void Patch(size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>(value >> (8 * i));
  }
  uint32_t Here() const { return static_cast<uint32_t>(bytes_.size()); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

bool HasEngineSettings(const BuildContext* context) {
  return context && context->globalProperties &&
         RecordData<GlobalPropertiesData>(context->globalProperties)->engineSettings;
}

// Writes the composed bytes to path with the writers' reports.
int SaveDataFile(const char* path, const DataBytes& data) {
  BufferedFile file{};
  if (!OpenBufferedFile(&file, path, kWriteWholePage)) {
    Report(REPORT_ERROR, IDS_MODTOCPLUS_CANT_CREATE, path, tsl::SystemErrorText(GetLastError()).c_str());
    return 0;
  }
  const std::string& bytes = data.bytes();
  WriteBufferedBytes(&file, bytes.data(), static_cast<uint32_t>(bytes.size()));
  if (!CloseBufferedFile(&file)) {
    // A name taken after the folder was listed (a file marked read-only, a
    // folder) is refused only now: said as the open would have said it.
    if (!tsl::MayReplaceFile(path))
      Report(REPORT_ERROR, IDS_MODTOCPLUS_CANT_CREATE, path, tsl::SystemErrorText(GetLastError()).c_str());
    else
      Report(REPORT_ERROR, IDS_MODTOCPLUS_CANT_WRITE, path);
    return 0;
  }
  return 1;
}

std::string BaseNameOf(std::string_view path) {
  std::string name = tslplugin::FileNameOf(path);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

// ---- Contents ----

// The help systems this one belongs with: its master's name when a kit
// project names an existing master; else an empty name followed by the
// names of the kit project's slave projects.
void WriteRelatedSystems(DataBytes& out, const BuildContext* context) {
  if (context->kitProject) {
    const std::string master = tslplugin::MasterProjectOf(context->kitProject, context->projectPath);
    if (!master.empty()) {
      out.String(BaseNameOf(master));
      return;
    }
  }
  out.String("");
  if (!context->kitProject) return;
  RecordNode* masterSlave = tslplugin::FindOfType(context->kitProject, REC_ZEP_MASTERSLAVE);
  for (RecordNode* slave = masterSlave ? masterSlave->child : nullptr; slave; slave = slave->next) {
    if (slave->type == REC_ZEP_SLAVEFILE) out.String(BaseNameOf(RecordData<ZepSlaveFileData>(slave)->href));
  }
}

void WriteContentsHeader(DataBytes& out, const BuildContext* context, RecordNode* frame,
                         size_t* firstEntryAt) {
  COLORREF pageColor = 0;
  const bool colored = PageColorOf(frame, &pageColor);
  const TabsSettings tabs = TabsOf(frame);
  *firstEntryAt = out.Reserve();
  // The header's fixed word, as the control expects it: the rows follow,
  // with the background bit where the page has a colour.
  out.Word(colored ? 0x8640 : 0x8600);
  for (int i = 0; i < 4; ++i) out.Word(0);
  out.Dword(colored ? pageColor : 0xFFFFFF);
  out.Dword(0x808080);
  out.String("");
  out.Word(kContentsVersion);
  out.Dword(tabs.attrib | tsl::kContentsOptionsMark);
  out.Dword(0xFFFFFFFF);
  out.String("");
  WriteRelatedSystems(out, context);
  out.String("");  // ends the list of related systems
  out.String("");
  out.Dword(0);
  out.String(tslplugin::ProjectNameOf(context->projectPath));
  for (int i = 0; i < 4; ++i) out.String("");
  out.String(tabs.face);
  out.Word(tabs.size);
  out.Dword(0x80000000);
  out.Dword(0x80000000);
  out.Dword(tabs.color);
}

// A topic's page name as the control appends the extension to it.
std::string EntryFileName(const BuildContext* context, const TopicRecord* topic) {
  std::string name = tslplugin::FileNameOf(topic->file);
  const std::string extension = PageExtensionOf(context);
  if (!extension.empty() && name.size() >= extension.size() &&
      name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
    name.resize(name.size() - extension.size());
  }
  return name;
}

// The entries of a sibling list in pre-order, each pointing at its next
// sibling and its first child.
void WriteEntries(DataBytes& out, const BuildContext* context, const RecordNode* first,
                  uint16_t treeFlag) {
  for (const RecordNode* entry = first; entry; entry = entry->next) {
    const size_t nextAt = out.Reserve();
    const size_t childAt = out.Reserve();
    out.Word(treeFlag | ((entry->flags & RECORD_CONTAINER) ? tsl::kEntryContainer : 0));
    const bool topic = entry->type == REC_TOPIC;
    const TopicRecord* data = topic ? RecordData<TopicRecord>(entry) : &RecordData<UrlData>(entry)->topic;
    out.Dword(topic ? static_cast<uint32_t>(data->number) : tsl::kLinkTopicNumber);
    out.Dword(0);
    out.String(data->title);
    out.Dword(0);
    out.String("");
    if (topic) {
      out.String("");
      out.String(EntryFileName(context, data));
      out.Word(0);
    } else {
      out.String(RecordData<UrlData>(entry)->url);
      out.String("");
      out.Word(static_cast<uint16_t>(entry->image + 1));
    }
    if (entry->child) {
      out.Patch(childAt, out.Here());
      WriteEntries(out, context, entry->child, treeFlag);
    }
    if (entry->next) out.Patch(nextAt, out.Here());
  }
}

// ---- Topic runs of the index and the full text ----

// A keyword or word with the topic numbers of its run.
struct RunOwner {
  const char* text;
  std::vector<uint32_t> topics;
  size_t offsetAt = 0;
};

// The table of texts with their counts and run offsets, ended by a zero
// byte; answers where each owner's row begins.
std::vector<uint32_t> WriteRunTable(DataBytes& out, std::vector<RunOwner>& owners) {
  std::vector<uint32_t> rows;
  rows.reserve(owners.size());
  for (RunOwner& owner : owners) {
    if (owner.topics.size() > kMostTopicsPerRun) owner.topics.resize(kMostTopicsPerRun);
    rows.push_back(out.Here());
    out.String(owner.text);
    out.Word(static_cast<uint16_t>(owner.topics.size()));
    owner.offsetAt = out.Reserve();
  }
  out.Byte(0);
  return rows;
}

void WriteRuns(DataBytes& out, const std::vector<RunOwner>& owners) {
  for (const RunOwner& owner : owners) {
    if (owner.topics.empty()) continue;
    out.Patch(owner.offsetAt, out.Here());
    for (const uint32_t topic : owner.topics) out.Dword(topic);
  }
}

}  // namespace

int WriteContentsData(BuildContext* context, const char* path) {
  if (!HasEngineSettings(context)) return 0;
  Report(REPORT_PLAIN, IDS_MODTOCPLUS_CREATING_CONTENTS);
  DataBytes out;
  size_t firstEntryAt = 0;
  WriteContentsHeader(out, context, context->writer.currentFrame, &firstEntryAt);
  out.Patch(firstEntryAt, out.Here());
  WriteEntries(out, context, context->contentsHead ? *context->contentsHead : nullptr, kTreeContents);
  WriteEntries(out, context, context->looseTopics, kTreeLoose);
  WriteEntries(out, context, context->glossaryTopics, kTreeGlossary);
  return SaveDataFile(path, out);
}

int WriteIndexData(BuildContext* context, const char* path) {
  if (!HasEngineSettings(context)) return 0;
  Report(REPORT_PLAIN, IDS_MODTOCPLUS_CREATING_INDEX);
  // The contents topics of each keyword, in contents order; topics
  // outside the contents add nothing.
  std::vector<RecordNode*> topics;
  tslplugin::CollectContentsTopics(context->contentsHead ? *context->contentsHead : nullptr, &topics);
  std::unordered_map<const RecordNode*, std::vector<uint32_t>> topicsOf;
  for (const RecordNode* topic : topics) {
    const TopicRecord* data = RecordData<TopicRecord>(topic);
    for (const RecordNode* keyword : data->keywords) {
      if (!keyword) break;
      if (RecordData<IndexEntry>(keyword)->seeAlso[0]) continue;
      topicsOf[keyword].push_back(static_cast<uint32_t>(data->number));
    }
  }
  std::vector<RunOwner> keywords;
  for (const RecordNode* keyword = context->indexEntries; keyword; keyword = keyword->next) {
    const IndexEntry* data = RecordData<IndexEntry>(keyword);
    auto found = topicsOf.find(keyword);
    if (data->seeAlso[0] || found == topicsOf.end() || !tslplugin::IsIndexKeyword(keyword)) continue;
    keywords.push_back({data->keyword, std::move(found->second)});
  }
  DataBytes out;
  out.Word(kIndexVersion);
  WriteRunTable(out, keywords);
  WriteRuns(out, keywords);
  return SaveDataFile(path, out);
}

int WriteFindData(BuildContext* context, const char* path) {
  if (!HasEngineSettings(context)) return 0;
  Report(REPORT_PLAIN, IDS_MODTOCPLUS_CREATING_FULLTEXT);
  uint32_t linksFlags = 0;
  if (RecordNode* links = tslplugin::FindPropertyOf(context->globalProperties, REC_LINKS)) {
    linksFlags = RecordData<LinksData>(links)->flags;
  }
  DataBytes out;
  // The full-text header's fixed word, as the control expects it, with
  // what the words were collected with.
  out.Word(static_cast<uint16_t>(0x0220 | ((linksFlags & LINKS_DIGIT_WORDS) ? tsl::kFindDigitWords : 0) |
                                 ((linksFlags & LINKS_ONE_LETTER_WORDS) ? tsl::kFindSingleCharacters : 0)));
  out.Word(kFindVersion);
  char language[8] = "";
  if (!GetLocaleInfoA(GetSystemDefaultLCID(), LOCALE_SABBREVLANGNAME, language, 6)) language[0] = 0;
  language[5] = 0;
  out.String(language);
  for (const unsigned char byte : context->wordChars) out.Byte(byte);
  size_t bucketAt[kWordBuckets];
  for (size_t& at : bucketAt) at = out.Reserve();
  for (const RecordNode* stop = context->stopWords; stop; stop = stop->next) {
    out.String(RecordData<WordRecord>(stop)->word);
  }
  out.Byte(0);

  std::vector<RunOwner> words;
  std::unordered_map<const RecordNode*, size_t> wordIndex;
  for (const RecordNode* word = context->words; word; word = word->next) {
    const WordRecord* data = RecordData<WordRecord>(word);
    RunOwner owner{data->word, {}};
    for (const RecordNode* block = data->blocks; block; block = block->next) {
      const TopicBlock* ids = RecordData<TopicBlock>(block);
      for (int i = 0; i < ids->count && i < kTopicBlockTopics; ++i) owner.topics.push_back(ids->topics[i]);
    }
    wordIndex[word] = words.size();
    words.push_back(std::move(owner));
  }
  const std::vector<uint32_t> wordStart = WriteRunTable(out, words);
  WriteRuns(out, words);
  for (int bucket = 0; bucket < kWordBuckets; ++bucket) {
    auto found = wordIndex.find(context->wordBuckets[bucket]);
    if (found != wordIndex.end()) out.Patch(bucketAt[bucket], wordStart[found->second]);
  }
  return SaveDataFile(path, out);
}

}  // namespace modtocplus
