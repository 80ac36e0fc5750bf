// Text comparisons for record keys, names and paths. The suite's texts are
// UTF-8, so names are compared without regard to case letter by letter, in
// every script (Übung and übung, Обзор and обзор are one name), never
// through the locale's byte order. A byte that starts no UTF-8 character
// (text of an older project, in Latin-1) counts as the Latin-1 letter.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The text of a fixed buffer: up to the first zero byte, never past the end.
template <size_t N>
inline std::string_view FieldText(const char (&buffer)[N]) {
  return std::string_view(buffer, strnlen(buffer, N));
}

// A-Z folded to a-z, every other byte compared as it is; < 0, 0 or > 0.
int CompareAsciiNoCase(std::string_view a, std::string_view b);

// Names compared without regard to case (file names and record names as
// a user sees them): < 0, 0 or > 0, by the code points of the letters in
// small case. This is the suite's one case-blind order of names.
int CompareNoCase(std::string_view a, std::string_view b);
// Equal without regard to case.
bool EqualNoCase(std::string_view a, std::string_view b);
// The same for two texts ending in a zero byte: the converter asks it for
// every tag against its tables of names, which mostly differ in their first
// letters, so neither text is measured first.
bool EqualNoCase(const char* a, const char* b);
// The text with case folded as EqualNoCase folds it: texts equal without
// regard to case have the same key (for hash sets of names).
std::string FoldedNoCase(std::string_view text);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// The text with A-Z as a-z (markup's names: elements, attributes, CSS).
std::string AsciiLower(std::string_view text);
// As AsciiLower, into out (room for the text's bytes), for a name lowered
// on the stack rather than in a string of its own.
std::string_view AsciiLowerInto(std::string_view text, char* out);
// The text without the white space (blanks, tabs, line ends) around it.
std::string_view TrimmedSpace(std::string_view text);
