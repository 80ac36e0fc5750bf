#include "convert/reader/link_text.h"

#include <windows.h>

#include <cstring>

#include "common/text/text_encoding.h"
#include "common/text/text_compare.h"
#include "common/files/xml_escape.h"

namespace {

// Longest reference name looked at between "&" and ";".
constexpr size_t kReferenceChars = 12;

class PlainTextWriter {
 public:
  PlainTextWriter(char* out, size_t maximum) : out_(out), maximum_(maximum) {}

  void Put(char c) {
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    // Blank runs fold to one; a text never starts with a blank.
    if (c == ' ' && (length_ == 0 || out_[length_ - 1] == ' ')) return;
    if (length_ >= maximum_) return;
    out_[length_++] = c;
  }
  void Finish() { out_[length_] = 0; }

 private:
  char* out_;
  size_t maximum_;
  size_t length_ = 0;
};

}  // namespace

size_t MarkupTagEnd(std::string_view text, size_t start) {
  char quote = 0;
  for (size_t i = start + 1; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return i;
    }
  }
  return text.size();
}

namespace {

// Decodes the reference at text[start] ("&"); returns the characters
// consumed (0 when it is not a reference that is decoded).
size_t DecodeReference(std::string_view text, size_t start, PlainTextWriter* out) {
  const size_t semicolon = text.find(';', start + 1);
  if (semicolon == std::string_view::npos || semicolon - start - 1 > kReferenceChars) return 0;
  const std::string_view name = text.substr(start + 1, semicolon - start - 1);
  if (name == "nbsp" || name == "#160") {
    out->Put(' ');
    return name.size() + 2;
  }
  // "&copy;" and the like: the character itself, as the page would show it.
  const int32_t code = tsl::CharacterReferenceCode(name);
  if (code <= 0) return 0;
  std::string character;
  tsl::AppendUtf8(character, static_cast<uint32_t>(code));
  for (char c : character) out->Put(c);
  return name.size() + 2;
}

bool IsWordByte(char c) {
  const auto byte = static_cast<unsigned char>(c);
  // Bytes from 128 up are UTF-8 of letters of other scripts.
  return byte >= 128 || isalnum(byte) != 0;
}

// Removes [start, end) of the paragraph.
void CutTextBuffer(TextBuffer* paragraph, int start, int end) {
  char* text = paragraph->text;
  memmove(text + start, text + end, paragraph->position - end + 1);
  paragraph->room += end - start;
  paragraph->position -= end - start;
}

// The last word of the paragraph: [start, end) and the end of the blanks
// after it. Tags at the end are stepped over.
struct WordSpan {
  int start = 0;
  int end = 0;
  int blanksEnd = 0;
};

bool FindLastWord(const TextBuffer* paragraph, WordSpan* span) {
  if (!paragraph->text) return false;
  const char* text = paragraph->text;
  int i = paragraph->position;
  for (;;) {
    while (i > 0 && text[i - 1] == ' ') --i;
    if (i > 0 && text[i - 1] == '>') {
      int open = i - 1;
      while (open > 0 && text[open] != '<') --open;
      if (text[open] != '<') return false;
      i = open;
      continue;
    }
    break;
  }
  const int end = i;
  while (i > 0 && text[i - 1] != ' ' && text[i - 1] != '>') --i;
  if (i == end) return false;
  int blanksEnd = end;
  while (blanksEnd < paragraph->position && text[blanksEnd] == ' ') ++blanksEnd;
  *span = {i, end, blanksEnd};
  return true;
}

}  // namespace

void HtmlToPlainText(const char* text, char* out, int maximum) {
  const std::string_view fragment = text ? text : "";
  PlainTextWriter writer(out, maximum > 0 ? static_cast<size_t>(maximum) : 0);
  for (size_t i = 0; i < fragment.size(); ++i) {
    const char c = fragment[i];
    if (c == '<') {
      i = MarkupTagEnd(fragment, i);
    } else if (c == '&') {
      const size_t used = DecodeReference(fragment, i, &writer);
      if (used)
        i += used - 1;
      else
        writer.Put(c);
    } else if (fragment.compare(i, 3, "\xE2\x80\x9C") == 0 ||
               fragment.compare(i, 3, "\xE2\x80\x9D") == 0) {
      // Word's curly quotes around field arguments are plain quotes.
      writer.Put('"');
      i += 2;
    } else if (fragment.compare(i, 2, "\xC2\xA0") == 0) {
      writer.Put(' ');
      i += 1;
    } else {
      writer.Put(c);
    }
  }
  writer.Finish();
}

bool CutLastWord(TextBuffer* paragraph, char* word, size_t size) {
  if (size) word[0] = 0;
  WordSpan span;
  if (!FindLastWord(paragraph, &span)) return false;
  const size_t length = static_cast<size_t>(span.blanksEnd - span.start);
  const size_t kept = length < size ? length : size - 1;
  memcpy(word, paragraph->text + span.start, kept);
  word[kept] = 0;
  CutTextBuffer(paragraph, span.start, span.blanksEnd);
  return true;
}

bool CutPageWord(TextBuffer* paragraph, std::string_view pageWord) {
  WordSpan span;
  if (pageWord.empty() || !FindLastWord(paragraph, &span)) return false;
  const std::string_view word(paragraph->text + span.start, span.end - span.start);
  if (!StartsWithNoCase(word, pageWord)) return false;
  const char after = paragraph->text[span.start + pageWord.size()];
  if (after && IsWordByte(after)) return false;
  CutTextBuffer(paragraph, span.start, span.blanksEnd);
  return true;
}

void TruncateTextBuffer(TextBuffer* paragraph, int position) {
  if (!paragraph->text || position < 0 || position >= paragraph->position) return;
  CutTextBuffer(paragraph, position, paragraph->position);
}
