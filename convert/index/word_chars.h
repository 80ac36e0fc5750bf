// Which bytes belong to words (the word-character table, 256 entries, 0 for
// a separator) and the letter bucket (0-27) of a word by its first byte.
#pragma once

#include <cstdint>
#include <string>

constexpr int kLetterBuckets = 28;

// Fills the table: letters and digits (IsCharAlphaNumericA), "-" and the
// apostrophe belong to words, and so do the bytes from 128 up (text is
// UTF-8; the classes of those characters come from the system); then the first word-character file found
// sets entries: "<project>.dlm" beside the project file, then in the
// program folder "tessaline_<LANG>.dlm" (the system's abbreviated language
// name) and "tessaline.dlm". Either path may be null or empty. The file's
// path goes to *found (empty when there is none) and *cut says whether it
// was longer than kWordCharFileBytes (the rest not read). False when a file
// was found but could not be read (the system's reason in GetLastError):
// the table then holds the standard characters alone.
[[nodiscard]] bool LoadWordCharTable(unsigned char table[256], const char* projectPath, const char* programDir,
                                     std::string* found = nullptr, bool* cut = nullptr);
// The first locale file of that extension (".dlm", ".stp") that exists:
// beside the project, then "tessaline_<LANG>" and "tessaline" in the
// program folder; empty when there is none.
std::string FindLocaleFile(const char* projectPath, const char* programDir, const char* extension);
// The most of a word-character file that is read: its lines name at most
// the 128 ASCII bytes, so a longer one is no such file.
constexpr uint32_t kWordCharFileBytes = 64 * 1024;
// Reads the lines "XX=value" (hex byte, decimal value) of one file into
// the table, at most kWordCharFileBytes of it (*cut, when given, says
// whether it held more); false when it cannot be opened or read, or is no
// file on a disk (a device, a pipe).
[[nodiscard]] bool ReadWordCharFile(unsigned char table[256], const char* path, bool* cut = nullptr);

inline bool IsWordSeparator(const unsigned char table[256], char c) {
  return table[static_cast<unsigned char>(c)] == 0;
}

// Entry b: 0 when the one-character text b sorts before "A", 27 after "Z",
// else the letter (1 for A) it sorts with, in the user's collation.
void BuildLetterBucketTable(unsigned char buckets[256]);

// The bucket of a character (a code point) by the same rule.
int LetterBucketOfCode(uint32_t code);

inline int GetWordBucket(const unsigned char buckets[256], const char* word) {
  return buckets[static_cast<unsigned char>(word[0])];
}
