// The contents control's data files, read field by field.
#include "common/helpdata/help_data_reader.h"

#include <cstdint>
#include <cstdio>
#include <unordered_set>

namespace tsl {

namespace {

// Text caps of the fields, as the control reads them.
constexpr size_t kNameChars = 50;
constexpr size_t kHeaderTextChars = 128;
constexpr size_t kShortTextChars = 8;
constexpr size_t kProjectNameChars = 64;
constexpr size_t kLongTextChars = 2048;
constexpr size_t kSmallTextChars = 12;
constexpr size_t kFaceChars = 32;
constexpr size_t kEntryTextChars = 128;
constexpr size_t kKeywordChars = 1024;
constexpr size_t kWordChars = 32;
constexpr size_t kLanguageChars = 6;
constexpr size_t kWordCharTable = 256;
constexpr size_t kBuckets = 28;
// A list of the lists file: fixed-width texts, the name last of them.
constexpr size_t kListReservedTextBytes = 9;
constexpr size_t kListNameBytes = 51;
// Levels of the contents tree followed at most; a damaged file whose child
// offsets lead ever deeper ends there instead of running the stack out.
constexpr int kMostLevels = 200;
// Bytes one file may be read as, in all, for each byte it holds, and at
// least. A file the build wrote is read about once over; offsets that lead
// many rows to one long run, or entries into each other's bytes, would read
// it thousands of times over (gigabytes of topics from a file of a few
// hundred kilobytes). Such a file is damaged: reading ends at the cap.
constexpr size_t kReadsPerByte = 2;
constexpr size_t kLeastReads = 4096;

// What one file may still be read as; shared by every stream over it.
class ReadBudget {
 public:
  explicit ReadBudget(std::string_view bytes)
      : left_(bytes.size() > (SIZE_MAX - kLeastReads) / kReadsPerByte
                  ? SIZE_MAX
                  : bytes.size() * kReadsPerByte + kLeastReads) {}
  bool Take() {
    if (left_ == 0) {
      exhausted_ = true;
      return false;
    }
    --left_;
    return true;
  }
  bool exhausted() const { return exhausted_; }

 private:
  size_t left_;
  bool exhausted_ = false;
};

// A position in the bytes; a read past the end (or beyond the file's read
// budget) fails and the stream stays failed, so that one check after a
// record tells whether it was whole.
class DataStream {
 public:
  DataStream(std::string_view bytes, ReadBudget& budget) : bytes_(bytes), budget_(budget) {}

  bool ok() const { return ok_; }
  void Seek(size_t at) {
    at_ = at;
    ok_ = at <= bytes_.size();
  }
  size_t Tell() const { return at_; }

  uint8_t Byte() {
    if (!ok_ || at_ >= bytes_.size() || !budget_.Take()) {
      ok_ = false;
      return 0;
    }
    return static_cast<uint8_t>(bytes_[at_++]);
  }
  uint16_t Word() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | Byte() << 8);
  }
  uint32_t Dword() {
    const uint32_t low = Word();
    return low | static_cast<uint32_t>(Word()) << 16;
  }
  void Skip(size_t count) {
    for (size_t i = 0; i < count && ok_; ++i) Byte();
  }
  // A text in a field of width bytes: up to its first zero byte.
  std::string FixedText(size_t width) {
    std::string text;
    bool ended = false;
    for (size_t i = 0; i < width && ok_; ++i) {
      const char c = static_cast<char>(Byte());
      if (c == 0) ended = true;
      if (!ended && ok_) text += c;
    }
    return text;
  }
  // The text up to its zero byte, kept to cap characters. The rest of a
  // longer text is skipped: read as the following fields it would shift
  // them all (a 128-character title would lose the entry its page).
  std::string Text(size_t cap) {
    std::string text;
    for (;;) {
      const char c = static_cast<char>(Byte());
      if (!ok_ || c == 0) break;
      if (text.size() < cap) text += c;
    }
    return text;
  }

