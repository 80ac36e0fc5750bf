#include "convert/index/word_index.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "common/text/text_collation.h"
#include "common/text/text_encoding.h"
#include "convert/list_tables.h"
#include "interfaces/record_flags.h"

namespace {

constexpr int kReferenceChars = 31;

const char* WordOf(const RecordNode* record) { return RecordData<WordRecord>(record)->word; }

// The first word of the word's bucket or of the nearest lower bucket that
// has one; the list head when none does.
RecordNode* BucketStart(RecordNode* const* buckets, RecordNode* head, int bucket) {
  if (buckets)
    for (int b = bucket; b >= 0; --b)
      if (buckets[b]) return buckets[b];
  return head;
}

// The first word of the list from start that does not sort before word.
RecordNode* FirstNotBefore(RecordNode* start, const char* word) {
  RecordNode* at = start;
  while (at && CompareWords(WordOf(at), word) < 0) at = at->next;
  return at;
}

// Whether the entry's word sorts before the listed word: by their keys when
// the table knows the word (it knows every word of its list).
bool SortsBefore(const SortedWordTable& table, const WordEntry& entry, const RecordNode* listed) {
  const auto known = table.byBytes.find(WordOf(listed));
  if (known != table.byBytes.end() && known->second->key) return *entry.key < *known->second->key;
  return CompareWords(WordOf(entry.record), WordOf(listed)) < 0;
}

WordEntry* AddSortedEntry(SortedWordTable& table, RecordNode** words, RecordNode** buckets,
                          const unsigned char* letterBuckets, const char* word) {
  const auto exact = table.byBytes.find(word);
  if (exact != table.byBytes.end()) return exact->second;
  CollationKey(word, &table.keyRoom);
  const std::string_view key = table.keyRoom;
  auto following = table.ordered.lower_bound(key);
  if (following != table.ordered.end() && following->first == key) return following->second;
  RecordNode* added =
      static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(WordRecord)));
  if (!added) return nullptr;
  added->type = REC_WORD;
  const size_t length = strlen(word);
  memcpy(RecordData<WordRecord>(added)->word, word, length);
  RecordData<WordRecord>(added)->word[length] = 0;
  const char* stored = RecordData<WordRecord>(added)->word;
  RecordNode* at = following == table.ordered.end() ? nullptr : following->second->record;
  LinkBefore(words, added, at, table.last);
  if (!at) table.last = added;
  table.head = *words;
  WordEntry* entry = table.Add(added);
  entry->key = &table.ordered.emplace_hint(following, table.keys.Keep(key), entry)->first;
  // Each bucket starts at its first word in the list's order.
  const int bucket = WordBucket(letterBuckets, stored);
  if (buckets && (!buckets[bucket] || SortsBefore(table, *entry, buckets[bucket]))) buckets[bucket] = added;
  return entry;
}

// The word as stored: at most kWordChars bytes of whole characters.
std::string StoredWord(const char* word) {
  const std::string_view text(word);
  return std::string(text.substr(0, tsl::Utf8PrefixLength(text, kWordChars)));
}

// Adds the topic to the word's blocks unless one holds it: the last block
// takes it while it has room.
void AddTopic(WordEntry& entry, uint32_t topic) {
  WordRecord* word = RecordData<WordRecord>(entry.record);
  if (topic == entry.lastTopic && entry.lastBlock) return;
  if (topic <= entry.highestTopic) {
    for (RecordNode* block = word->blocks; block; block = block->next) {
      const TopicBlock* data = RecordData<TopicBlock>(block);
      for (int i = 0; i < data->count; ++i)
        if (data->topics[i] == topic) return;
    }
  }
  RecordNode* room = entry.lastBlock;
  if (!room || RecordData<TopicBlock>(room)->count >= kTopicBlockTopics) {
    room = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(TopicBlock)));
    if (!room) return;
    room->type = REC_TOPIC_BLOCK;
    AppendToLinkedList(&word->blocks, entry.record, room, entry.lastBlock);
    entry.lastBlock = room;
  }
  TopicBlock* data = RecordData<TopicBlock>(room);
  data->topics[data->count++] = topic;
  ++word->topicCount;
  entry.lastTopic = topic;
  if (topic > entry.highestTopic) entry.highestTopic = topic;
}

void AddWord(const WordIndex& index, const char* word, uint32_t topic) {
  SortedWordTable& table = InLine(*index.table, *index.words);
  // A word that fits its record is stored as it is: no copy to cut it.
  std::string cut;
  if (strlen(word) > static_cast<size_t>(kWordChars)) {
    cut = StoredWord(word);
    word = cut.c_str();
  }
  if (WordEntry* entry = AddSortedEntry(table, index.words, index.wordBuckets, index.letterBuckets, word))
    AddTopic(*entry, topic);
}

}  // namespace

