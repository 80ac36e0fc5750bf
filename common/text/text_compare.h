// Byte-text comparisons for record keys, names and paths. The suite's texts
// are Latin-1 bytes, so case is folded on bytes, not through the locale.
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

// Equal without regard to case, Latin-1 capitals included (file names and
// record names as a user sees them).
bool EqualNoCase(std::string_view a, std::string_view b);
// The text with case folded as EqualNoCase folds it: texts equal without
// regard to case have the same key (for hash sets of names).
std::string FoldedNoCase(std::string_view text);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// The text with A-Z as a-z (markup's names: elements, attributes, CSS).
std::string AsciiLower(std::string_view text);
// The text without the white space (blanks, tabs, line ends) around it.
std::string_view TrimmedSpace(std::string_view text);
