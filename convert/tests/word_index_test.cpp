/*
 * Feeds short texts and whole pages to the word index, then reads back the linked list, bucket
 * heads and topic blocks that the calls have built. The fixture owns the list and the lookup
 * tables, and index_ points at them, so a collected word shows up in words_ and buckets_ without
 * any further step. Within a test the topic numbers are passed in rising order, and the checks
 * rely on that when they compare topic lists. The tests of the separator table and the letter
 * buckets at the end need no index and run on local arrays.
 */
#include "convert/index/word_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/files/buffered_file.h"
#include "common/text/text_encoding.h"
#include "convert/tests/convert_test_support.h"
#include "interfaces/record_flags.h"

namespace {

class WordIndexTest : public testing::Test {
 protected:
  // Both tables are filled before any test collects a word, because index_ refers to them. No stop
  // words are set here; the one test that needs them adds them itself. A failed assertion ends the
  // setup, and the test body is then not run.
  void SetUp() override {
    ASSERT_TRUE(LoadWordCharTable(wordChars_, nullptr, nullptr));
    BuildLetterBucketTable(letterBuckets_);
    index_ = {&words_, buckets_, nullptr, nullptr, wordChars_, letterBuckets_, &table_};
  }
  // The bucket arrays only point into these lists, so freeing the lists is enough.
  void TearDown() override {
    DeleteAllFromLinkedList(&words_);
    DeleteAllFromLinkedList(&stopWords_);
  }
  // Copies the words in list order, so comparing the result checks the sorting as well as the
  // content.
  std::vector<std::string> Words() const {
    std::vector<std::string> out;
    for (RecordNode* w = words_; w; w = w->next) out.push_back(RecordData<WordRecord>(w)->word);
    return out;
  }
  // Finds the word through FindWord and joins the topics of its blocks in chain order. An unknown
  // word gives an empty vector, so callers need no null check.
  std::vector<uint32_t> Topics(const char* word) const {
    std::vector<uint32_t> out;
    RecordNode* record = FindWord(index_, word);
    if (!record) return out;
    for (RecordNode* b = RecordData<WordRecord>(record)->blocks; b; b = b->next)
      for (int i = 0; i < RecordData<TopicBlock>(b)->count; ++i)
        out.push_back(RecordData<TopicBlock>(b)->topics[i]);
    return out;
  }