RecordNode* AddSortedWord(SortedWordTable& table, RecordNode** words, RecordNode** buckets,
                          const unsigned char* letterBuckets, const char* word) {
  const std::string stored = StoredWord(word);
  WordEntry* entry = AddSortedEntry(InLine(table, *words), words, buckets, letterBuckets, stored.c_str());
  return entry ? entry->record : nullptr;
}

int CompareWords(const char* a, const char* b) {
  // Both sides in the user's collation without regard to case.
  return tsl::CollateNoCase(a, b);
}

int WordBucket(const unsigned char* letterBuckets, const char* word) {
  const auto first = static_cast<unsigned char>(word[0]);
  if (first < 0x80) return letterBuckets[first];
  size_t length = 0;
  const uint32_t code = tsl::DecodeUtf8At(word, 0, &length);
  return LetterBucketOfCode(code);
}

namespace {

// The next character (code point) of UTF-8 page text in [cursor, end) into
// *out (references decoded; one that names no character a blank; an
// ampersand without a semicolon within 31 characters is skipped); returns
// the cursor after it. At the end returns it unchanged and *out 0.
const char* ReadTextChar(const char* cursor, const char* end, uint32_t* out) {
  for (;;) {
    if (cursor == end) {
      *out = 0;
      return cursor;
    }
    if (*cursor != '&') {
      if (static_cast<unsigned char>(*cursor) < 0x80) {
        *out = static_cast<unsigned char>(*cursor);
        return cursor + 1;
      }
      size_t length = 1;
      const size_t room = static_cast<size_t>(end - cursor);
      *out = tsl::DecodeUtf8At(std::string_view(cursor, room < 4 ? room : 4), 0, &length);
      return cursor + length;
    }
    const char* semicolon = cursor + 1;
    while (semicolon != end && *semicolon != ';' && semicolon - cursor <= kReferenceChars) ++semicolon;
    if (semicolon == end || *semicolon != ';') {
      ++cursor;  // a lone ampersand is no character
      continue;
    }
    const int32_t code =
        tsl::CharacterReferenceCode(std::string_view(cursor + 1, semicolon - cursor - 1));
    *out = code > 0 ? static_cast<uint32_t>(code) : ' ';
    return semicolon + 1;
  }
}

}  // namespace

bool StartsWithDigit(const char* text) { return *text >= '0' && *text <= '9'; }

bool IsStopWord(const WordIndex& index, const char* word) {
  if (!index.stopWords) return false;
  // Asked once per word of every page: the answer is kept per word.
  SortedWordTable& table = InLine(*index.table, *index.words);
  if (table.stopList != index.stopWords) {
    table.stopAnswers.clear();
    table.stopList = index.stopWords;
  }
  const auto known = table.stopAnswers.find(word);
  if (known != table.stopAnswers.end()) return known->second;
  const int bucket = WordBucket(index.letterBuckets, word);
  RecordNode* at = FirstNotBefore(BucketStart(index.stopWordBuckets, index.stopWords, bucket), word);
  const bool stop = at && CompareWords(WordOf(at), word) == 0;
  table.stopAnswers.emplace(word, stop);
  return stop;
}

namespace {

bool IsWordCode(const WordIndex& index, uint32_t code) {
  if (code < 0x80) return index.wordChars[code] != 0;
  return tsl::IsLetterOrDigitCode(code);
}

// A word as it is read, in room of its own: the letters beyond a record's
// room are only counted, so no word of a page costs the heap.
struct CollectedWord {
  static constexpr size_t kRoom = kWordChars + 1 + 4;  // the last character may start at kWordChars
  char bytes[kRoom + 1];
  size_t size = 0;
  size_t characters = 0;
  bool ascii = true;

