/*
 * Compares text without regard to case, and lowers and trims it. One folding changes A-Z alone;
 * the other decodes a letter at a time and uses the first for bytes below 0x80. The equality tests
 * start with the cheap folding and hand the rest to the ordered comparison at the first byte from
 * 0x80 up. Folded keys come from the same decoder, so they agree with that equality.
 */
#include "common/text/text_compare.h"

#include <cstdint>

#include "common/text/text_encoding.h"

namespace {

unsigned char FoldAscii(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// The letter at text[*at] in small case, *at moved past it. A byte that
// starts no UTF-8 character is read as Latin-1 (older projects).
uint32_t NextFolded(std::string_view text, size_t* at) {
  const unsigned char lead = static_cast<unsigned char>(text[*at]);
  if (lead < 0x80) {
    ++*at;
    return FoldAscii(lead);
  }
  size_t length = 1;
  uint32_t code = tsl::DecodeUtf8At(text, *at, &length);
  // A real U+FFFD takes three bytes, so length 1 marks a byte that failed to decode: a lone 0xDC
  // counts as code 0xDC.
  if (code == 0xFFFD && length == 1) code = lead;
  *at += length;
  return tsl::LowerCode(code);
}

}  // namespace

int CompareAsciiNoCase(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Folding to small letters puts '_' (95) before the letters: "a_" sorts before "aB", as 95 <
    // 98.
    const unsigned char x = FoldAscii(static_cast<unsigned char>(a[i]));
    const unsigned char y = FoldAscii(static_cast<unsigned char>(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

int CompareNoCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const uint32_t x = NextFolded(a, &i);
    const uint32_t y = NextFolded(b, &j);
    if (x != y) return x < y ? -1 : 1;
  }
  // With no difference found, the text that ran out first sorts first.
  if (i == a.size() && j == b.size()) return 0;
  return i == a.size() ? -1 : 1;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  // Names of elements, attributes and styles are ASCII and mostly differ in
  // their first letters: compared bytewise until a character that needs
  // decoding. A text that ends first is shorter by a character, never equal.
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  size_t i = 0;
  for (; i < common; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    // Everything before i was ASCII in both texts, so the cut splits no character.
    if ((x | y) & 0x80) return CompareNoCase(a.substr(i), b.substr(i)) == 0;
    if (FoldAscii(x) != FoldAscii(y)) return false;
  }
  return a.size() == b.size();
}

bool EqualNoCase(const char* a, const char* b) {
  size_t i = 0;
  for (;; ++i) {
    const auto x = static_cast<unsigned char>(a[i]);
    const auto y = static_cast<unsigned char>(b[i]);
    // A zero byte against one from 0x80 up compares here as an empty rest; against ASCII the next
    // test fails. Neither text is read past its end.
    if ((x | y) & 0x80) return CompareNoCase(a + i, b + i) == 0;
    if (FoldAscii(x) != FoldAscii(y)) return false;
    if (x == 0) return true;
  }
}

std::string FoldedNoCase(std::string_view text) {
  std::string folded;
  folded.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    // A stray byte comes out as UTF-8, so the key can outgrow the reserved size.
    const uint32_t code = NextFolded(text, &at);
    if (code < 0x80)
      folded += static_cast<char>(code);
    else
      tsl::AppendUtf8(folded, code);
  }
  return folded;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  // An empty prefix matches any text.
  return text.size() >= prefix.size() && EqualNoCase(text.substr(0, prefix.size()), prefix);
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text.size(), '\0');
  AsciiLowerInto(text, lower.data());
  return lower;
}

// Writes no zero byte; the view returned points into out.
std::string_view AsciiLowerInto(std::string_view text, char* out) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    out[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return {out, text.size()};
}

std::string_view TrimmedSpace(std::string_view text) {
  // Bytes from 0x80 up never count as space, so trimming cannot cut into a UTF-8 character.
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}
