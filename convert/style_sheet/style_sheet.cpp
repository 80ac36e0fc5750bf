#include "convert/style_sheet/style_sheet.h"

#include <cstring>
#include <string>
#include <vector>

#include "interfaces/record_types.h"
#include "convert/list_tables.h"
#include "common/text/text_compare.h"
#include "convert/style_sheet/style_sheet_differences.h"
#include "convert/reader/word_html_tag_reader.h"
#include "convert/reader/tag_values.h"
#include "convert/reader/page_bytes.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A blank the sheet's text holds as " ".
bool IsLineEnd(char c) { return c == '\t' || c == '\r' || c == '\n'; }

// A byte of a sheet's text outside quotes and comments that goes into the
// text as it is: no quote, parenthesis, changed blank, or last byte of a
// comment or end marker.
bool IsPlainSheetByte(char c) {
  switch (c) {
    case '"':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '/':
    case '-':
    case '>':
      return false;
    default:
      return !IsLineEnd(c);
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// A value in one pair of quotes without them; a list of quoted values
// ("Calibri","sans-serif", as Word writes font families) stays whole, as
// taking its outer quotes away would leave two halves no reader takes.
std::string_view Unquoted(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front() && value.substr(1, value.size() - 2).find(value.front()) == std::string_view::npos)
    return value.substr(1, value.size() - 2);
  return value;
}

// The sheet's text without comments, comment markers and line breaks; ends
// at "</style>". Quoted text is kept as written. No more than
// kStyleSheetBytes bytes are read, whatever they hold (a file that never
// ends holds nothing but zeros, which leave no text): *cut says the sheet
// reached that size.
std::string ReadSheetText(BufferedFile* file, bool* cut) {
  std::string text;
  char c = 0, quote = 0;
  int parentheses = 0;
  enum { kText,
         kBlockComment,
         kLineComment } state = kText;
  size_t read = 0;
  *cut = false;
  for (;;) {
    if (read == static_cast<size_t>(kStyleSheetBytes)) {
      *cut = true;
      break;
    }
    if (!ReadPageByte(file, &c)) break;
    ++read;
    if (c == 0) continue;
    // After each byte, the bytes that follow it and change nothing but the
    // text are taken as one run: Word's sheets are long, and most of their
    // bytes are such.
    const size_t most = static_cast<size_t>(kStyleSheetBytes) - read;
    if (state == kBlockComment) {
      if (c == '/' && !text.empty() && text.back() == '\x01') {
        text.pop_back();
        state = kText;
      } else {
        if (!text.empty() && text.back() == '\x01') text.pop_back();
        if (c == '*') text.push_back('\x01');  // a pending "*" of "*/"
        // Bytes that neither start nor end "*/" drop a pending "*".
        const std::string_view run = TakePageRun(
            file, [](char b) { return b != '*' && b != '/'; }, most);
        read += run.size();
        if (!run.empty() && !text.empty() && text.back() == '\x01') text.pop_back();
      }
      continue;
    }
    if (state == kLineComment) {
      if (c == '\n' || c == '\r')
        state = kText;
      else
        read += TakePageRun(
                    file, [](char b) { return b != '\n' && b != '\r'; }, most)
                    .size();
      continue;
    }
    if (IsBlank(c)) c = ' ';
    if (quote) {
      text.push_back(c);
      if (c == quote) {
        quote = 0;
      } else {
        const std::string_view run = TakePageRun(
            file, [quote](char b) { return b != quote && !IsLineEnd(b); }, most);
        read += run.size();
        text.append(run);
      }
      continue;
    }
    if (c == '"' || c == '\'') quote = c;
    if (c == '(') ++parentheses;
    if (c == ')' && parentheses > 0) --parentheses;
    text.push_back(c);
    // Every marker below ends in one of these.
    if (c != '*' && c != '/' && c != '-' && c != '>') {
      if (!quote) {
        const std::string_view run = TakePageRun(file, IsPlainSheetByte, most);
        read += run.size();
        text.append(run);
      }
      continue;
    }
    const std::string_view tail(text);
    if (tail.ends_with("/*")) {
      text.resize(text.size() - 2);
      state = kBlockComment;
    } else if (tail.ends_with("//") && parentheses == 0) {
      // Not inside url(...), where "//" belongs to an address.
      text.resize(text.size() - 2);
      state = kLineComment;
    } else if (tail.ends_with("<!--")) {
      text.resize(text.size() - 4);
    } else if (tail.ends_with("-->")) {
      text.resize(text.size() - 3);
    } else if (tail.size() >= 8 && EqualNoCase(tail.substr(tail.size() - 8), "</style>")) {
      text.resize(text.size() - 8);
      break;
    }
  }
  return text;
}

// The words of a shorthand value, split at blanks and the given separators
// (quoted text kept whole); the separator that followed each word.
struct Word {
  std::string text;
  char after;
};

std::vector<Word> SplitWords(std::string_view value, std::string_view separators) {
  std::vector<Word> words;
  std::string word;
  char quote = 0;
  auto flush = [&](char after) {
    if (!word.empty()) words.push_back({word, after});
    else if (after != ' ' && !words.empty()) words.back().after = after;
    word.clear();
  };
  for (char c : value) {
    if (quote) {
      word.push_back(c);
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
      word.push_back(c);
    } else if (c == ' ' || separators.find(c) != std::string_view::npos) {
      flush(c);
    } else {
      word.push_back(c);
    }
  }
  flush(' ');
  return words;
}

bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> list) {
  for (std::string_view item : list)
    if (EqualNoCase(word, item)) return true;
  return false;
}

