/*
 * Turns the markers Word writes in front of list paragraphs into nested "ul" and "ol" markup.
 * ReadListMarker gathers a marker block's text and font, and ClassifyListMarker makes a ListMarker
 * of them. BeginListItem parks that marker in ListLevels with the paragraph's class and placement,
 * and PrepareListParagraph then uses it up: it returns the end and start tags to write before the
 * paragraph and turns its tag into "li". ListLevels is the state these calls share, with the open
 * levels in its first depth entries, so the calls must come in document order. CloseListLevels
 * ends whatever is still open.
 */
#include "convert/reader/word_lists.h"

#include <cstring>

#include "interfaces/modbase.h"
#include "common/files/buffered_file.h"
#include "common/text/text_encoding.h"
#include "common/text/small_html_tag_reader.h"
#include "interfaces/record_types.h"
#include "common/text/text_compare.h"
#include "convert/convert_string_ids.h"
#include "convert/reader/page_marks.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"

namespace {

// Also keeps the digit loop of ClassifyListMarker inside 32 bits: it stops multiplying once past
// this, so the largest value it can reach is 10000009, which Numbered then cuts back to 1000000.
constexpr int32_t kLargestStart = 1000000;
// Word numbers its lists from l0; the header field keeps list and level
// together, the level in the low byte.
constexpr int32_t kLargestList = 0xFFFFFF;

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
    // Mixed case means a word rather than a numeral, so "Iv" gives 0 just as a letter that is no
    // Roman digit does.
    if (d == 0 || (token[i] & 0x20) != (token[0] & 0x20)) return 0;
    const int next = i + 1 < token.size() ? digit(token[i + 1]) : 0;
    // A digit before a larger one is subtracted: "xiv" is 10 - 1 + 5 = 14.
    value += next > d ? -d : d;
  }
  return value > 0 && value < 4000 ? value : 0;
}

// Takes the largest value that still fits each time. The table must stay in falling order with the
// subtractive pairs in it: 14 gives "X" then "IV".
std::string RomanText(int32_t number, bool lower) {
  static const struct {
    int value;
    const char* text;
  } kDigits[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"}, {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
  std::string text;
  for (const auto& d : kDigits)
    while (number >= d.value) {
      text += d.text;
      number -= d.value;
    }
  if (lower)
    for (char& c : text) c = static_cast<char>(c | 0x20);
  return text;
}

// type is 'd', 's' or 'c' for a shape a browser can draw, or 0 when the text itself has to serve
// as the bullet.
ListMarker Bullet(char type, std::string_view text) {
  ListMarker marker{"ul", type, 1, ""};
  const size_t length = tsl::Utf8PrefixLength(text, kListMarkerChars);
  memcpy(marker.text, text.data(), length);
  marker.text[length] = 0;
  return marker;
}

// The text is kept beside the clamped start, so a marker "0." gets start 1 but still says "0.";
// PrepareListParagraph sees that the two differ and writes Word's text.
ListMarker Numbered(char type, int32_t start, std::string_view text) {
  ListMarker marker = Bullet(type, text);
  lstrcpyA(marker.element, "ol");
  marker.start = start < 1 ? 1 : (start > kLargestStart ? kLargestStart : start);
  return marker;
}

// The bullet a glyph stands for: what Word draws for the common ones, a
// browser's own bullet of that shape.
char BulletShape(std::string_view text, std::string_view font) {
  // The font is looked at before the text because these fonts draw a character as another glyph:
  // "n" is a square in Wingdings but tells no shape in an ordinary font. The result is 0 only for
  // ordinary fonts.
  const bool symbol = font.find("Symbol") != font.npos;
  const bool wingdings = font.find("Wingdings") != font.npos || font.find("Webdings") != font.npos;
  if (wingdings) return text == "\xC2\xA7" || text == "n" ? 's' : 'd';  // Wingdings 0xA7, 0x6E: squares
  if (symbol) return 'd';
  if (text == "o" || text == "\xE2\x97\xA6" || text == "\xE2\x97\x8B") return 'c';  // o, white bullet, circle
  if (text == "\xC2\xB7" || text == "\xE2\x80\xA2" || text == "\xE2\x97\x8F") return 'd';
  if (text == "\xE2\x96\xAA" || text == "\xE2\x96\xA0") return 's';
  return 0;
}

// Whole: the font that tells the bullet's shape may stand late in a long
// list of fallbacks.
std::string FontFamilyOf(const RecordNode* tag) {
  const RecordNode* style = RecordData<TagRecord>(tag)->style;
  std::string family;
  if (!GetWholeTagValue(style, "font-family", &family)) return {};
  return family;
}

// Blanks before the marker are not kept: Word pads a right-aligned number
// ("iii.") with a run of no-break spaces that would fill the text.
void AppendMarkerText(std::string* text, std::string_view bytes) {
  if (bytes == " " && text->find_first_not_of(' ') == std::string::npos) return;
  // Bytes go in whole or not at all, so a character decoded from a reference is never split here.
  // Raw page bytes come one at a time and can be, which ReadListMarker mends at its end.
  if (text->size() + bytes.size() <= static_cast<size_t>(kListMarkerChars)) text->append(bytes);
}

// Strips character 32 only; ReadListMarker has already turned tabs, line ends and no-break spaces
// into it.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// An "ol" type is the HTML letter itself and 0 leaves the browser's decimal numbers, while a "ul"
// type has to be spelled out. Type 'i' with start 3 gives <ol type="i" start="3">.
std::string StartTagOf(const ListLevel& level, int32_t start) {
  std::string markup = "<" + std::string(level.element);
  if (level.element[0] == 'o' && level.type)
    markup += std::string(" type=\"") + level.type + "\"";
  else if (level.element[0] == 'u' && level.type)
    markup += std::string(" type=\"") +
              (level.type == 'c' ? "circle" : level.type == 's' ? "square"
                                                                : "disc") +
              "\"";
  if (level.element[0] == 'o' && start > 1) markup += " start=\"" + std::to_string(start) + "\"";
  return markup + ">";
}

void ReportTooDeep(ListLevels* lists, const ConvertHost& host) {
  if (lists->reported) return;
  char count[16];
  wsprintfA(count, "%d", kListLevels);
  ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_LISTS_TOO_DEEP, count);
  lists->reported = 1;
}