  void Append(uint32_t code) {
    ++characters;
    if (size > static_cast<size_t>(kWordChars)) return;
    if (code < 0x80) {
      bytes[size++] = static_cast<char>(code);
      return;
    }
    ascii = false;
    std::string encoded;
    tsl::AppendUtf8(encoded, code);
    memcpy(bytes + size, encoded.data(), encoded.size());
    size += encoded.size();
  }
};

// A word as collected: lower case, at most kWordChars bytes of whole
// characters, without one apostrophe at its end.
void AddCollectedWord(const WordIndex& index, CollectedWord& word, bool oneLetterWords, bool digitWords,
                      uint32_t topic) {
  size_t size = word.size;
  if (size && word.bytes[size - 1] == '\'') --size;
  const bool single = word.characters == 1;
  if (!size || (single && !oneLetterWords) || (word.bytes[0] >= '0' && word.bytes[0] <= '9' && !digitWords))
    return;
  if (word.ascii) {
    // Lower case of ASCII letters is theirs alone; the rest asks the system.
    for (size_t i = 0; i < size; ++i)
      if (word.bytes[i] >= 'A' && word.bytes[i] <= 'Z') word.bytes[i] = static_cast<char>(word.bytes[i] + 32);
    if (size > static_cast<size_t>(kWordChars)) size = kWordChars;
    word.bytes[size] = 0;
    if (!IsStopWord(index, word.bytes)) AddWord(index, word.bytes, topic);
    return;
  }
  std::string lower = tsl::LowerUtf8(std::string_view(word.bytes, size));
  lower.resize(tsl::Utf8PrefixLength(lower, kWordChars));
  if (IsStopWord(index, lower.c_str())) return;
  AddWord(index, lower.c_str(), topic);
}

// A run of characters of a script written without blanks: each pair of
// neighbours is a word, so that a search for any word of two or more
// characters in the run finds the topic; a lone character is a word.
void AddUnspacedRun(const WordIndex& index, const std::u32string& run, uint32_t topic) {
  auto text = [](const std::u32string& codes, size_t at, size_t count) {
    std::string out;
    for (size_t i = at; i < at + count; ++i) tsl::AppendUtf8(out, codes[i]);
    return out;
  };
  if (run.size() == 1) {
    AddWord(index, text(run, 0, 1).c_str(), topic);
    return;
  }
  for (size_t i = 0; i + 1 < run.size(); ++i) {
    const std::string pair = text(run, i, 2);
    if (!IsStopWord(index, pair.c_str())) AddWord(index, pair.c_str(), topic);
  }
}

// Word's curly apostrophe is the apostrophe of words ("don’t").
const char* ReadWordChar(const char* cursor, const char* end, uint32_t* out) {
  cursor = ReadTextChar(cursor, end, out);
  if (*out == 0x2019) *out = '\'';
  return cursor;
}

void CollectWordsIn(const WordIndex& index, std::string_view text, bool oneLetterWords, bool digitWords,
                    uint32_t topic) {
  const char* cursor = text.data();
  const char* const end = cursor + text.size();
  uint32_t c = 0;
  cursor = ReadWordChar(cursor, end, &c);
  std::u32string unspaced;
  while (c) {
    // Separators and apostrophes before a word.
    while (c && (!IsWordCode(index, c) || c == '\'')) cursor = ReadWordChar(cursor, end, &c);
    CollectedWord word;
    auto endWord = [&] {
      if (word.size) AddCollectedWord(index, word, oneLetterWords, digitWords, topic);
      word = CollectedWord();
    };
    while (c && IsWordCode(index, c)) {
      if (tsl::IsUnspacedScriptCode(c)) {
        endWord();
        unspaced += static_cast<char32_t>(c);
      } else {
        if (!unspaced.empty()) AddUnspacedRun(index, unspaced, topic);
        unspaced.clear();
        // Characters beyond the record's room are dropped (cut on whole
        // characters when the word is stored).
        word.Append(c);
      }
      cursor = ReadWordChar(cursor, end, &c);
    }
    if (!unspaced.empty()) AddUnspacedRun(index, unspaced, topic);
    unspaced.clear();
    endWord();
  }
}

}  // namespace

void CollectWords(const WordIndex& index, const char* text, bool oneLetterWords, bool digitWords,
                  uint32_t topic) {
  CollectWordsIn(index, text, oneLetterWords, digitWords, topic);
}

void CollectTopicWords(const WordIndex& index, const TopicRecord& topic, const char* paragraph,
                       uint32_t linksFlags) {
  if (topic.level < 1 || topic.level > 8 || !(topic.options & TOPIC_OPTION_SEARCHABLE)) return;
  const bool oneLetter = linksFlags & LINKS_ONE_LETTER_WORDS;
  const bool digits = linksFlags & LINKS_DIGIT_WORDS;
  std::string_view text(paragraph);
  // The runs of text between tags: after ">" up to "<", and the rest.
  size_t start = 0;
  for (;;) {
    const size_t open = text.find('<', start);
    CollectWordsIn(index, text.substr(start, open == std::string_view::npos ? text.npos : open - start),
                   oneLetter, digits, static_cast<uint32_t>(topic.number));
    if (open == std::string_view::npos) return;
    const size_t close = text.find('>', open);
    if (close == std::string_view::npos) return;
    start = close + 1;
  }
}

RecordNode* FindWord(const WordIndex& index, const char* word) {
  SortedWordTable& table = InLine(*index.table, *index.words);
  const auto exact = table.byBytes.find(word);
  if (exact != table.byBytes.end()) return exact->second->record;
  const auto equal = table.ordered.find(CollationKey(word));
  return equal == table.ordered.end() ? nullptr : equal->second->record;
}
