// The table-of-contents scanner: a tokenizer over the RTF bytes and a
// scanner that follows groups, the style sheet, fields and paragraphs.
#include "addins/tslauthor/word/rtf_contents.h"

#include <cctype>
#include <string>
#include <vector>

#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "interfaces/record_types.h"
#include "winlib/catalogue/catalogue_file.h"

namespace author {

namespace {

enum TokenKind { TOKEN_END,
                 TOKEN_OPEN,
                 TOKEN_CLOSE,
                 TOKEN_WORD,
                 TOKEN_CHAR,
                 TOKEN_CODEPAGE_BYTE,
                 TOKEN_UNICODE };

// What ch holds depends on kind: a raw byte, a code-page byte or a UTF-16 unit. For words it stays
// 0, and only hasParam tells a missing parameter from a written -1.
struct Token {
  TokenKind kind = TOKEN_END;
  std::string word;  // lower case, with its backslash, without its parameter
  int param = -1;
  bool hasParam = false;
  uint32_t ch = 0;
};

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<unsigned char>(tolower(c));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

class RtfTokenizer {
 public:
  explicit RtfTokenizer(std::string_view rtf) : rtf_(rtf) {}

  // Once the bytes are used up, each further call returns TOKEN_END again, so a nested reader may
  // stop at the end and leave the outer loop to find it too.
  Token Next() {
    for (;;) {
      if (at_ >= rtf_.size()) return {};
      const unsigned char c = static_cast<unsigned char>(rtf_[at_++]);
      Token token;
      switch (c) {
        case '{': token.kind = TOKEN_OPEN; return token;
        case '}': token.kind = TOKEN_CLOSE; return token;
        case '\r':
        case '\n':
        // Dropping the semicolon lets a style written as "toc 1;" reach EndStyle as the five
        // characters it compares.
        case ';':
        case '\0': continue;
        case '\\':
          if (Escape(&token)) return token;
          continue;
        default:
          token.kind = TOKEN_CHAR;
          token.ch = c;
          return token;
      }
    }
  }

 private:
  // After a backslash: a control word, a control symbol or a character.
  // False for what is dropped (optional hyphen, zero character, a cut-off
  // escape at the end).
  bool Escape(Token* token) {
    if (at_ >= rtf_.size()) return false;
    const unsigned char c = static_cast<unsigned char>(rtf_[at_]);
    if (c == '\'') {
      ++at_;
      int value = 0, digits = 0;
      while (digits < 2 && at_ < rtf_.size() && HexValue(rtf_[at_]) >= 0) value = value * 16 + HexValue(rtf_[at_++]), ++digits;
      // The digits read so far stay consumed. For a whole escape such as \'e9 the value is 14 * 16
      // + 9 = 233.
      if (digits < 2 || value == 0) return false;
      token->kind = TOKEN_CODEPAGE_BYTE;
      token->ch = static_cast<uint32_t>(value);
      return true;
    }
    if (c == '-') return ++at_, false;
    if (c == '_' || c == '~') {
      ++at_;
      token->kind = TOKEN_CHAR;
      token->ch = c == '_' ? '-' : ' ';
      return true;
    }
    token->kind = TOKEN_WORD;
    token->word = "\\";
    // A control symbol is a single character and takes neither a parameter nor a following blank;
    // "\*" and the doubled backslash come out this way.
    if (!isalpha(c)) {
      token->word += static_cast<char>(c);
      ++at_;
      return true;
    }
    // The word is cut at 32 characters, backslash included. The loop after this one passes over
    // the remaining letters, so that the parameter is still found where it starts.
    while (at_ < rtf_.size() && isalpha(static_cast<unsigned char>(rtf_[at_])) && token->word.size() < 32)
      token->word += static_cast<char>(tolower(static_cast<unsigned char>(rtf_[at_++])));
    while (at_ < rtf_.size() && isalpha(static_cast<unsigned char>(rtf_[at_]))) ++at_;
    bool negative = false;
    if (at_ < rtf_.size() && rtf_[at_] == '-') negative = true, ++at_;
    long value = 0;
    while (at_ < rtf_.size() && isdigit(static_cast<unsigned char>(rtf_[at_]))) {
      if (value < 1000000000) value = value * 10 + (rtf_[at_] - '0');
      token->hasParam = true;
      ++at_;
    }
    token->param = token->hasParam ? static_cast<int>(negative ? -value : value) : -1;
    // One blank after a control word only ends it; a second blank is text.
    if (at_ < rtf_.size() && rtf_[at_] == ' ') ++at_;
    if (token->word == "\\u" && token->hasParam) {
      token->kind = TOKEN_UNICODE;
      token->ch = static_cast<uint32_t>(token->param < 0 ? token->param + 65536 : token->param);
    }
    return true;
  }

