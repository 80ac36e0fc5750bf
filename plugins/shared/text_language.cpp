// The language Word gives the text of a saved document.
#include "plugins/shared/text_language.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>
#include <vector>

#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "plugins/shared/page_body.h"

namespace tslplugin {

namespace {

// The languages of a run of text: of its letters, and of its Chinese,
// Japanese and Korean ones (0: the same as the first).
struct Marks {
  LCID text = 0;
  LCID eastAsian = 0;
};

bool IsEastAsian(LCID language) {
  const WORD primary = PRIMARYLANGID(LANGIDFROMLCID(language));
  return primary == LANG_CHINESE || primary == LANG_JAPANESE || primary == LANG_KOREAN;
}

// The value of a declaration in a list of them ("a:b;c:d"); empty when none.
std::string Declared(std::string_view declarations, std::string_view property) {
  size_t at = 0;
  while (at < declarations.size()) {
    size_t end = declarations.find(';', at);
    if (end == std::string_view::npos) end = declarations.size();
    const std::string_view declaration = declarations.substr(at, end - at);
    at = end + 1;
    const size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    if (AsciiLower(TrimmedSpace(declaration.substr(0, colon))) == property)
      return std::string(TrimmedSpace(declaration.substr(colon + 1)));
  }
  return {};
}

// A run's marks after a style's declarations.
void ApplyDeclarations(std::string_view declarations, Marks* marks) {
  if (const LCID text = LanguageOfTag(Declared(declarations, "mso-ansi-language"))) marks->text = text;
  if (const LCID eastAsian = LanguageOfTag(Declared(declarations, "mso-fareast-language")))
    marks->eastAsian = eastAsian;
}

// The rules of the page's style elements that mark a language, by
// selector: "p.msonormal", ".msochpdefault", "h1".
using Rules = std::map<std::string, std::string>;

void ReadRules(std::string_view sheet, Rules* rules) {
  size_t at = 0;
  while (at < sheet.size()) {
    const size_t open = sheet.find('{', at);
    if (open == std::string_view::npos) return;
    const size_t close = sheet.find('}', open);
    if (close == std::string_view::npos) return;
    std::string_view selectors = sheet.substr(at, open - at);
    const std::string_view declarations = sheet.substr(open + 1, close - open - 1);
    at = close + 1;
    // What stands before a rule's selectors: comments, "<!--", other rules' ends.
    const size_t commentEnd = selectors.rfind("*/");
    if (commentEnd != std::string_view::npos) selectors.remove_prefix(commentEnd + 2);
    if (declarations.find("language") == std::string_view::npos) continue;
    size_t from = 0;
    while (from <= selectors.size()) {
      size_t comma = selectors.find(',', from);
      if (comma == std::string_view::npos) comma = selectors.size();
      std::string selector = AsciiLower(TrimmedSpace(selectors.substr(from, comma - from)));
      from = comma + 1;
      const size_t markup = selector.find_last_of(" \t\r\n>");
      if (markup != std::string::npos) selector.erase(0, markup + 1);
      if (!selector.empty() && selector[0] != '@') (*rules)[selector] += std::string(declarations) + ";";
    }
  }
}

bool IsVoidElement(const std::string& name) {
  static const char* const kVoid[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                      "link", "meta", "param", "source", "wbr", "frame", "basefont"};
  return std::any_of(std::begin(kVoid), std::end(kVoid), [&](const char* v) { return name == v; });
}

// The end of the tag that starts at `at` ("<"), quoted values passed over.
size_t TagEnd(std::string_view page, size_t at) {
  char quote = 0;
  for (; at < page.size(); ++at) {
    const char c = page[at];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return at;
    }
  }
  return std::string_view::npos;
}

struct Frame {
  std::string name;
  Marks marks;
};

bool IsKanaCode(uint32_t code) {
  return (code >= 0x3040 && code <= 0x30FF) || (code >= 0x31F0 && code <= 0x31FF) || (code >= 0xFF66 && code <= 0xFF9F);
}

bool IsHangulCode(uint32_t code) {
  return (code >= 0x1100 && code <= 0x11FF) || (code >= 0x3130 && code <= 0x318F) || (code >= 0xA960 && code <= 0xA97F) ||
         (code >= 0xAC00 && code <= 0xD7FF);
}

// Letters Word gives the document's East Asian language, whatever the
// run's lang says.
bool IsEastAsianCode(uint32_t code) {
  return IsKanaCode(code) || IsHangulCode(code) || (tsl::IsUnspacedScriptCode(code) && code >= 0x3400);
}

constexpr LCID kJapanese = 0x411;
constexpr LCID kKorean = 0x412;
constexpr LCID kChineseSimplified = 0x804;

// True when the ANSI code page of the language has a byte for each letter
// of the word: the help compiled in that language can show and find it.
bool Holds(LCID language, std::string_view word) {
  if (!language) return false;
  bool lossy = false;
  const std::string encoded = tsl::Utf8ToCodePage(word, tsl::AnsiCodePageOfLanguage(language), &lossy);
  return !encoded.empty() && !lossy;
}

// The languages whose code pages hold the letters of Europe and the Middle
// East, tried in this order for a word no mark around it can hold.
constexpr LCID kLanguagesOfScripts[] = {0x409, 0x405, 0x419, 0x408, 0x41F, 0x40D, 0x401, 0x426, 0x42A, 0x41E};

// Counts each word for a language: its letters decide first (kana are
// Japanese, Hangul Korean, whatever the span around them says), then the
// marks around it in Word's order (the East Asian mark for East Asian
// letters, the run's mark, the body's language), each only where its code
// page holds the word; a word of ASCII letters any language holds takes
// the run's mark.
class WordCounter {
 public:
  void Body(LCID language) { body_ = language; }