 private:
  std::string_view bytes_;
  ReadBudget& budget_;
  size_t at_ = 0;
  bool ok_ = true;
};

// The topic numbers of the run at offset: at most count, up to the first 0.
std::vector<uint32_t> ReadRun(std::string_view bytes, ReadBudget& budget, uint32_t offset,
                              uint16_t count) {
  std::vector<uint32_t> topics;
  if (offset == 0) return topics;
  DataStream run(bytes, budget);
  run.Seek(offset);
  while (count > 0) {
    const uint32_t topic = run.Dword();
    if (!run.ok() || topic == 0) break;
    topics.push_back(topic);
    --count;
  }
  return topics;
}

// Rows of text, count and run offset up to an empty text.
std::vector<HelpTopicList> ReadRunTable(std::string_view bytes, ReadBudget& budget, DataStream& in,
                                        size_t cap) {
  std::vector<HelpTopicList> lists;
  for (;;) {
    HelpTopicList list;
    list.name = in.Text(cap);
    if (!in.ok() || list.name.empty()) break;
    const uint16_t count = in.Word();
    const uint32_t offset = in.Dword();
    if (!in.ok()) break;
    list.topics = ReadRun(bytes, budget, offset, count);
    lists.push_back(std::move(list));
  }
  return lists;
}

struct EntryWalk {
  std::string_view bytes;
  ReadBudget& budget;
  const HelpContentsHeader& header;
  std::string_view prefix;
  std::unordered_set<uint32_t> visited;  // offsets read: a loop ends at the second visit
  std::vector<HelpEntry>* entries;
  bool ended = false;  // a short read ends the whole walk
};

void ReadEntryList(EntryWalk& walk, uint32_t offset, int parent, int depth) {
  DataStream in(walk.bytes, walk.budget);
  while (!walk.ended && offset != 0 && depth / 2 < kMostLevels && walk.visited.insert(offset).second) {
    in.Seek(offset);
    HelpEntry entry;
    entry.next = in.Dword();
    entry.child = in.Dword();
    entry.flags = in.Word();
    entry.topic = in.Dword();
    in.Dword();
    entry.title = in.Text(kEntryTextChars);
    in.Dword();
    in.Text(kEntryTextChars);
    entry.target = in.Text(kEntryTextChars);
    if (walk.header.version >= 261) entry.file = in.Text(kEntryTextChars);
    if (walk.header.version >= 262) in.Word();
    if (!in.ok()) {
      walk.ended = true;
      return;
    }
    if (entry.file.empty()) {
      char number[16];
      snprintf(number, sizeof number, "%x", static_cast<unsigned>(entry.topic));
      entry.file = number;
    }
    // A link opens its target as it is; only pages lie in the sub-project's
    // folder.
    if (!walk.prefix.empty() && entry.topic != kLinkTopicNumber) {
      entry.file = std::string(walk.prefix) + "/" + entry.file;
    }
    entry.parent = parent;
    entry.depth = depth;
    const int number = static_cast<int>(walk.entries->size());
    walk.entries->push_back(entry);
    if ((entry.flags & kEntryInContents) && entry.child != 0) {
      ReadEntryList(walk, entry.child, number, depth + 2);
    }
    offset = entry.next;
  }
}

}  // namespace

