// Element names compared as the converter's tables of names need it.
#pragma once

#include <string_view>

#include "common/text/text_compare.h"

namespace element_names_detail {

// Whether two names differ in their first letters, where both are ASCII.
inline bool FirstLettersDiffer(char a, char b) {
  const auto x = static_cast<unsigned char>(a);
  const auto y = static_cast<unsigned char>(b);
  if (!x || !y || ((x | y) & 0x80)) return false;
  auto folded = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c; };
  return folded(x) != folded(y);
}

}  // namespace element_names_detail

// Equal without regard to case, as EqualNoCase says. Every tag is held
// against tables of names (handlers, empty elements, the layout's blocks,
// breaks and rules), and almost every pair differs in its first letter:
// that is told here without the call. A pair whose first bytes lie beyond
// ASCII, or are alike, is compared whole.
inline bool SameElementName(std::string_view a, std::string_view b) {
  if (!a.empty() && !b.empty() && element_names_detail::FirstLettersDiffer(a[0], b[0])) return false;
  return EqualNoCase(a, b);
}

inline bool SameElementName(const char* a, const char* b) {
  if (element_names_detail::FirstLettersDiffer(a[0], b[0])) return false;
  return EqualNoCase(a, b);
}