  void Text(std::string_view text, const Marks& marks) {
    for (size_t at = 0; at < text.size();) {
      size_t length = 1;
      const uint32_t code = tsl::DecodeUtf8At(text, at, &length);
      const std::string_view letter = text.substr(at, length);
      at += length;
      if (tsl::IsUnspacedScriptCode(code)) {
        Break();
        marks_ = marks;
        word_ = letter;
        eastAsian_ = IsEastAsianCode(code);
        kana_ = IsKanaCode(code);
        Break();
      } else if (tsl::IsLetterOrDigitCode(code)) {
        if (word_.empty()) marks_ = marks;
        word_ += letter;
        if (code >= 0x80) nonAscii_ = true;
        if (IsHangulCode(code)) hangul_ = true;
      } else {
        Break();
      }
    }
  }

  // Ends the word being read.
  void Break() {
    if (!word_.empty()) Count();
    word_.clear();
    nonAscii_ = eastAsian_ = kana_ = hangul_ = false;
  }

  LCID Most() {
    Break();
    // Han letters none of their marks holds are Japanese beside kana,
    // else Chinese.
    tally_.Add(kanaSeen_ ? kJapanese : kChineseSimplified, pendingHan_);
    pendingHan_ = 0;
    return tally_.Most();
  }

 private:
  void Count() {
    if (kana_) {
      kanaSeen_ = true;
      tally_.Add(kJapanese);
      return;
    }
    if (hangul_) {
      tally_.Add(kKorean);
      return;
    }
    if (!nonAscii_ && !eastAsian_) {
      tally_.Add(marks_.text);
      return;
    }
    const LCID marked[] = {eastAsian_ ? marks_.eastAsian : 0, marks_.text, body_};
    for (const LCID language : marked) {
      if (Holds(language, word_)) {
        tally_.Add(language);
        return;
      }
    }
    if (eastAsian_) {
      ++pendingHan_;
      return;
    }
    for (const LCID language : kLanguagesOfScripts) {
      if (Holds(language, word_)) {
        tally_.Add(language);
        return;
      }
    }
    tally_.Add(marks_.text);
  }

  LCID body_ = 0;
  Marks marks_;  // of the word being read
  std::string word_;
  bool nonAscii_ = false;
  bool eastAsian_ = false;
  bool kana_ = false;
  bool hangul_ = false;
  bool kanaSeen_ = false;
  int pendingHan_ = 0;
  LanguageTally tally_;
};

}  // namespace

void LanguageTally::Add(LCID language, int count) {
  if (!language || count <= 0) return;
  auto known = std::find_if(counts_.begin(), counts_.end(), [language](const auto& c) { return c.first == language; });
  if (known == counts_.end())
    counts_.emplace_back(language, count);
  else
    known->second += count;
}

LCID LanguageTally::Most() const {
  LCID chosen = 0;
  int most = 0;
  for (const auto& [language, count] : counts_) {
    if (count > most) {
      chosen = language;
      most = count;
    }
  }
  return chosen;
}