bool StartsWithDigit(std::string_view word) { return !word.empty() && word[0] >= '0' && word[0] <= '9'; }

void Set(RecordNode* rule, const std::string& property, std::string_view value) {
  SetTagValue(rule, property.c_str(), std::string(value).c_str());
}

void ExpandFont(RecordNode* rule, std::string_view value) {
  const std::vector<Word> words = SplitWords(value, ",/");
  bool style = false, weight = false, variant = false, family = false;
  char previousAfter = ' ';
  for (const Word& w : words) {
    const bool afterSlash = previousAfter == '/';
    previousAfter = w.after;
    if (EqualNoCase(w.text, "normal")) continue;
    if (afterSlash) {
      Set(rule, "line-height", w.text);
    } else if (w.after == '/' || IsOneOf(w.text, {"xx-small", "x-small", "small", "medium",
                                                  "large", "x-large", "xx-large", "larger",
                                                  "smaller"})) {
      Set(rule, "font-size", w.text);
    } else if (IsOneOf(w.text, {"bold", "bolder", "lighter", "100", "200", "300", "400", "500",
                                "600", "700", "800", "900"})) {
      Set(rule, "font-weight", w.text);
      weight = true;
    } else if (StartsWithDigit(w.text)) {
      Set(rule, "font-size", w.text);
    } else if (IsOneOf(w.text, {"italic", "oblique"})) {
      Set(rule, "font-style", w.text);
      style = true;
    } else if (EqualNoCase(w.text, "small-caps")) {
      Set(rule, "font-variant", w.text);
      variant = true;
    } else if (!family) {
      Set(rule, "font-family", w.text);
      family = true;
    }
  }
  if (!style) Set(rule, "font-style", "normal");
  if (!weight) Set(rule, "font-weight", "normal");
  if (!variant) Set(rule, "font-variant", "normal");
}

// "url(x.gif)" with its picture copied and the url rewritten.
std::string CopiedUrl(std::string_view value, StyleSheetTarget* target) {
  value = Unquoted(Trim(value));
  const size_t open = value.find('('), close = value.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open)
    return std::string(value);
  const std::string url(Unquoted(Trim(value.substr(open + 1, close - open - 1))));
  char copied[MAX_PATH + 1];
  if (target && target->copyImage && target->copyImage(target->context, url.c_str(), copied, sizeof copied))
    return "url(" + std::string(copied) + ")";
  return "url(" + url + ")";
}

