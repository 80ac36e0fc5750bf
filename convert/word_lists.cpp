/*
 * Recognises list markers and works out which list tags to open and close around each paragraph.
 * ReadListMarker gathers a marker's text and ClassifyListMarker turns it into an element, type and
 * start number. BeginListItem then only records in the shared ListLevels which level the coming
 * paragraph belongs to; PrepareListParagraph writes the tags and clears that record. The two must
 * therefore run in this order for each item, and a paragraph without a BeginListItem call before
 * it ends the open lists. CloseListLevels ends what is still open.
 */
#include "convert/word_lists.h"

#include <cstring>

#include "common/files/buffered_file.h"
#include "common/text/text_encoding.h"
#include "common/text/html_tag_reader.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "convert/convert_string_ids.h"
#include "convert/tag_reader.h"
#include "convert/tag_values.h"

namespace {

// Also the point where ClassifyListMarker stops adding digits: one more step from here gives at
// most 10000009, which fits an int32_t.
constexpr int32_t kLargestStart = 1000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The value of a Roman numeral of one case, or 0.
int RomanValue(std::string_view token) {
  auto digit = [](char c) {
    switch (c | 0x20) {
      case 'i': return 1;
      case 'v': return 5;
      case 'x': return 10;
      case 'l': return 50;
      case 'c': return 100;
      case 'd': return 500;
      case 'm': return 1000;
      default: return 0;
    }
  };
  int value = 0;
  for (size_t i = 0; i < token.size(); ++i) {
    const int d = digit(token[i]);
    // Bit 0x20 is the case of an ASCII letter, so mixed case such as "iV" is refused along with
    // any character that is no numeral.
    if (d == 0 || (token[i] & 0x20) != (token[0] & 0x20)) return 0;
    const int next = i + 1 < token.size() ? digit(token[i + 1]) : 0;
    // A digit before a larger one is subtracted: "xiv" is 10 - 1 + 5 = 14.
    value += next > d ? -d : d;
  }
  return value > 0 && value < 4000 ? value : 0;
}

ListMarker Bullet() { return ListMarker{"ul", 0, 1}; }

// The start is held between 1 and kLargestStart, so a marker "0." starts at 1.
ListMarker Numbered(char type, int32_t start) {
  ListMarker marker{"ol", type, start < 1 ? 1 : (start > kLargestStart ? kLargestStart : start)};
  return marker;
}

bool SymbolFontStyle(const RecordNode* tag) {
  const RecordNode* style = RecordData<TagRecord>(tag)->style;
  char family[128];
  if (!GetTagValue(style, "font-family", family, sizeof family)) return false;
  // The value may list several fonts, so the names are looked for anywhere in it, with case
  // significant.
  const std::string_view f = family;
  return f.find("Symbol") != f.npos || f.find("Wingdings") != f.npos ||
         f.find("Webdings") != f.npos;
}

// Text past the limit is dropped without stopping the reader, which still has to reach the end of
// the block.
void AppendMarkerChar(std::string* text, char c) {
  if (text->size() < static_cast<size_t>(kListMarkerChars)) text->push_back(c);
}

}  // namespace