LCID LanguageOfTag(const std::string& tag) {
  if (tag.empty() || tag.size() >= LOCALE_NAME_MAX_LENGTH) return 0;
  std::wstring name;
  for (char c : tag) {
    if (!isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return 0;
    name += static_cast<wchar_t>(c == '_' ? '-' : tolower(static_cast<unsigned char>(c)));
  }
  LCID language = LocaleNameToLCID(name.c_str(), 0);
  if (PRIMARYLANGID(LANGIDFROMLCID(language)) == LANG_NEUTRAL) return 0;
  if (SUBLANGID(LANGIDFROMLCID(language)) == SUBLANG_NEUTRAL)
    language = MAKELCID(MAKELANGID(PRIMARYLANGID(language), SUBLANG_DEFAULT), SORT_DEFAULT);
  return language;
}

std::string TagOfLanguage(LCID language) {
  wchar_t name[LOCALE_NAME_MAX_LENGTH] = L"";
  if (!language || LCIDToLocaleName(language, name, LOCALE_NAME_MAX_LENGTH, 0) <= 0) return {};
  return tsl::WideToUtf8(name);
}

LCID MarkedLanguageOfText(std::string_view bytes) {
  const std::string page = tsl::DecodeCharacterReferencesInPage(tsl::DecodePageToUtf8(bytes));
  Rules rules;
  for (size_t at = FindNoCase(page, "<style", 0, page.size()); at != std::string::npos;
       at = FindNoCase(page, "<style", at + 1, page.size())) {
    const size_t start = page.find('>', at);
    const size_t end = start == std::string::npos ? std::string::npos : FindNoCase(page, "</style", start, page.size());
    if (end == std::string::npos) break;
    ReadRules(std::string_view(page).substr(start + 1, end - start - 1), &rules);
  }
  auto rule = [&rules](const std::string& selector) {
    const auto found = rules.find(selector);
    return found == rules.end() ? std::string_view() : std::string_view(found->second);
  };

  WordCounter counter;
  std::vector<Frame> open{{"", {}}};
  const size_t headEnd = FindNoCase(page, "</head", 0, page.size());
  size_t at = headEnd == std::string::npos ? 0 : headEnd;
  const std::string_view text(page);
  while (at < page.size()) {
    const size_t lt = page.find('<', at);
    counter.Text(text.substr(at, (lt == std::string::npos ? page.size() : lt) - at), open.back().marks);
    if (lt == std::string::npos) break;
    if (text.substr(lt, 4) == "<!--") {
      const size_t close = page.find("-->", lt + 4);
      at = close == std::string::npos ? page.size() : close + 3;
      continue;
    }
    const size_t gt = TagEnd(text, lt);
    if (gt == std::string::npos) break;
    at = gt + 1;
    std::string_view tag = text.substr(lt + 1, gt - lt - 1);
    size_t nameEnd = 0;
    while (nameEnd < tag.size() && !isspace(static_cast<unsigned char>(tag[nameEnd])) && tag[nameEnd] != '/')
      ++nameEnd;
    if (nameEnd == 0 && !tag.empty() && tag[0] == '/') {
      // An end tag closes its element and what is left open inside it.
      const std::string name = AsciiLower(TrimmedSpace(tag.substr(1)));
      for (size_t i = open.size(); i-- > 1;) {
        if (open[i].name == name) {
          open.resize(i);
          break;
        }
      }
      counter.Break();
      continue;
    }
    const std::string name = AsciiLower(tag.substr(0, nameEnd));
    if (name.empty() || !isalpha(static_cast<unsigned char>(name[0]))) continue;  // <![if ...]>, <!DOCTYPE>
    if (name == "script" || name == "style") {
      const size_t close = FindNoCase(page, "</" + name, at, page.size());
      at = close == std::string::npos ? page.size() : close;
      continue;
    }
    counter.Break();
    Frame frame{name, open.back().marks};
    ApplyDeclarations(rule(name), &frame.marks);
    std::string styleText;
    for (const auto& [attribute, value] : ReadAttributes(tag.substr(nameEnd))) {
      if (attribute == "class") {
        ApplyDeclarations(rule("." + AsciiLower(value)), &frame.marks);
        ApplyDeclarations(rule(name + "." + AsciiLower(value)), &frame.marks);
      } else if (attribute == "lang" || attribute == "xml:lang") {
        if (const LCID language = LanguageOfTag(value)) {
          frame.marks.text = language;
          if (IsEastAsian(language)) frame.marks.eastAsian = language;
        }
      } else if (attribute == "style") {
        styleText = value;
      }
    }
    // The element's own style outweighs its class's rule and its lang.
    ApplyDeclarations(styleText, &frame.marks);
    if (name == "body") counter.Body(frame.marks.eastAsian ? frame.marks.eastAsian : frame.marks.text);
    if (!IsVoidElement(name) && tag.back() != '/') open.push_back(std::move(frame));
  }
  return counter.Most();
}

}  // namespace tslplugin