void ExpandBackground(RecordNode* rule, std::string_view value, StyleSheetTarget* target) {
  std::string position;
  for (const Word& w : SplitWords(value, ",")) {
    if (StartsWithNoCase(w.text, "url(")) {
      Set(rule, "background-image", CopiedUrl(w.text, target));
    } else if (IsOneOf(w.text, {"fixed", "scroll"})) {
      Set(rule, "background-attachment", w.text);
    } else if (IsOneOf(w.text, {"repeat", "repeat-x", "repeat-y", "no-repeat"})) {
      Set(rule, "background-repeat", w.text);
    } else if (IsOneOf(w.text, {"top", "center", "bottom", "left", "right"}) ||
               StartsWithDigit(w.text)) {
      position += (position.empty() ? "" : " ") + w.text;
    } else {
      Set(rule, "background-color", w.text);
    }
  }
  if (!position.empty()) Set(rule, "background-position", position);
}

void ExpandSides(RecordNode* rule, const std::string& property, std::string_view value) {
  const std::vector<Word> words = SplitWords(value, ",/");
  if (words.empty()) return;
  const auto side = [&](size_t i) { return words[i < words.size() ? i : words.size() - 1].text; };
  std::string top = side(0), right = side(1), bottom = side(0), left = side(1);
  if (words.size() >= 3) bottom = side(2);
  if (words.size() >= 4) left = side(3);
  Set(rule, property + "-top", top);
  Set(rule, property + "-bottom", bottom);
  Set(rule, property + "-left", left);
  Set(rule, property + "-right", right);
}

// Word's paragraph borders under their CSS names.
const char* BorderParaName(std::string_view property) {
  static constexpr struct {
    std::string_view word;
    const char* css;
  } kNames[] = {{"mso-border-top-alt", "border-top"}, {"mso-border-bottom-alt", "border-bottom"}, {"mso-border-left-alt", "border-left"}, {"mso-border-right-alt", "border-right"}, {"mso-border-alt", "border"}, {"mso-padding-alt", "padding"}};
  for (const auto& n : kNames)
    if (EqualNoCase(property, n.word)) return n.css;
  return nullptr;
}

void ParseDeclarations(RecordNode* rule, std::string_view block, StyleSheetTarget* target) {
  struct Context {
    RecordNode* rule;
    StyleSheetTarget* target;
  } context{rule, target};
  ForEachStyleDeclaration(
      block,
      [](void* c, std::string_view property, std::string_view value) {
        auto* context = static_cast<Context*>(c);
        SetStyleDeclaration(context->rule, property, value, context->target);
      },
      &context);
}

// The page's own rule for the kept rule's selector, parsed aside (its
// pictures are not copied: the rule is not used), against the first.
void NoteDifference(RecordNode* kept, std::string_view block, const StyleSheetTarget* target) {
  RecordNode* page = NewTagRecord(RecordData<TagRecord>(kept)->name);
  if (!page) return;
  StyleSheetTarget aside = *target;
  aside.copyImage = nullptr;
  ParseDeclarations(page, block.substr(0, kStyleRuleBytes), &aside);
  NoteDifferentDefinition(kept, page, target->tocItem);
  DeleteAllFromLinkedList(&page);
}

}  // namespace

void SetStyleDeclaration(RecordNode* rule, std::string_view property, std::string_view value,
                         StyleSheetTarget* target) {
  // Lowered on the stack: Word's own names, which most of its declarations
  // carry and which are mostly dropped, are longer than a string holds
  // without a heap block.
  char room[kAttributeNameChars];
  const std::string_view lowered = AsciiLowerInto(property.substr(0, kAttributeNameChars), room);
  value = value.substr(0, kAttributeValueChars);
  if (StartsWithNoCase(lowered, "mso-")) {
    if (target) target->wordDocument = true;
    if (lowered == "mso-outline-level") {
      RecordData<TagRecord>(rule)->outlineLevel = static_cast<int32_t>(TextToNumber(std::string(value).c_str(), 10));
    } else if (target && target->borderPara) {
      if (const char* css = BorderParaName(lowered)) SetStyleDeclaration(rule, css, value, target);
    }
    return;
  }
  const std::string name(lowered);
  if (name == "font") {
    ExpandFont(rule, value);
  } else if (name == "background") {
    ExpandBackground(rule, value, target);
  } else if (name == "background-image") {
    Set(rule, name, CopiedUrl(value, target));
  } else if (name == "padding" || name == "margin") {
    ExpandSides(rule, name, value);
  } else if (name == "border") {
    Set(rule, name, value);
  } else if (name != "list-style") {
    Set(rule, name, Unquoted(value));
  }
}