  std::string_view rtf_;
  size_t at_ = 0;
};

// The order matters: the first five words stand at the positions of the enum below, and each word
// from "\pict" on names a group to be skipped. A new skipped word goes at the end; a new handled
// one needs an enum value at the same position.
constexpr const char* kWords[] = {"\\s", "\\par", "\\field", "\\stylesheet", "\\*", "\\pict",
                                  "\\object", "\\header", "\\headerl", "\\headerr", "\\headerf", "\\footer",
                                  "\\footerl", "\\footerr", "\\footerf", "\\footnote", "\\fonttbl", "\\colortbl"};
enum { WORD_S,
       WORD_PAR,
       WORD_FIELD,
       WORD_STYLESHEET,
       WORD_IGNORABLE,
       WORD_FIRST_SKIPPED };
// A control word of none of the kinds above: it is passed over.
constexpr int kOtherWord = -1;

// Whole words are compared, so "\pard" is not taken for "\par".
int WordIndex(const std::string& word) {
  for (size_t i = 0; i < std::size(kWords); ++i) {
    if (word == kWords[i]) return static_cast<int>(i);
  }
  return kOtherWord;
}

// Links a paragraph style's number to its contents level: a style group with \s19 and the name
// "toc 2" gives {19, 2}.
struct TocStyle {
  int number;
  int level;
};

// Text, level and bookmark gather in the members as tokens arrive, and \par turns them into one
// topic. Field and StyleSheet read ahead from the same tokenizer, so they must keep depth_ in step
// with the braces they consume themselves.
class ContentsScanner {
 public:
  ContentsScanner(std::string_view rtf, RecordNode** list, RecordNode* group)
      : tokens_(rtf), list_(list), group_(group) {}

  // Topics are made at \par only: text still gathered when the bytes end gives none.
  int Run() {
    for (Token token = tokens_.Next(); token.kind != TOKEN_END; token = tokens_.Next()) Handle(token);
    return made_;
  }

 private:
  // While a group is skipped, braces are still counted, because its end is recognised by depth
  // alone.
  void Handle(const Token& token) {
    switch (token.kind) {
      case TOKEN_OPEN: ++depth_; break;
      case TOKEN_CLOSE: Close(); break;
      case TOKEN_CHAR:
        if (!skipping_) AddText(token.ch, false);
        break;
      case TOKEN_CODEPAGE_BYTE:
        if (!skipping_) AddText(token.ch, true);
        break;
      case TOKEN_UNICODE:
        if (!skipping_) AddText(token.ch, false);
        dropFallback_ = fallbackChars_;
        break;
      case TOKEN_WORD:
        if (!skipping_) Word(token);
        break;
      case TOKEN_END: break;
    }
  }

  void Close() {
    --depth_;
    if (skipping_ && depth_ <= skipDepth_) skipping_ = false;
  }

  void Word(const Token& token) {
    // The word after "\*" names an optional destination; its whole group is skipped, whatever the
    // word is.
    if (ignorable_) {
      ignorable_ = false;
      SkipGroup();
      return;
    }
    if (token.word == "\\ansicpg" && token.param > 0) codePage_ = static_cast<UINT>(token.param);
    if (token.word == "\\uc" && token.param >= 0) fallbackChars_ = token.param;
    const int index = WordIndex(token.word);
    switch (index) {
      case WORD_S:
        // The styles are searched to the end, so a later style with the same number overrides an
        // earlier one.
        for (const TocStyle& style : styles_) {
          if (style.number == token.param) level_ = style.level;
        }
        break;
      case WORD_PAR: Emit(); break;
      case WORD_FIELD: Field(); break;
      case WORD_STYLESHEET: StyleSheet(); break;
      case WORD_IGNORABLE: ignorable_ = true; break;
      case kOtherWord: break;
      // The remaining indexes start at WORD_FIRST_SKIPPED: pictures, headers, footnotes and tables
      // whose characters must not get into an entry's text.
      default: SkipGroup(); break;
    }
  }

  // Skips the rest of the group the scanner is in. At depth 3 skipDepth_ becomes 2, and the brace
  // that brings depth_ back to 2 ends the skipping in Close.
  void SkipGroup() {
    skipping_ = true;
    skipDepth_ = depth_ - 1;
  }

