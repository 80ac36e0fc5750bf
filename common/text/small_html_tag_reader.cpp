#include <cctype>
#include <string>

#include "common/text/small_html_tag_reader.h"
#include "common/text/text_encoding.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

class TagScanner {
 public:
  explicit TagScanner(BufferedFile* file) : file_(file) { Next(); }

  bool more() const { return more_; }
  char c() const { return c_; }
  void Next() { more_ = ReadBufferedByte(file_, &c_) != 0; }
  void SkipBlanks() {
    while (more_ && IsBlank(c_)) Next();
  }

  // A quoted value, the current character being its opening quote; ends
  // on the closing quote, which is consumed.
  std::string Quoted() {
    const char quote = c_;
    std::string value;
    for (Next(); more_ && c_ != quote; Next()) {
      if (c_ == '&') {
        if (!Entity(quote, &value)) break;
        continue;
      }
      Append(&value, c_);
    }
    if (more_) Next();
    return value;
  }

 private:
  static void Append(std::string* value, char c) {
    if (value->size() < static_cast<size_t>(kHtmlAttributeValueChars)) value->push_back(c);
  }

  // After "&": a character reference becomes its character (UTF-8), any
  // other entity a plain ampersand. An "&" whose ";" never comes before the
  // closing quote is kept as written, so that a stray ampersand cannot run
  // the value on into the next attribute. Returns false when the closing
  // quote (or the end of the file) was reached.
  bool Entity(char quote, std::string* value) {
    std::string entity;
    for (Next(); more_ && c_ != ';' && c_ != quote; Next())
      if (entity.size() < static_cast<size_t>(kHtmlAttributeValueChars)) entity.push_back(c_);
    if (!more_ || c_ == quote) {
      Append(value, '&');
      for (char e : entity) Append(value, e);
      return false;
    }
    const int32_t code = tsl::CharacterReferenceCode(entity.substr(0, kHtmlEntityChars));
    std::string character;
    if (code > 0) tsl::AppendUtf8(character, static_cast<uint32_t>(code));
    // A character is appended whole or not at all.
    if (code <= 0) {
      Append(value, '&');
    } else if (value->size() + character.size() <= static_cast<size_t>(kHtmlAttributeValueChars)) {
      value->append(character);
    }
    return true;
  }

  BufferedFile* file_;
  char c_ = 0;
  bool more_ = false;
};

}  // namespace

RecordNode* ReadHtmlTag(BufferedFile* file) {
  RecordNode* tag = NewTagRecord("");
  if (!tag) return nullptr;
  char* name = RecordData<TagRecord>(tag)->name;
  TagScanner in(file);
  in.SkipBlanks();
  size_t length = 0;
  for (; in.more() && !IsBlank(in.c()) && in.c() != '>'; in.Next()) {
    if (length < static_cast<size_t>(kHtmlTagNameChars)) name[length++] = Lower(in.c());
    name[length] = 0;
    if (std::string_view(name) == "!--") return tag;  // the comment's text is the caller's
  }
  for (;;) {
    in.SkipBlanks();
    if (!in.more() || in.c() == '>') break;
    std::string attribute;
    for (; in.more() && !IsBlank(in.c()) && in.c() != '>' && in.c() != '=' && in.c() != '"' &&
           in.c() != '\'';
         in.Next())
      if (attribute.size() < static_cast<size_t>(kHtmlAttributeNameChars))
        attribute.push_back(Lower(in.c()));
    in.SkipBlanks();
    std::string value = attribute;
    if (in.more() && in.c() == '=') {
      in.Next();
      in.SkipBlanks();
      value.clear();
      if (in.more() && (in.c() == '"' || in.c() == '\'')) {
        value = in.Quoted();
      } else {
        for (; in.more() && !IsBlank(in.c()) && in.c() != '>'; in.Next())
          if (value.size() < static_cast<size_t>(kHtmlAttributeValueChars)) value.push_back(in.c());
      }
    } else if (in.more() && (in.c() == '"' || in.c() == '\'')) {
      value = in.Quoted();
    }
    // "/" of an empty-element ending is no attribute.
    if (!attribute.empty() && attribute != "/" &&
        !AddTagAttribute(tag, attribute.c_str(), value.c_str())) {
      // A tag without an attribute it has would pass for a complete one.
      DeleteAllFromLinkedList(&tag);
      return nullptr;
    }
  }
  return tag;
}

void SkipHtmlComment(BufferedFile* file) {
  char c = 0;
  int dashes = 0;
  while (ReadBufferedByte(file, &c)) {
    if (c == '>' && dashes >= 2) return;
    dashes = c == '-' ? dashes + 1 : 0;
  }
}
