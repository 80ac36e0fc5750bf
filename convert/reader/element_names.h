// Element names compared as the converter's tables of names need it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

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

inline unsigned char FoldedAscii(char c) {
  const auto x = static_cast<unsigned char>(c);
  return x >= 'A' && x <= 'Z' ? static_cast<unsigned char>(x + ('a' - 'A')) : x;
}

inline bool IsAscii(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) & 0x80) return false;
  return true;
}

inline bool SameAsciiName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldedAscii(a[i]) != FoldedAscii(b[i])) return false;
  return true;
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

// A table of names that finds a name's place in one step: an ASCII name
// among the few of its length and first letter (where SameElementName
// answers as an ASCII comparison does), another against each name in turn
// as SameElementName holds it. Every tag meets several such tables; held
// against each of their names, it paid for each.
class ElementNameIndex {
 public:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  // The names' places are the order they are added in.
  void Add(std::string_view name) {
    names_.push_back(name);
    if (!name.empty() && element_names_detail::IsAscii(name))
      buckets_[BucketOf(name)].push_back(static_cast<uint16_t>(names_.size() - 1));
    else
      others_.push_back(static_cast<uint16_t>(names_.size() - 1));
  }

  // The place of the first name that SameElementName holds equal, or kNone.
  size_t Find(std::string_view name) const {
    if (!name.empty() && element_names_detail::IsAscii(name)) {
      size_t found = kNone;
      for (uint16_t at : buckets_[BucketOf(name)]) {
        if (element_names_detail::SameAsciiName(names_[at], name)) {
          found = at;
          break;
        }
      }
      // A name beyond ASCII may still fold to it (and come first).
      for (uint16_t at : others_)
        if (at < found && SameElementName(name, names_[at])) return at;
      return found;
    }
    for (size_t at = 0; at < names_.size(); ++at)
      if (SameElementName(name, names_[at])) return at;
    return kNone;
  }

 private:
  static constexpr size_t kBuckets = 64;
  static size_t BucketOf(std::string_view name) {
    return (element_names_detail::FoldedAscii(name[0]) * 7u + name.size()) % kBuckets;
  }

  std::vector<std::string_view> names_;
  std::array<std::vector<uint16_t>, kBuckets> buckets_;
  std::vector<uint16_t> others_;
};