// Compares the element only, not the type: an "A." item among "1." items stays in the same "ol",
// and PrepareListParagraph gives it its own marker.
bool SameKind(const ListLevel& level, const ListMarker& marker) {
  return strcmp(level.element, marker.element) == 0;
}

// How many open levels the pending item keeps, and at which depth its own
// level lies (1-based); *reuse when that level is already open.
int PlaceByWordLevel(const ListLevels* lists, int* reuse) {
  const ListPlacement& at = lists->placement;
  const int level = at.level > kListLevels ? kListLevels : at.level;
  if (lists->depth >= level) {
    const ListLevel& open = lists->levels[level - 1];
    // Another list at the same level must not continue this one's count. Levels opened bare or by
    // class hold list -1, which no placement from Word equals, so they are replaced rather than
    // reused.
    if (open.list == at.list && SameKind(open, lists->marker)) {
      *reuse = 1;
      return level;
    }
  }
  *reuse = 0;
  return level;
}

// For paragraphs without a Word level, nesting is guessed from the class: one already open leads
// back to its level, a new one goes a level deeper. Classes A, B, A give depths 1, 2, 1.
int PlaceByClass(ListLevels* lists, const ConvertHost& host, int* reuse) {
  for (int i = 0; i < lists->depth; ++i) {
    const ListLevel& level = lists->levels[i];
    if (SameKind(level, lists->marker) && EqualNoCase(level.className, lists->className)) {
      *reuse = 1;
      return i + 1;
    }
  }
  *reuse = 0;
  if (lists->depth < kListLevels) return lists->depth + 1;
  // Deeper than the levels kept: the item stays at the last one, which
  // now stands for its class.
  ReportTooDeep(lists, host);
  // The count given to lstrcpynA includes the ending zero, hence the + 1.
  lstrcpynA(lists->levels[kListLevels - 1].className, lists->className, kListClassChars + 1);
  *reuse = 1;
  return kListLevels;
}

}  // namespace

// The marker a browser is expected to draw for this type and number. PrepareListParagraph compares
// Word's text with it to see whether that text must be written out.
std::string DefaultListMarker(char type, int32_t number) {
  if (number < 1) number = 1;
  switch (type) {
    case 'a':
    case 'A': {
      std::string letters;
      // Letters have no zero digit, so 1 is taken off before each step: 26 gives "z", 27 gives
      // "aa" and 28 gives "ab".
      for (int32_t n = number; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>(type + (n - 1) % 26));
      return letters + ".";
    }
    case 'i':
    case 'I':
      // Numbers from 4000 up are written in decimal, the same limit RomanValue keeps.
      if (number < 4000) return RomanText(number, type == 'i') + ".";
      break;
    default: break;
  }
  return std::to_string(number) + ".";
}

