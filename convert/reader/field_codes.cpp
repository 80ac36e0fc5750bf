/*
 * Takes zero-ended Word field codes apart by walking a pointer over them. Names, arguments and
 * hrefs go out through one bounded writer, which cuts what does not fit and remembers that it did.
 * The index entry reader takes its arguments in turn through a cursor that moves on with each
 * read. Kit element codes are checked by position instead, and a table turns macro and letters
 * into a service.
 */
#include "convert/reader/field_codes.h"

#include <cstdlib>
#include <cstring>

#include "common/text/text_compare.h"

namespace {

// Copies at most size - 1 characters; out always ends with a zero.
class BoundedOut {
 public:
  BoundedOut(char* out, size_t size) : out_(out), size_(size) {
    if (size_) out_[0] = 0;
  }
  void Put(char c) {
    // One place is kept for the zero, so a size of 4 holds three characters; at size 0 nothing is
    // written.
    if (length_ + 1 >= size_) {
      cut_ = true;
      return;
    }
    out_[length_++] = c;
    out_[length_] = 0;
  }
  void Put(std::string_view text) {
    for (char c : text) Put(c);
  }
  // Whether everything put fitted.
  bool Whole() const { return !cut_; }

 private:
  char* out_;
  size_t size_;
  size_t length_ = 0;
  bool cut_ = false;
};

// Steps over what may stand before a field's name: blanks, non-breaking
// spaces in their three forms, and tags (Word opens a field with spans).
const char* SkipFieldLead(const char* p) {
  for (;;) {
    if (*p == ' ' || static_cast<unsigned char>(*p) == 160) {
      ++p;
    } else if (strncmp(p, "&nbsp;", 6) == 0) {
      p += 6;
    } else if (strncmp(p, "&#160;", 6) == 0) {
      p += 6;
    } else if (*p == '<') {
      const char* end = strchr(p, '>');
      if (!end) return p + strlen(p);
      p = end + 1;
    } else {
      return p;
    }
  }
}

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

struct KitFieldRow {
  bool collapse;  // the macro ends a collapsible section or tab page
  const char* letters;
  KitFieldService service;
};

constexpr KitFieldRow kKitFieldRows[] = {
    {false, "TOP", KIT_FIELD_TOPIC},
    {false, "LNK", KIT_FIELD_LINK},
    {false, "PIC", KIT_FIELD_PICTURE},
    {false, "BTN", KIT_FIELD_BUTTON},
    {false, "TAB", KIT_FIELD_TAB_BAR},
    {false, "COL", KIT_FIELD_COLUMN},
    {false, "ADD", KIT_FIELD_ADDON},
    {true, "LNK", KIT_FIELD_COLLAPSE_END},
    {true, "TAB", KIT_FIELD_NEXT_TAB_PAGE},
};

}  // namespace

// Inside quotes delimiters are ordinary characters: with a blank as delimiter, "a b" c gives a b
// and leaves the cursor at c. An unclosed quote runs to the end of the text.
char ReadFieldArgument(const char** cursor, char* out, size_t size, const char* delimiters, bool* whole) {
  BoundedOut argument(out, size);
  const char* p = *cursor;
  while (*p == ' ') ++p;
  if (*p == '"') {
    ++p;
    while (*p && *p != '"') argument.Put(*p++);
    if (*p == '"') ++p;
  } else {
    while (*p && !strchr(delimiters, *p)) argument.Put(*p++);
  }
  char ended = 0;
  // strchr also finds the closing zero, so *p is tested first to keep the cursor from passing the
  // end.
  if (*p && strchr(delimiters, *p)) ended = *p++;
  *cursor = p;
  if (whole) *whole = argument.Whole();
  return ended;
}

const char* SplitFieldCode(const char* code, char* name) {
  BoundedOut out(name, kFieldNameChars + 1);
  const char* p = SkipFieldLead(code);
  while (*p && *p != ' ' && *p != '<' && *p != '&' && static_cast<unsigned char>(*p) != 160)
    out.Put(*p++);
  return p;
}

void ParseIndexField(const char* arguments, IndexFieldText* out) {
  *out = {};
  char keyword[sizeof(out->keyword)];
  const char* cursor = arguments;
  bool whole = true;
  ReadFieldArgument(&cursor, keyword, sizeof(keyword), " ", &whole);
  out->cut = !whole;
  // A colon grows to two characters, so a keyword that fitted the first buffer may still be cut
  // here: "a:b" becomes "a, b".
  BoundedOut text(out->keyword, sizeof(out->keyword));
  for (const char* p = keyword; *p; ++p) {
    if (*p == ',') {
      text.Put('-');
      out->commaChanged = true;
    } else if (*p == ':') {
      text.Put(", ");
    } else {
      text.Put(*p);
    }
  }
  if (!text.Whole()) out->cut = true;
  char argument[sizeof(out->keyword)];
  while (*cursor) {
    ReadFieldArgument(&cursor, argument, sizeof(argument), " ");
    if (EqualNoCase(argument, "\\t"))
      ReadFieldArgument(&cursor, out->seeAlso, sizeof(out->seeAlso), " ", &whole);
    else if (EqualNoCase(argument, "\\f"))
      ReadFieldArgument(&cursor, out->indexType, sizeof(out->indexType), " ", &whole);
    else
      continue;
    if (!whole) out->cut = true;
  }
}

bool ParseKitElementCode(const char* displayText, KitElementCode* out) {
  const char* p = displayText;
  while (*p == ' ') ++p;
  // The tests stop at the first mismatch, and the closing zero is one, so a short text is not read
  // past its end.
  for (int i = 0; i < 3; ++i)
    if (p[i] < 'A' || p[i] > 'Z') return false;
  for (int i = 3; i < 11; ++i)
    if (!IsHexDigit(p[i])) return false;
  memcpy(out->letters, p, 3);
  out->letters[3] = 0;
  // The digits are copied out because the visible text may begin with hexadecimal letters: in
  // "LNK0000002AFacts" strtoul would otherwise take "Fac" too. The id is 0x2A, 42.
  char digits[9];
  memcpy(digits, p + 3, 8);
  digits[8] = 0;
  out->id = strtoul(digits, nullptr, 16);
  out->visibleText = p + 11;
  return true;
}

// The macro is compared without case, the letters exactly. LNK and TAB stand in the table twice,
// and the macro's kind decides: LNK is a link under ZepField, a section's end under ZepCollapse.
KitFieldService KitFieldServiceFor(std::string_view macro, std::string_view letters) {
  bool collapse;
  if (EqualNoCase(macro, "ZepField") || EqualNoCase(macro, "TslField"))
    collapse = false;
  else if (EqualNoCase(macro, "ZepCollapse") || EqualNoCase(macro, "TslCollapse"))
    collapse = true;
  else
    return KIT_FIELD_NONE;
  for (const KitFieldRow& row : kKitFieldRows)
    if (row.collapse == collapse && letters == row.letters) return row.service;
  return KIT_FIELD_NONE;
}

void CrossReferenceHref(const char* fieldCode, char* out, size_t size) {
  BoundedOut href(out, size);
  const char* p = fieldCode;
  while (*p == ' ' || *p == '"') ++p;
  while (*p && *p != ' ') ++p;  // the field's name
  while (*p == ' ') ++p;
  // The "#" is held back until a second word is found, so that out stays empty without one.
  if (!*p || *p == '"') return;
  href.Put('#');
  while (*p && *p != ' ' && *p != '"') href.Put(*p++);
}
