/*
 * Cuts a field code into words, one per call: the caller passes the returned pointer back in until
 * null comes back. Escapes are decoded only between double quotes.
 */
#include "addins/tslauthor/word/field_words.h"

#include <cctype>

namespace author {

namespace {

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

const char* NextFieldWord(const char* text, std::string* word) {
  word->clear();
  if (!text) return nullptr;
  while (*text == ' ') ++text;
  if (!*text) return nullptr;
  bool quoted = false;
  while (*text && (quoted || *text != ' ')) {
    const char c = *text;
    // Quotes switch the mode and are not copied, so "" gives an empty word with a non-null return.
    if (c == '"') {
      quoted = !quoted;
      ++text;
    } else if (quoted && c == '%' && Hex(text[1]) >= 0 && Hex(text[2]) >= 0) {
      const char value = static_cast<char>(Hex(text[1]) * 16 + Hex(text[2]));
      // "%00" is consumed but adds nothing to the word.
      if (value) *word += value;
      text += 3;
    } else if (quoted && c == '/') {
      *word += '\\';
      ++text;
    } else if (quoted && c == '\\' && text[1] == '\\') {
      *word += '\\';
      text += 2;
    } else {
      *word += c;
      ++text;
    }
  }
  return text;
}

}  // namespace author