ListMarker ClassifyListMarker(std::string_view visibleText, std::string_view font) {
  std::string_view text = Trimmed(visibleText);
  const bool symbolFont = font.find("Symbol") != font.npos || font.find("Wingdings") != font.npos ||
                          font.find("Webdings") != font.npos;
  // In a symbol font the characters are no number or letter, so this comes before any parsing.
  // Empty text in an ordinary font has no shape and becomes a disc.
  if (symbolFont || text.empty()) return Bullet(BulletShape(text, font) ? BulletShape(text, font) : 'd', "");
  std::string_view body = text;
  // Only the token loses the "(": "(a)" is parsed as "a", but the marker keeps the whole text.
  if (body.front() == '(') body.remove_prefix(1);
  size_t end = 0;
  // A dot followed by a digit belongs to the token, so "1.2." yields "1.2" and ends at its last
  // dot.
  while (end < body.size() && body[end] != ')' && body[end] != ' ' &&
         (body[end] != '.' || (end + 1 < body.size() && IsDigit(body[end + 1]))))
    ++end;
  const std::string_view token = body.substr(0, end);
  const bool punctuated = end < body.size() && (body[end] == '.' || body[end] == ')');
  if (!token.empty()) {
    // "12." and "1.2." (the item's own number is the last one).
    bool numeric = true;
    for (char c : token) numeric = numeric && (IsDigit(c) || c == '.');
    if (numeric && IsDigit(token.back())) {
      const size_t dot = token.rfind('.');
      int32_t start = 0;
      for (char c : token.substr(dot == token.npos ? 0 : dot + 1))
        start = start > kLargestStart ? start : start * 10 + (c - '0');
      return Numbered(0, start, text);
    }
    // Letters and Roman numerals need their "." or ")": a lone "o" is a bullet.
    if (punctuated) {
      // Roman goes before letters, but a single letter counts as Roman only when it is "i": "iv."
      // is Roman 4, while "v." is the letter numbered 22.
      if (const int roman = RomanValue(token); roman && (token.size() > 1 || (token[0] | 0x20) == 'i'))
        return Numbered(token[0] & 0x20 ? 'i' : 'I', roman, text);
      if (token.size() == 1 && IsLetter(token[0]))
        return Numbered(token[0] & 0x20 ? 'a' : 'A', (token[0] | 0x20) - 'a' + 1, text);
    }
  }
  const char shape = BulletShape(text, font);
  // The text is kept only when no shape was found, so "-" comes back with type 0 and its text, for
  // PrepareListParagraph to write as the bullet.
  return Bullet(shape, shape ? std::string_view() : text);
}

// Called when the block's opening "<![if" tag has been read, which is why depth starts at 1;
// nested conditionals are counted so that an inner "<![endif]" does not end the block.
ListMarker ReadListMarker(BufferedFile* file, const ConvertHost& host) {
  std::string text;
  std::string font;
  int depth = 1;
  char c = 0;
  const BufferedFileMark start = MarkBufferedFile(file);
  while (depth > 0 && ReadBufferedByte(file, &c)) {
    if (c == '<') {
      StyleKind kind = STYLE_OTHER;
      RecordNode* tag = ReadNextTag(file, host, &kind, 1);
      // Leaves with depth above 0, so a tag that could not be read is handled like a block without
      // an end.
      if (!tag) break;
      // A view into the tag's record, valid only until DeleteTagRecord below.
      const std::string_view name = RecordData<TagRecord>(tag)->name;
      if (name == "!--") {
        // The tag reader stops right after "!--", so the comment's body is still unread and would
        // otherwise be taken for marker text.
        SkipHtmlComment(file);
      } else if (name == "![if") {
        ++depth;
      } else if (name == "![endif]") {
        --depth;
      } else if (name[0] != '/' && Trimmed(text).empty()) {
        // The font the marker is set in: the innermost named before it.
        const std::string family = FontFamilyOf(tag);
        // Tags that name no font leave the outer one in force, and once marker text has been
        // gathered later fonts no longer count.
        if (!family.empty()) font = family;
      }
      DeleteTagRecord(&tag);
    } else if (c == '&') {
      std::string reference;
      while (ReadBufferedByte(file, &c) && c != ';' && c != '<' && reference.size() < 31)
        reference.push_back(c);
      // A reference without its ";" may run into a tag; the "<" is handed back so that the next
      // round reads that tag.
      if (c == '<') file->pushedBack = c;
      const int32_t code = tsl::CharacterReferenceCode(reference);
      std::string bytes;
      // Made a plain blank at once, so that AppendMarkerText can drop it in front of the marker. A
      // code of 0 or less appends nothing.
      if (code == 160)
        bytes = " ";
      else if (code > 0)
        tsl::AppendUtf8(bytes, static_cast<uint32_t>(code));
      AppendMarkerText(&text, bytes);
    } else {
      const auto byte = static_cast<unsigned char>(c);
      AppendMarkerText(&text, byte == '\t' || byte == '\r' || byte == '\n' ? std::string_view(" ")
                                                                           : std::string_view(&c, 1));
    }
  }
  if (depth > 0) {
    // A marker block that never ends would take the rest of the document
    // with it; the paragraph goes on where the block began.
    if (ReturnToPageMark(file, start, host))
      ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_COMMENT_UNCLOSED, "<![if !supportLists]>");
    // Empty text and font classify as a plain disc, so the paragraph still becomes a list item.
    return ClassifyListMarker("", "");
  }
  // A no-break space read as its UTF-8 bytes is a blank as well.
  for (size_t at = 0; (at = text.find("\xC2\xA0", at)) != std::string::npos;) text.replace(at, 2, " ");
  // The length limit may have fallen inside a character whose bytes came singly; its incomplete
  // rest must not reach the page.
  text.resize(tsl::Utf8PrefixLength(text, text.size()));
  return ClassifyListMarker(text, font);
}