ListMarker ClassifyListMarker(std::string_view text, bool symbolFont) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (symbolFont || text.empty()) return Bullet();
  if (text.front() == '(') text.remove_prefix(1);
  size_t end = 0;
  // A dot followed by a digit belongs to the token, any other dot ends it: "1.2." gives "1.2" and
  // "12." gives "12".
  while (end < text.size() && text[end] != ')' && text[end] != ' ' &&
         (text[end] != '.' || (end + 1 < text.size() && IsDigit(text[end + 1]))))
    ++end;
  const std::string_view token = text.substr(0, end);
  const bool punctuated = end < text.size() && (text[end] == '.' || text[end] == ')');
  if (token.empty()) return Bullet();
  // "12." and "1.2." (the item's own number is the last one).
  bool numeric = true;
  for (char c : token) numeric = numeric && (IsDigit(c) || c == '.');
  if (numeric && IsDigit(token.back())) {
    // Only the digits after the last dot count, so "1.2" starts at 2.
    const size_t dot = token.rfind('.');
    int32_t start = 0;
    for (char c : token.substr(dot == token.npos ? 0 : dot + 1))
      start = start > kLargestStart ? start : start * 10 + (c - '0');
    return Numbered(0, start);
  }
  // Letters and Roman numerals need their "." or ")": a lone "o" is a bullet.
  if (!punctuated) return Bullet();
  // A single letter other than "i" is taken as a letter even if it is a numeral: "c)" is item 3 of
  // an "a" list, not 100, while "i." is Roman 1 and "ii." Roman 2.
  if (const int roman = RomanValue(token); roman && (token.size() > 1 || (token[0] | 0x20) == 'i'))
    return Numbered(token[0] & 0x20 ? 'i' : 'I', roman);
  if (token.size() == 1 && IsLetter(token[0]))
    return Numbered(token[0] & 0x20 ? 'a' : 'A', (token[0] | 0x20) - 'a' + 1);
  return Bullet();
}

ListMarker ReadListMarker(BufferedFile* file, const ConvertHost& host) {
  std::string text;
  bool symbolFont = false;
  // The caller has already read the opening tag, so one block is open from the start.
  int depth = 1;
  char c = 0;
  const BufferedFileMark start = MarkBufferedFile(file);
  while (depth > 0 && ReadBufferedByte(file, &c)) {
    if (c == '<') {
      StyleKind kind = STYLE_OTHER;
      RecordNode* tag = ReadNextTag(file, host, &kind, 1);
      if (!tag) break;
      // The view points into the tag's record and must not be used after DeleteTagRecord.
      const std::string_view name = RecordData<TagRecord>(tag)->name;
      if (name == "!--")
        SkipHtmlComment(file);
      else if (name == "![if")
        ++depth;
      else if (name == "![endif]")
        --depth;
      else if (name[0] != '/' && SymbolFontStyle(tag) && text.find_first_not_of(' ') == text.npos)
        symbolFont = true;  // the font the bullet character is set in
      DeleteTagRecord(&tag);
    } else if (c == '&') {
      std::string reference;
      while (ReadBufferedByte(file, &c) && c != ';' && c != '<' && reference.size() < 31)
        reference.push_back(c);
      // The "<" that cut the reference short starts a tag, so it goes back for the main loop to
      // read.
      if (c == '<') file->pushedBack = c;
      const int32_t code = tsl::CharacterReferenceCode(reference);
      if (code == 160)
        AppendMarkerChar(&text, ' ');
      else if (code > 0 && code < 0x80)
        AppendMarkerChar(&text, static_cast<char>(code));
      else
        AppendMarkerChar(&text, '?');  // no ASCII letter or digit
    } else {
      const auto byte = static_cast<unsigned char>(c);
      AppendMarkerChar(&text, byte == '\t' || byte == '\r' || byte == '\n' ? ' ' : c);
    }
  }
  if (depth > 0) {
    // A marker block that never ends would take the rest of the document
    // with it; the paragraph goes on where the block began.
    ReportConvertMessage(host, 3, IDS_CONVERT_COMMENT_UNCLOSED, "<![if !supportLists]>");
    ReturnToBufferedMark(file, start);
    return ClassifyListMarker("", false);
  }
  return ClassifyListMarker(text, symbolFont);
}

std::string ListClassKey(std::string_view className) {
  for (std::string_view suffix : {"CxSpFirst", "CxSpMiddle", "CxSpLast"})
    if (className.size() > suffix.size() &&
        EqualNoCase(className.substr(className.size() - suffix.size()), suffix))
      return std::string(className.substr(0, className.size() - suffix.size()));
  return std::string(className);
}