  // Code-page bytes wait until a character of another kind comes, so that
  // a double-byte character is decoded whole.
  void AddText(uint32_t ch, bool codePageByte) {
    // The characters standing in for a \u character are not text.
    if (dropFallback_ > 0) {
      --dropFallback_;
      return;
    }
    if (codePageByte) {
      pendingBytes_ += static_cast<char>(ch);
      return;
    }
    // Waiting bytes come before ch in the document, so they must be appended first.
    FlushBytes();
    AppendChar(ch);
  }

  void FlushBytes() {
    if (pendingBytes_.empty()) return;
    const std::string utf8 = tsl::DecodeToUtf8(pendingBytes_, codePage_);
    pendingBytes_.clear();
    for (size_t at = 0; at < utf8.size();) {
      size_t length = 1;
      const uint32_t code = tsl::DecodeUtf8At(utf8, at, &length);
      AppendChar(code);
      at += length;
    }
  }

  void AppendChar(uint32_t ch) {
    if (textChars_ >= kEntryTextChars) return;
    // Leading blanks are left out here and trailing ones in Emit, so an entry of blanks alone
    // counts as empty.
    if (text_.empty() && ch == ' ') return;
    const size_t before = text_.size();
    tsl::AppendUtf8(text_, ch);
    // The name field takes 128 bytes: a character that does not fit whole
    // ends the text.
    if (text_.size() > sizeof(CatalogueItemData::name) - 1) {
      text_.resize(before);
      // Raising the count to its limit makes later calls for this entry return at once; otherwise
      // a shorter character could still slip in after the one left out.
      textChars_ = kEntryTextChars;
      return;
    }
    ++textChars_;
  }

  // level_ is not cleared: it belongs to the paragraph style, not to the entry's text.
  void ResetEntry() {
    text_.clear();
    pendingBytes_.clear();
    bookmark_.clear();
    textChars_ = 0;
  }

  void Emit() {
    FlushBytes();
    while (!text_.empty() && text_.back() == ' ') text_.pop_back();
    int level = level_;
    // An entry without text, bookmark or known level makes no topic, but its state is still
    // cleared below.
    if (!text_.empty() && !bookmark_.empty() && level >= 1 && level <= 9) {
      while (level > 1 && !slots_[level - 1]) --level;
      RecordNode* topic = NewCatalogueItem(kTopicFlags, text_.c_str());
      if (topic) {
        topic->image = kTopicImage;
        lstrcpynA(RecordData<CatalogueItemData>(topic)->style, bookmark_.c_str(), sizeof(CatalogueItemData::style));
        if (level == 1) {
          // Only topics at the top level count towards the result; those below hang on their
          // parent's child list.
          AppendToLinkedList(list_, group_, topic, nullptr);
          ++made_;
        } else {
          RecordNode* parent = slots_[level - 1];
          AppendToLinkedList(&parent->child, parent, topic, nullptr);
          parent->flags |= kTopicParentFlags;
        }
        slots_[level] = topic;
        // Deeper slots belong to the previous branch. Without clearing them, a level 3 entry right
        // after a new level 1 entry would be hung under an older topic.
        for (int above = level + 1; above < 10; ++above) slots_[above] = nullptr;
      }
    }
    ResetEntry();
  }