HelpContentsHeader ReadHelpContentsHeader(std::string_view bytes) {
  ReadBudget budget(bytes);
  DataStream in(bytes, budget);
  HelpContentsHeader header;
  header.firstEntry = in.Dword();
  header.flags = in.Word();
  for (int i = 0; i < 4; ++i) in.Word();
  header.background = in.Dword();
  in.Dword();
  in.Text(kNameChars);
  if (header.flags & kContentsHasRows) {
    header.version = in.Word();
    header.options = in.Dword();
    header.buttons = in.Dword();
    in.Text(kHeaderTextChars);
    header.masterName = in.Text(kHeaderTextChars);
    for (;;) {
      std::string name = in.Text(kHeaderTextChars);
      if (!in.ok() || name.empty()) break;
      header.subProjects.push_back(std::move(name));
    }
    if (header.version >= 259) {
      in.Text(kShortTextChars);
      in.Dword();
    }
    if (header.version >= 260) {
      header.projectName = in.Text(kProjectNameChars);
      in.Text(kProjectNameChars);
      in.Text(kLongTextChars);
      in.Text(kSmallTextChars);
    }
    if (header.version >= 263) {
      in.Text(kShortTextChars);
      header.fontFace = in.Text(kFaceChars);
      header.fontSize = in.Word();
      in.Dword();
      in.Dword();
      header.textColor = in.Dword();
    }
  }
  header.complete = in.ok();
  return header;
}

std::vector<HelpEntry> ReadHelpEntries(std::string_view bytes, const HelpContentsHeader& header,
                                       std::string_view prefix, bool* damaged) {
  std::vector<HelpEntry> entries;
  ReadBudget budget(bytes);
  EntryWalk walk{bytes, budget, header, prefix, {}, &entries};
  ReadEntryList(walk, header.firstEntry, -1, 0);
  if (damaged) *damaged = budget.exhausted();
  return entries;
}

std::vector<HelpTopicList> ReadHelpKeywords(std::string_view bytes, bool* damaged) {
  ReadBudget budget(bytes);
  DataStream in(bytes, budget);
  in.Word();
  std::vector<HelpTopicList> keywords = ReadRunTable(bytes, budget, in, kKeywordChars);
  if (damaged) *damaged = budget.exhausted();
  return keywords;
}

std::vector<HelpTopicList> ReadHelpWords(std::string_view bytes, std::vector<std::string>* stopWords,
                                         HelpFindHeader* header, bool* damaged) {
  ReadBudget budget(bytes);
  DataStream in(bytes, budget);
  const uint16_t flags = in.Word();
  in.Word();
  const std::string language = in.Text(kLanguageChars);
  in.Skip(kWordCharTable);
  for (size_t i = 0; i < kBuckets; ++i) in.Dword();
  if (header) *header = HelpFindHeader{flags, language, in.ok()};
  for (;;) {
    std::string stop = in.Text(kWordChars);
    if (!in.ok() || stop.empty()) break;
    if (stopWords) stopWords->push_back(std::move(stop));
  }
  std::vector<HelpTopicList> words = ReadRunTable(bytes, budget, in, kWordChars);
  if (damaged) *damaged = budget.exhausted();
  return words;
}

std::vector<HelpTopicList> ReadHelpLists(std::string_view bytes, bool* damaged) {
  std::vector<HelpTopicList> lists;
  ReadBudget budget(bytes);
  if (damaged) *damaged = false;
  DataStream in(bytes, budget);
  in.Word();
  const uint16_t count = in.Word();
  for (uint16_t i = 0; i < count && in.ok(); ++i) {
    const uint32_t offset = in.Dword();
    uint16_t topics = in.Word();
    in.Skip(5 * 2);
    in.FixedText(kListReservedTextBytes);
    in.FixedText(kListReservedTextBytes);
    HelpTopicList list;
    list.name = in.FixedText(kListNameBytes);
    in.Skip(2 * 4 + 2);
    if (!in.ok()) break;
    // Unlike the other files, a run here starts also at offset 0, and a
    // run cut short ends the whole file.
    DataStream run(bytes, budget);
    run.Seek(offset);
    while (topics > 0) {
      const uint32_t topic = run.Dword();
      if (!run.ok()) {
        if (damaged) *damaged = budget.exhausted();
        return lists;
      }
      if (topic == 0) break;
      list.topics.push_back(topic);
      --topics;
    }
    lists.push_back(std::move(list));
  }
  if (damaged) *damaged = budget.exhausted();
  return lists;
}

}  // namespace tsl