RecordNode* FindCssRecord(CssRuleTable& rules, RecordNode* list, uint32_t kind, const char* selector) {
  return InLine(rules, list).Find(kind, selector);
}

int TSL_API MatchStyleClass(RecordNode* styleClass, LPARAM ruleParam, LPARAM) {
  const auto* rule = reinterpret_cast<const RecordNode*>(ruleParam);
  if (!styleClass || styleClass->type != REC_CLASS) return 0;
  const bool charStyle = styleClass->parent && styleClass->parent->type == REC_CHAR_STYLES;
  if (!(rule->flags & (charStyle ? TAG_SPAN_RULE : TAG_PARAGRAPH_RULE))) return 0;
  const ClassData* data = RecordData<ClassData>(styleClass);
  const std::string_view selector = RecordData<TagRecord>(rule)->name;
  if (selector.starts_with(".")) return EqualNoCase(FieldText(data->className), selector.substr(1));
  // A bare element rule ("p") is the style of that element without a
  // class. A mapping of a classed style (p.MsoHeading7) answering it
  // would make every plain paragraph of the document, list items and
  // body text alike, a page of that style.
  return !data->className[0] && EqualNoCase(FieldText(data->tag), selector);
}

RecordNode* FindStyleClass(RecordNode* tocItem, const RecordNode* rule) {
  if (!tocItem || tocItem->type != REC_TOC_ITEM) return nullptr;
  for (RecordNode* folder = RecordData<TocItemData>(tocItem)->fileLayout; folder; folder = folder->next) {
    if (folder->type != REC_PAGE_STYLES && folder->type != REC_PARA_STYLES &&
        folder->type != REC_CHAR_STYLES)
      continue;
    if (RecordNode* found = FindInLinkedList(folder->child, MatchStyleClass,
                                             reinterpret_cast<LPARAM>(rule), 0))
      return found;
  }
  return nullptr;
}

std::string ParseStyleSheet(BufferedFile* file, StyleSheetTarget* target) {
  const std::string text = ReadSheetText(file, &target->cut);
  CssRuleTable ownRules;
  CssRuleTable& rules = target->rules ? *target->rules : ownRules;
  size_t at = 0;
  while (at < text.size()) {
    const size_t open = text.find('{', at);
    if (open == std::string::npos) break;
    // The block, nested braces (at-rules) included.
    size_t close = open + 1;
    char quote = 0;
    for (int depth = 1; close < text.size(); ++close) {
      const char c = text[close];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '{') {
        ++depth;
      } else if (c == '}' && --depth == 0) {
        break;
      }
    }
    std::string_view selector = Trim(std::string_view(text).substr(at, open - at));
    const std::string_view block = std::string_view(text).substr(open + 1, close - open - 1);
    at = close + 1;
    selector = Trim(selector.substr(0, selector.find(',')));
    if (block.find("mso-") != std::string_view::npos) target->wordDocument = true;
    if (!target->collect || selector.empty() || selector[0] == '@') continue;
    uint32_t kind = TAG_PARAGRAPH_RULE;
    if (selector[0] == '.')
      kind = TAG_CLASS_RULE;
    else if (StartsWithNoCase(selector, "span."))
      kind = TAG_SPAN_RULE;
    const size_t dot = selector.find('.');
    if (dot != std::string_view::npos) selector = selector.substr(dot);
    const std::string name(selector.substr(0, kTagNameChars));
    if (RecordNode* kept = FindCssRecord(rules, *target->cssList, kind, name.c_str())) {
      // The first one wins; the author hears of a page it overrules.
      if (target->differences) NoteDifference(kept, block, target);
      continue;
    }
    RecordNode* rule = NewTagRecord(name.c_str());
    // The pages would be written without the rules from here on, looking
    // otherwise than the author made them.
    if (!rule) return name;
    rule->flags = kind;
    ParseDeclarations(rule, block.substr(0, kStyleRuleBytes), target);
    RecordData<TagRecord>(rule)->styleClass = FindStyleClass(target->tocItem, rule);
    if (target->differences) RememberFirstDefinition(rule, target->tocItem);
    InLine(rules, *target->cssList).Append(target->cssList, rule);
  }
  return {};
}