  unsigned char wordChars_[256]{};
  unsigned char letterBuckets_[256]{};
  RecordNode* words_ = nullptr;
  // Each entry is the first word of its bucket within words_, or null while the bucket has no
  // word.
  RecordNode* buckets_[kLetterBuckets]{};
  RecordNode* stopWords_ = nullptr;
  SortedWordTable table_;
  WordIndex index_{};
};

TEST_F(WordIndexTest, CollectsSortedLowerCaseWordsOncePerTopic) {
  // With both switches off, "2003" and "a" are dropped. Quotes around a word fall away, but an
  // apostrophe inside one stays, so "don't" and "zebra's" are words of their own.
  CollectWords(index_, "Zebra's hyphenated-words don't; 'quoted' words' ZEBRA zebra 2003 a",
               false, false, 1);
  // Named references separate words and leave no "amp" or "nbsp" behind. The numeric one is a
  // curly apostrophe, which is dropped at the start of "tis".
  CollectWords(index_, "Apple &amp; zebra &#8217;tis &nbsp;&gt;", false, false, 2);
  EXPECT_EQ(Words(), (std::vector<std::string>{"apple", "don't", "hyphenated-words", "quoted",
                                               "tis", "words", "zebra", "zebra's"}));
  EXPECT_EQ(Topics("zebra"), (std::vector<uint32_t>{1, 2}));
  // Counts topics, not occurrences: "zebra" occurs three times, twice of them in topic 1.
  EXPECT_EQ(RecordData<WordRecord>(FindWord(index_, "zebra"))->topicCount, 2);
  EXPECT_EQ(buckets_[letterBuckets_['a']], words_);
  // "zebra" sorts before "zebra's", so it is the head of their bucket.
  EXPECT_EQ(RecordData<WordRecord>(buckets_[letterBuckets_['z']])->word, std::string("zebra"));
}

// Words of every script: letters of any alphabet belong to words, case is
// folded on characters, runs of Chinese and Japanese are kept as
// overlapping pairs, and a word is cut on a whole character.
TEST_F(WordIndexTest, WordsOfEveryScript) {
  // The first two words differ only in case and must end as one. The curly apostrophe in the last
  // is stored as a plain one, which is why the lookup below uses "don't".
  CollectWords(index_,
               "\xD0\x98\xD0\xB3\xD1\x80\xD1\x8B \xD0\x98\xD0\x93\xD0\xA0\xD0\xAB, "
               "\xC3\x89t\xC3\xA9 don\xE2\x80\x99t",
               false, false, 1);
  // Tokyo Tower: two Han characters, then Katakana.
  CollectWords(index_,
               "\xE6\x9D\xB1\xE4\xBA\xAC\xE3\x82\xBF\xE3\x83\xAF\xE3\x83\xBC "
               "\xE6\x97\xA5 Windows\xE6\x9C\x8D\xE5\x8A\xA1",
               false, false, 2);
  // Thirty Cyrillic letters: 60 bytes, cut to the 15 letters that fit.
  std::string longWord;
  for (int i = 0; i < 30; ++i) longWord += "\xD0\xB0";
  CollectWords(index_, longWord.c_str(), false, false, 3);
  EXPECT_EQ(Topics("\xD0\xB8\xD0\xB3\xD1\x80\xD1\x8B"), (std::vector<uint32_t>{1}));  // "игры" once
  EXPECT_EQ(RecordData<WordRecord>(FindWord(index_, "\xD0\xB8\xD0\xB3\xD1\x80\xD1\x8B"))->topicCount, 1);
  EXPECT_EQ(Topics("\xC3\xA9t\xC3\xA9"), (std::vector<uint32_t>{1}));
  EXPECT_EQ(Topics("don't"), (std::vector<uint32_t>{1}));
  // The run of five characters gives four pairs, each sharing a character with the next. A
  // character standing alone is kept by itself even with the one-letter switch off, and a change
  // of script ends a word, so "windows" is separate from the two characters after it.
  for (const char* pair : {"\xE6\x9D\xB1\xE4\xBA\xAC", "\xE4\xBA\xAC\xE3\x82\xBF",
                           "\xE3\x82\xBF\xE3\x83\xAF", "\xE3\x83\xAF\xE3\x83\xBC",
                           "\xE6\x97\xA5", "windows", "\xE6\x9C\x8D\xE5\x8A\xA1"}) {
    SCOPED_TRACE(pair);
    EXPECT_EQ(Topics(pair), (std::vector<uint32_t>{2}));
  }
  std::string cut;
  // Fifteen letters take 30 bytes. A word holds at most 31, as the test of long words shows, so a
  // sixteenth letter would be split in the middle.
  for (int i = 0; i < 15; ++i) cut += "\xD0\xB0";
  EXPECT_EQ(Topics(cut.c_str()), (std::vector<uint32_t>{3}));
  for (const std::string& word : Words()) EXPECT_TRUE(tsl::IsValidUtf8(word)) << word;
}

TEST_F(WordIndexTest, DigitAndOneLetterSwitches) {
  CollectWords(index_, "2003 x", true, true, 1);
  EXPECT_EQ(Words(), (std::vector<std::string>{"2003", "x"}));
}

TEST_F(WordIndexTest, SixtyFifthTopicStartsASecondBlock) {
  // Topics 1 to 64 fill the first block, and 65 is the first that needs another. The word's own
  // count runs on over both blocks.
  for (uint32_t topic = 1; topic <= 65; ++topic) CollectWords(index_, "common", false, false, topic);
  RecordNode* word = FindWord(index_, "common");
  ASSERT_NE(word, nullptr);
  RecordNode* first = RecordData<WordRecord>(word)->blocks;
  ASSERT_NE(first->next, nullptr);
  EXPECT_EQ(RecordData<TopicBlock>(first)->count, 64);
  EXPECT_EQ(RecordData<TopicBlock>(first->next)->count, 1);
  EXPECT_EQ(RecordData<WordRecord>(word)->topicCount, 65);
}

// The table's memory goes with a list emptied elsewhere, and the table
// then serves the next list alone: its words, none of the old list's, in
// order, found with their topics (the old list's words many, so that the
// table's memory held more than one block of them).
TEST_F(WordIndexTest, AListEmptiedElsewhereLeavesTheTableToTheNextList) {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "old" + std::to_string(i) + " ";
  CollectWords(index_, text.c_str(), false, false, 1);
  ASSERT_NE(FindWord(index_, "old2999"), nullptr);
  DeleteAllFromLinkedList(&words_);
  // The heads still point at the freed words and must be cleared along with the list.
  for (RecordNode*& bucket : buckets_) bucket = nullptr;
  // "old7" was in the old list too. Finding it with topic 2 alone shows that a new record was made
  // and nothing of topic 1 was carried over.
  CollectWords(index_, "new zebra old7 alpha", false, false, 2);
  CollectWords(index_, "zebra", false, false, 3);
  EXPECT_EQ(Words(), (std::vector<std::string>{"alpha", "new", "old7", "zebra"}));
  EXPECT_EQ(FindWord(index_, "old2999"), nullptr);
  EXPECT_EQ(Topics("zebra"), (std::vector<uint32_t>{2, 3}));
  EXPECT_EQ(Topics("old7"), (std::vector<uint32_t>{2}));
}

TEST_F(WordIndexTest, LongWordsAreCutAndStopWordsSkipped) {
  // The node and its word record share one allocation, with the record right behind the node. The
  // list takes the record over, and TearDown frees it.
  RecordNode* stop = static_cast<RecordNode*>(AllocateMemory(sizeof(RecordNode) + sizeof(WordRecord)));
  stop->type = REC_WORD;
  lstrcpyA(RecordData<WordRecord>(stop)->word, "the");
  AppendToLinkedList(&stopWords_, nullptr, stop, nullptr);
  // This array lives only as long as the test body, which is enough because TearDown does not use
  // index_.
  RecordNode* stopBuckets[kLetterBuckets]{};
  stopBuckets[letterBuckets_['t']] = stop;
  index_.stopWords = stopWords_;
  index_.stopWordBuckets = stopBuckets;
  // "The" is matched after its case is folded, so the lower-case stop word catches it. The hundred
  // letters are cut to 31.
  CollectWords(index_, ("The " + std::string(100, 'w')).c_str(), false, false, 1);
  EXPECT_EQ(Words(), (std::vector<std::string>{std::string(31, 'w')}));
}

TEST_F(WordIndexTest, TopicWordsComeFromTextBetweenTagsOfSearchableTopics) {
  TopicRecord topic{};
  topic.number = 7;
  topic.level = 2;
  topic.options = TOPIC_OPTION_SEARCHABLE;
  // The file name and the title stand inside the tag and give no words, while the link's text
  // does.
  CollectTopicWords(index_, topic, "lead <a href=\"hidden.htm\" title=\"secret\">link</a> tail", 0);
  EXPECT_EQ(Words(), (std::vector<std::string>{"lead", "link", "tail"}));
  topic.level = 9;  // popups contribute nothing
  CollectTopicWords(index_, topic, "popup", 0);
  EXPECT_EQ(FindWord(index_, "popup"), nullptr);
}

// The index of a real vocabulary: the words of every page Word saved (in
// their own languages and scripts) and words that start or end with a
// hyphen, collected topic by topic. The list is in the collation's order
// with no word twice, each bucket starts at the first of its words, and
// every word holds its topics once each, in order.
TEST_F(WordIndexTest, RealVocabularyIsSortedWithBucketHeadsAndOrderedTopics) {
  const std::vector<std::string> paths = converttest::WordPages();
  ASSERT_FALSE(paths.empty()) << "the folder of Word pages (TSL_WORDHTML) is missing";
  uint32_t topic = 0;
  for (const std::string& path : paths) {
    converttest::Document page(tsltest::ReadFileBytes(path));
    ASSERT_TRUE(page.opened()) << path;
    std::string text;
    char c = 0;
    while (ReadBufferedByte(page.get(), &c)) {
      text += c;
      // A topic per few lines, so that words recur over many topics.
      if (c == '\n' && text.size() > 400) {
        CollectWords(index_, text.c_str(), true, true, ++topic);
        text.clear();
      }
    }
    // The rest after the last cut gets a topic of its own. The counter runs on over all pages, so
    // topic numbers rise through the whole vocabulary.
    CollectWords(index_, text.c_str(), true, true, ++topic);
  }
  CollectWords(index_, "-v --help co-op coop -xylo xylo- 0xylo _under", true, true, ++topic);
  // The same words in other case must join the records made by the line above, which gives them
  // the last two topics.
  CollectWords(index_, "XYLO- -V Coop 0XYLO", true, true, ++topic);

  ASSERT_NE(words_, nullptr);
  RecordNode* firstOfBucket[kLetterBuckets]{};
  int listed = 0;
  for (RecordNode* w = words_; w; w = w->next, ++listed) {
    const WordRecord* word = RecordData<WordRecord>(w);
    if (w->next) {
      // Strictly less, so a word listed twice fails here just as a wrong order does.
      EXPECT_LT(CompareWords(word->word, RecordData<WordRecord>(w->next)->word), 0)
          << word->word << " / " << RecordData<WordRecord>(w->next)->word;
    }
    if (w->next) {
      EXPECT_EQ(w->next->prev, w);
    }
    const int bucket = WordBucket(letterBuckets_, word->word);
    // The walk follows list order, so the first word met in a bucket is the one its head must
    // point at.
    if (!firstOfBucket[bucket]) firstOfBucket[bucket] = w;
    std::vector<uint32_t> topics = Topics(word->word);
    EXPECT_EQ(static_cast<size_t>(word->topicCount), topics.size()) << word->word;
    for (size_t i = 1; i < topics.size(); ++i) EXPECT_LT(topics[i - 1], topics[i]) << word->word;
  }
  // Keeps the checks above from passing on a nearly empty list.
  EXPECT_GT(listed, 1000);
  // Buckets without words are compared too: both sides must be null.
  for (int b = 0; b < kLetterBuckets; ++b) EXPECT_EQ(buckets_[b], firstOfBucket[b]) << "bucket " << b;
  for (const char* word : {"xylo-", "-v", "0xylo"})
    EXPECT_EQ(Topics(word), (std::vector<uint32_t>{topic - 1, topic})) << word;
}

TEST(WordCharTable, FileLinesOverrideTheDefaults) {
  tsltest::TempDir dir;
  const std::string project = dir.file("manual.tsl");
  // Each line gives a character's hexadecimal code and 1 for a word character or 0 for a
  // separator: 2D is the hyphen, 5F the underscore. The last three lines are not usable entries,
  // and loading must succeed in spite of them.
  tsltest::WriteFileBytes(dir.file("manual.dlm"), "2D=0\r\n5F=1\r\nnot a line\r\n1FF=1\r\nzz=1\r\n");
  unsigned char table[256];
  ASSERT_TRUE(LoadWordCharTable(table, project.c_str(), nullptr));
  EXPECT_TRUE(IsWordSeparator(table, '-'));
  EXPECT_FALSE(IsWordSeparator(table, '_'));
  EXPECT_FALSE(IsWordSeparator(table, '\''));
  EXPECT_FALSE(IsWordSeparator(table, 'e'));
  EXPECT_TRUE(IsWordSeparator(table, ' '));
  tsltest::WriteFileBytes(dir.file("tessaline.dlm"), "41=0\r\n");
  // There is no .dlm file named after this project, so the one in the folder passed last applies.
  // The hyphen belongs to words again, which shows that each load starts from the defaults and not
  // from the table's earlier content.
  ASSERT_TRUE(LoadWordCharTable(table, dir.file("other.tsl").c_str(), dir.path().c_str()));
  EXPECT_TRUE(IsWordSeparator(table, 'A'));
  EXPECT_FALSE(IsWordSeparator(table, '-'));
}

TEST(LetterBuckets, LettersSortIntoTheirBuckets) {
  unsigned char buckets[256];
  BuildLetterBucketTable(buckets);
  // Letters count from 1 without regard to case, so 'm' is 13. Bucket 0 takes what is not a
  // letter, such as digits.
  EXPECT_EQ(buckets['a'], 1);
  EXPECT_EQ(buckets['A'], 1);
  EXPECT_EQ(buckets['m'], 13);
  EXPECT_EQ(buckets['z'], 26);
  EXPECT_EQ(buckets['1'], 0);
}

}  // namespace