// "l4 level2 lfo6" gives list 4, level 2. Level 0 in the result means no placement, as for values
// such as "Ignore"; callers test the level, since list 0 is a real list.
ListPlacement ParseListPlacement(std::string_view value) {
  ListPlacement placement{0, 0};
  value = Trimmed(value);
  if (value.size() < 2 || (value[0] | 0x20) != 'l' || !IsDigit(value[1])) return placement;
  size_t at = 1;
  int64_t list = 0;
  while (at < value.size() && IsDigit(value[at]) && list <= kLargestList) list = list * 10 + (value[at++] - '0');
  while (at < value.size() && value[at] == ' ') ++at;
  // The digit loop stops once past the largest list, so an endless number neither overflows nor
  // passes.
  if (list > kLargestList || !StartsWithNoCase(value.substr(at), "level")) return placement;
  at += 5;
  int32_t level = 0;
  while (at < value.size() && IsDigit(value[at]) && level < 100) level = level * 10 + (value[at++] - '0');
  if (level < 1 || level > 99) return placement;
  return ListPlacement{static_cast<int32_t>(list), level};
}

ListPlacement ListPlacementOf(const RecordNode* tag) {
  if (!tag || !tag->user) return ListPlacement{0, 0};
  // Undoes the packing of SetListPlacement; the two must change together.
  return ListPlacement{static_cast<int32_t>((tag->user >> 8) - 1), static_cast<int32_t>(tag->user & 0xFF)};
}

void SetListPlacement(RecordNode* tag, ListPlacement placement) {
  if (!tag) return;
  // List 4, level 2 is stored as (4 + 1) * 256 + 2 = 1282. The level has to fit the low byte,
  // which the limit of 99 in ParseListPlacement ensures, and 0 stands for no placement.
  tag->user = placement.level > 0 ? ((static_cast<uintptr_t>(placement.list) + 1) << 8) |
                                        static_cast<uintptr_t>(placement.level)
                                  : 0;
}

// Word gives the first, middle and last of adjoining paragraphs of one style different class
// names. Without a common key PlaceByClass would open a new level for each:
// "MsoListParagraphCxSpMiddle" becomes "MsoListParagraph".
std::string ListClassKey(std::string_view className) {
  for (std::string_view suffix : {"CxSpFirst", "CxSpMiddle", "CxSpLast"})
    if (className.size() > suffix.size() &&
        EqualNoCase(className.substr(className.size() - suffix.size()), suffix))
      return std::string(className.substr(0, className.size() - suffix.size()));
  return std::string(className);
}

// Only notes the item; no level opens or closes until PrepareListParagraph gets the paragraph's
// tag. A second call before that replaces the first.
void BeginListItem(ListLevels* lists, const ConvertHost&, const ListMarker& marker,
                   const char* paragraphClass, ListPlacement placement) {
  const std::string key = ListClassKey(paragraphClass ? paragraphClass : "").substr(0, kListClassChars);
  lists->listItem = 1;
  lists->marker = marker;
  lists->placement = placement;
  lstrcpynA(lists->className, key.c_str(), sizeof lists->className);
}