void BeginListItem(ListLevels* lists, const ConvertHost& host, const ListMarker& marker,
                   const char* paragraphClass) {
  // Cut to the length a level can store, so that a long class still equals its stored copy.
  const std::string key = ListClassKey(paragraphClass ? paragraphClass : "").substr(0, kListClassChars);
  lists->listItem = 1;
  for (int i = 0; i < lists->depth; ++i) {
    const ListLevel& level = lists->levels[i];
    if (strcmp(level.element, marker.element) == 0 && EqualNoCase(level.className, key)) {
      // Levels deeper than the match are closed later by PrepareListParagraph: with three open and
      // a match at the outermost, keepDepth is 1 and two end tags follow. The numbering type is
      // not compared.
      lists->keepDepth = i + 1;
      return;
    }
  }
  if (lists->depth >= kListLevels) {
    if (!lists->reported) {
      char count[16];
      wsprintfA(count, "%d", kListLevels);
      ReportConvertMessage(host, 3, IDS_CONVERT_LISTS_TOO_DEEP, count);
      lists->reported = 1;
    }
    // The last level takes over the item's class, since PrepareListParagraph would otherwise find
    // a different class there and close it.
    ListLevel& last = lists->levels[kListLevels - 1];
    lstrcpynA(last.className, key.c_str(), sizeof last.className);
    lists->keepDepth = kListLevels;
    return;
  }
  ListLevel& level = lists->levels[lists->depth++];
  lstrcpynA(level.element, marker.element, sizeof level.element);
  level.type = marker.type;
  lstrcpynA(level.className, key.c_str(), sizeof level.className);
  lists->startNumber = marker.start;
  // The level already counts in depth although its start tag is written only by
  // PrepareListParagraph.
  lists->openPending = 1;
  lists->keepDepth = lists->depth;
}

std::string PrepareListParagraph(ListLevels* lists, RecordNode* tag) {
  std::string markup;
  // Without a tag no level changes and a waiting start tag keeps waiting; only the item's own
  // marks are cleared below.
  if (lists->depth > 0 && tag) {
    if (lists->openPending) {
      const ListLevel& level = lists->levels[lists->depth - 1];
      markup += "<" + std::string(level.element);
      if (level.type) markup += std::string(" type=\"") + level.type + "\"";
      // HTML numbering starts at 1 by default, so only a higher start is written.
      if (lists->startNumber > 1) markup += " start=\"" + std::to_string(lists->startNumber) + "\"";
      markup += ">";
      lists->openPending = 0;
    }
    char className[kListClassChars + 1];
    GetTagValue(tag, "class", className, sizeof className);
    const std::string key = ListClassKey(className);
    // A paragraph that is no list item closes all levels; an item closes those beyond keepDepth
    // and then any whose class is not its own.
    while (lists->depth > 0 &&
           (!lists->listItem || lists->depth > lists->keepDepth ||
            !EqualNoCase(lists->levels[lists->depth - 1].className, key))) {
      markup += "</" + std::string(lists->levels[--lists->depth].element) + ">";
    }
    if (lists->depth > 0) {
      TagRecord* data = RecordData<TagRecord>(tag);
      lstrcpyA(data->name, "li");
      if (!data->style) data->style = NewTagRecord("style");
      SetTagValue(data->style, "margin-left", "0cm");
      SetTagValue(data->style, "text-indent", "0pt");
    }
  }
  // Cleared for every paragraph, so the next one is an item only if BeginListItem runs again.
  lists->listItem = 0;
  lists->keepDepth = 0;
  return markup;
}

std::string CloseListLevels(ListLevels* lists) {
  std::string markup;
  // A level whose start tag was not written must not get an end tag.
  if (lists->openPending && lists->depth > 0) --lists->depth;  // never written
  while (lists->depth > 0) markup += "</" + std::string(lists->levels[--lists->depth].element) + ">";
  lists->openPending = 0;
  return markup;
}