  // The instruction group after \field, read to its closing brace.
  void Field() {
    std::string instruction;
    Token token = tokens_.Next();
    while (token.kind == TOKEN_WORD) token = tokens_.Next();
    // No instruction group follows, so the token already taken is handed to Handle, which keeps
    // its brace or character from being lost.
    if (token.kind != TOKEN_OPEN) {
      Handle(token);
      return;
    }
    ++depth_;
    // The instruction may hold nested groups, whose text is gathered as well; reading stops when
    // the depth is back at that of the field group. Control words such as \fldinst add nothing.
    const int end = depth_ - 1;
    while (depth_ > end) {
      token = tokens_.Next();
      if (token.kind == TOKEN_END) return;
      if (token.kind == TOKEN_OPEN) ++depth_;
      else if (token.kind == TOKEN_CLOSE) --depth_;
      else if (instruction.size() < 1023) {
        if (token.kind == TOKEN_CHAR || token.kind == TOKEN_CODEPAGE_BYTE) instruction += static_cast<char>(token.ch);
        else if (token.kind == TOKEN_WORD && token.word == "\\\\")  // a switch's backslash
          instruction += '\\';
      }
    }
    if (skipping_ && depth_ <= skipDepth_) skipping_ = false;
    size_t at = instruction.find_first_not_of(' ');
    if (at == std::string::npos) at = instruction.size();
    const std::string_view rest = std::string_view(instruction).substr(at);
    // The name must be followed by a blank or the end, so a longer word that merely begins with it
    // does not match.
    auto starts = [&](std::string_view name) {
      return StartsWithNoCase(rest, name) && (rest.size() == name.size() || rest[name.size()] == ' ');
    };
    // Whatever was gathered before these fields is dropped, and their result is read as ordinary
    // text because it holds the entry itself.
    if (starts("TOC") || starts("HYPERLINK")) {
      ResetEntry();
      return;
    }
    if (starts("PAGEREF")) {
      std::string_view word = rest.substr(7);
      const size_t first = word.find_first_not_of(' ');
      word = first == std::string_view::npos ? std::string_view() : word.substr(first);
      // Without a blank, find gives npos and the minimum is the 64-byte limit.
      word = word.substr(0, std::min(word.find(' '), kEntryBookmarkBytes));
      if (!word.empty()) bookmark_ = std::string(word);
    }
    // Skips the next group, the field's result, such as the page number of a PAGEREF. Unlike
    // SkipGroup this starts outside that group, so skipDepth_ is the present depth and not one
    // less.
    skipping_ = true;
    skipDepth_ = depth_;
  }

  // Each style group of the sheet: \s or \cs with its number, then its
  // name up to the group's end.
  void StyleSheet() {
    // Style groups lie one level below the sheet's own depth; text and words nested deeper are not
    // part of a name.
    const int sheet = depth_;
    int kind = 0, number = -1;
    std::string name;
    bool naming = false;
    for (Token token = tokens_.Next(); token.kind != TOKEN_END; token = tokens_.Next()) {
      if (token.kind == TOKEN_OPEN) {
        if (++depth_ == sheet + 1) kind = 0, number = -1, name.clear(), naming = false;
      } else if (token.kind == TOKEN_CLOSE) {
        // The sheet's own closing brace is counted here, as Close does not get to see it.
        if (--depth_ < sheet) return;
        if (depth_ == sheet) EndStyle(kind, number, &name);
      } else if (token.kind == TOKEN_WORD && depth_ == sheet + 1) {
        if ((token.word == "\\s" || token.word == "\\cs") && token.hasParam) {
          // EndStyle accepts kind 10 only, so a character style is not taken for a contents level
          // even if it is named like one.
          kind = token.word == "\\s" ? 10 : 11;
          number = token.param;
          naming = true;
        }
      } else if ((token.kind == TOKEN_CHAR || token.kind == TOKEN_CODEPAGE_BYTE) && naming && depth_ == sheet + 1) {
        if (name.size() < 64 && !(name.empty() && token.ch == ' ')) name += static_cast<char>(token.ch);
      }
    }
  }

  void EndStyle(int kind, int number, std::string* name) {
    while (!name->empty() && name->back() == ' ') name->pop_back();
    // Exactly five characters are asked for: "toc 3" gives level 3, while "toc 10" is no contents
    // style.
    if (kind == 10 && name->size() == 5 && StartsWithNoCase(*name, "toc ") && (*name)[4] >= '1' && (*name)[4] <= '9')
      styles_.push_back({number, (*name)[4] - '0'});
  }

  RtfTokenizer tokens_;
  RecordNode** list_;
  RecordNode* group_;
  int depth_ = 0;
  bool skipping_ = false;
  int skipDepth_ = 0;
  // The latest topic at each level from 1 to 9, null where the present branch has none; index 0
  // stays unused. The topics belong to the list, not to the scanner.
  RecordNode* slots_[10] = {};
  int level_ = 0;
  bool ignorable_ = false;
  std::vector<TocStyle> styles_;
  std::string text_;
  std::string pendingBytes_;
  size_t textChars_ = 0;
  std::string bookmark_;
  // Used for \'hh bytes until \ansicpg names another code page.
  UINT codePage_ = 1252;
  int fallbackChars_ = 1;
  int dropFallback_ = 0;
  int made_ = 0;
};

}  // namespace

int ScanRtfContents(std::string_view rtf, RecordNode** list, RecordNode* group) {
  return ContentsScanner(rtf, list, group).Run();
}

}  // namespace author