std::string PrepareListParagraph(ListLevels* lists, const ConvertHost& host, RecordNode* tag) {
  std::string markup;
  // With no tag to turn into an item, the pending one is dropped and the open levels stay as they
  // are.
  if (!tag) {
    lists->listItem = 0;
    return markup;
  }
  // A paragraph that is no list item ends every open list.
  if (!lists->listItem) {
    markup = CloseListLevels(lists);
    return markup;
  }
  // The pending item serves one paragraph; the next needs its own BeginListItem.
  lists->listItem = 0;
  const ListMarker& marker = lists->marker;
  int reuse = 0;
  const int depth = lists->placement.level > 0 ? PlaceByWordLevel(lists, &reuse) : PlaceByClass(lists, host, &reuse);
  // Reported here because PlaceByWordLevel cuts the level without a host to report to.
  if (lists->placement.level > kListLevels) ReportTooDeep(lists, host);
  // The levels the item leaves; its own, when another list takes its place.
  const int keep = reuse ? depth : depth - 1;
  while (lists->depth > keep) markup += "</" + std::string(lists->levels[--lists->depth].element) + ">";
  // A level Word skipped (an item of level 3 right under one of level 1)
  // is opened bare, so that the item stands as deep as Word shows it.
  while (lists->depth < depth - 1) {
    // From level 1 to level 3, depth is 1 and nothing closes; this opens level 2 bare, and the
    // item's own level 3 follows below.
    ListLevel& bare = lists->levels[lists->depth++];
    bare = ListLevel{"ul", 0, "", -1, 1};
    markup += "<ul style=\"list-style-type:none\">";
  }
  ListLevel& level = lists->levels[depth - 1];
  if (!reuse) {
    level = ListLevel{};
    lstrcpynA(level.element, marker.element, sizeof level.element);
    level.type = marker.type;
    lstrcpynA(level.className, lists->className, sizeof level.className);
    level.list = lists->placement.level > 0 ? lists->placement.list : -1;
    // The start tag already carries the first number, so the first item must find its own number
    // expected here and get no "value".
    level.next = marker.start;
    markup += StartTagOf(level, marker.start);
    lists->depth = depth;
  }
  TagRecord* data = RecordData<TagRecord>(tag);
  lstrcpyA(data->name, "li");
  if (!data->style) data->style = NewTagRecord("style");
  // The nested list elements indent the item already; Word's own margin and hanging indent would
  // come on top of that.
  SetTagValue(data->style, "margin-left", "0cm");
  SetTagValue(data->style, "text-indent", "0pt");
  if (level.element[0] == 'o') {
    // Word's own number where the browser's count would differ from it.
    if (marker.start != level.next) SetTagValue(tag, "value", std::to_string(marker.start).c_str());
    // The browser draws the level's type, not the marker's, so both must agree. "3)" differs from
    // the default "3." and "1.2." from "2.", so each is written as a quoted list-style-type.
    const bool drawnAlike = level.type == marker.type && DefaultListMarker(marker.type, marker.start) == marker.text;
    if (!drawnAlike && marker.text[0])
      SetTagValue(data->style, "list-style-type", ("\"" + std::string(marker.text) + " \"").c_str());
    // Counts on from Word's number, as the browser does after a "value": after 5 the next item is
    // expected to be 6.
    level.next = marker.start + 1;
  } else if (marker.type != level.type || (!marker.type && marker.text[0])) {
    // Reached when the bullet differs from the level's or has no shape of its own; a known shape
    // is named, other text is written as a quoted string.
    if (marker.type)
      SetTagValue(data->style, "list-style-type",
                  marker.type == 'c' ? "circle" : marker.type == 's' ? "square"
                                                                     : "disc");
    else
      SetTagValue(data->style, "list-style-type", ("\"" + std::string(marker.text) + " \"").c_str());
  }
  return markup;
}

// Ends the innermost level first and leaves depth at 0, so a second call returns nothing. Must
// also be called at the end of the text, or the last lists stay open.
std::string CloseListLevels(ListLevels* lists) {
  std::string markup;
  while (lists->depth > 0) markup += "</" + std::string(lists->levels[--lists->depth].element) + ">";
  return markup;
}
