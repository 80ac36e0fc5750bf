// The full-text word index filled in the second pass: a list of WordRecords
// (REC_WORD) sorted without regard to case in the user's collation, with the
// first word of each letter bucket, and per word the topics that hold it.
// Words are UTF-8: letters and digits of every script belong to words (the
// word-character table decides the ASCII ones), case is folded on
// characters, and runs of scripts written without blanks (Chinese,
// Japanese, Thai) are kept as overlapping pairs of characters.
#pragma once

#include <cstdint>

#include "interfaces/record_types.h"
#include "interfaces/records.h"
#include "convert/index/word_chars.h"
#include "convert/word_table.h"

// The build's tables the index works on.
struct WordIndex {
  RecordNode** words;                  // the sorted list
  RecordNode** wordBuckets;            // kLetterBuckets first words
  RecordNode* stopWords;               // sorted stop words (REC_WORD), may be null
  RecordNode* const* stopWordBuckets;  // kLetterBuckets first stop words, may be null
  const unsigned char* wordChars;      // 256
  const unsigned char* letterBuckets;  // 256
  SortedWordTable* table;              // what the build keeps beside the sorted list
};

// The record of the word on the sorted list (buckets may be null), added
// in its place when it is not there yet; null when memory ran out. Words
// longer than kWordChars bytes are cut on a whole character. Each bucket
// holds the first of its words in the list's order. table is the one the
// build keeps beside that list (a list emptied or refilled elsewhere is
// noticed by its head).
RecordNode* AddSortedWord(SortedWordTable& table, RecordNode** words, RecordNode** buckets,
                          const unsigned char* letterBuckets, const char* word);

// Order of the index: the user's collation without regard to case.
int CompareWords(const char* a, const char* b);
// The letter bucket of a word: by the table for an ASCII first byte, else
// by where its first character sorts among the letters A to Z.
int WordBucket(const unsigned char* letterBuckets, const char* word);

bool StartsWithDigit(const char* text);
bool IsStopWord(const WordIndex& index, const char* word);

// Adds every word of text to the index for the topic.
void CollectWords(const WordIndex& index, const char* text, bool oneLetterWords, bool digitWords,
                  uint32_t topic);
// The words of a paragraph's page text (the text between its tags), for a
// contents topic (level 1-8) marked searchable; nothing for other topics.
void CollectTopicWords(const WordIndex& index, const TopicRecord& topic, const char* paragraph,
                       uint32_t linksFlags);

// The word's record, or null.
RecordNode* FindWord(const WordIndex& index, const char* word);
