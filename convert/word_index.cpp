/*
 * Splits paragraph text into lower-case words and files each one in a linked list sorted without
 * regard to case, where a word carries blocks of the topics it occurs in. CollectTopicWords cuts a
 * paragraph into the runs between tags, CollectWords reads a run through ReadTextChar and filters
 * its words, and AddWord stores what is left. The bucket arrays hold starting points into the
 * sorted lists, so an insertion has to keep both the list order and the bucket pointer right.
 */
#include "convert/word_index.h"

#include <cstring>
#include <string>
#include <string_view>

#include "convert/html_entities.h"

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
  // The result is right only while the list is sorted by lstrcmpiA and start does not lie past the
  // word's place.
  RecordNode* at = start;
  while (at && lstrcmpiA(WordOf(at), word) < 0) at = at->next;
  return at;
}

void InsertBefore(RecordNode** head, RecordNode* node, RecordNode* following) {
  if (!following) {
    AppendToLinkedList(head, nullptr, node, nullptr);
    return;
  }
  node->next = following;
  // Has to read following->prev before the last line of the function overwrites it.
  node->prev = following->prev;
  if (following->prev)
    following->prev->next = node;
  else
    *head = node;
  following->prev = node;
}

// Adds the topic to the word's blocks unless one holds it.
void AddTopic(RecordNode* wordRecord, uint32_t topic) {
  WordRecord* word = RecordData<WordRecord>(wordRecord);
  RecordNode* room = nullptr;
  // The search runs through all blocks before one is filled, because the topic may sit in a block
  // after the first with room.
  for (RecordNode* block = word->blocks; block; block = block->next) {
    const TopicBlock* data = RecordData<TopicBlock>(block);
    for (int i = 0; i < data->count; ++i)
      if (data->topics[i] == topic) return;
    if (!room && data->count < kTopicBlockTopics) room = block;
  }
  if (!room) {
    room = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(TopicBlock)));
    if (!room) return;
    room->type = REC_TOPIC_BLOCK;
    AppendToLinkedList(&word->blocks, wordRecord, room, nullptr);
  }
  TopicBlock* data = RecordData<TopicBlock>(room);
  data->topics[data->count++] = topic;
  ++word->topicCount;
}

void AddWord(const WordIndex& index, const char* word, uint32_t topic) {
  if (RecordNode* at = AddSortedWord(index.words, index.wordBuckets, index.letterBuckets, word))
    AddTopic(at, topic);
}

}  // namespace

RecordNode* AddSortedWord(RecordNode** words, RecordNode** buckets,
                          const unsigned char* letterBuckets, const char* word) {
  const int bucket = GetWordBucket(letterBuckets, word);
  RecordNode* at = FirstNotBefore(BucketStart(buckets, *words, bucket), word);
  // A word that differs only in case counts as present, so its existing record is returned and
  // nothing is added.
  if (at && lstrcmpiA(WordOf(at), word) == 0) return at;
  RecordNode* added =
      static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(WordRecord)));
  if (!added) return nullptr;
  added->type = REC_WORD;
  lstrcpynA(RecordData<WordRecord>(added)->word, word, kWordChars + 1);
  InsertBefore(words, added, at);
  // A bucket points to its first word. If it starts at "bat", adding "bag" to the same bucket
  // finds at == "bat" and moves the pointer to "bag"; adding "bee" leaves it alone.
  if (buckets && (!buckets[bucket] || buckets[bucket] == at)) buckets[bucket] = added;
  return added;
}

const char* ReadTextChar(const char* cursor, char* out) {
  for (;;) {
    if (!*cursor) {
      *out = 0;
      // The cursor stays on the terminator, so another call at the end of the text gives 0 again.
      return cursor;
    }
    if (*cursor != '&') {
      *out = *cursor;
      return cursor + 1;
    }
    // The look-ahead is bounded: at most 31 characters may stand between "&" and ";". In "AT&T" no
    // ";" follows, so the "&" is dropped and "T" is read next.
    const char* end = cursor + 1;
    while (*end && *end != ';' && end - cursor <= kReferenceChars) ++end;
    if (*end != ';') {
      ++cursor;  // a lone ampersand is no character
      continue;
    }
    // A reference without a usable value becomes a blank, not 0, which callers would take for the
    // end of the text.
    const int byte = DecodeCharacterReference(std::string_view(cursor + 1, end - cursor - 1));
    *out = byte > 0 ? static_cast<char>(byte) : ' ';
    return end + 1;
  }
}

bool StartsWithDigit(const char* text) { return *text >= '0' && *text <= '9'; }

bool IsStopWord(const WordIndex& index, const char* word) {
  if (!index.stopWords) return false;
  const int bucket = GetWordBucket(index.letterBuckets, word);
  RecordNode* at = FirstNotBefore(BucketStart(index.stopWordBuckets, index.stopWords, bucket), word);
  return at && lstrcmpiA(WordOf(at), word) == 0;
}

void CollectWords(const WordIndex& index, const char* text, bool oneLetterWords, bool digitWords,
                  uint32_t topic) {
  const char* cursor = text;
  char c = 0;
  cursor = ReadTextChar(cursor, &c);
  while (c) {
    // Separators and apostrophes before a word.
    while (c && (IsWordSeparator(index.wordChars, c) || c == '\'')) cursor = ReadTextChar(cursor, &c);
    char word[kWordChars + 1];
    int length = 0;
    while (c && !IsWordSeparator(index.wordChars, c)) {
      // Characters beyond kWordChars are read but not stored, so the tail of a long word does not
      // start a word of its own.
      if (length < kWordChars) word[length++] = c;
      cursor = ReadTextChar(cursor, &c);
    }
    if (length > 0 && word[length - 1] == '\'') --length;
    word[length] = 0;
    // The length is 0 when only separators were left. Without digitWords "3d" is dropped but "b2"
    // stays, as only the first character counts.
    if (length == 0 || (length == 1 && !oneLetterWords) || (StartsWithDigit(word) && !digitWords))
      continue;
    CharLowerA(word);
    if (IsStopWord(index, word)) continue;
    AddWord(index, word, topic);
  }
}

void CollectTopicWords(const WordIndex& index, const TopicRecord& topic, const char* paragraph,
                       uint32_t linksFlags) {
  if (topic.level < 1 || topic.level > 8 || !(topic.options & kTopicOptionSearchable)) return;
  const bool oneLetter = linksFlags & LINKS_ONE_LETTER_WORDS;
  const bool digits = linksFlags & LINKS_DIGIT_WORDS;
  std::string_view text(paragraph);
  // The runs of text between tags: after ">" up to "<", and the rest.
  size_t start = 0;
  for (;;) {
    const size_t open = text.find('<', start);
    // A tag always ends a word: "un<b>do</b>" gives the runs "un", "do" and an empty one. The copy
    // supplies the terminator CollectWords stops at.
    const std::string run(text.substr(start, open == std::string_view::npos ? text.npos : open - start));
    CollectWords(index, run.c_str(), oneLetter, digits, static_cast<uint32_t>(topic.number));
    if (open == std::string_view::npos) return;
    const size_t close = text.find('>', open);
    // A tag that never closes hides the rest of the paragraph from the index.
    if (close == std::string_view::npos) return;
    start = close + 1;
  }
}

// Walks from the head of the list without using the buckets, and returns null when the word is
// absent.
RecordNode* FindWord(const WordIndex& index, const char* word) {
  RecordNode* at = FirstNotBefore(*index.words, word);
  return at && lstrcmpiA(WordOf(at), word) == 0 ? at : nullptr;
}
