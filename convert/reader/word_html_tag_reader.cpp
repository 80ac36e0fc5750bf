#include "convert/reader/word_html_tag_reader.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "interfaces/modbase.h"
#include "common/text/text_compare.h"
#include "common/text/system_error_text.h"
#include "common/text/text_encoding.h"
#include "convert/convert_host.h"
#include "convert/convert_string_ids.h"
#include "convert/reader/tag_values.h"
#include "convert/reader/element_names.h"
#include "convert/reader/word_lists.h"
#include "convert/reader/page_bytes.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// What one tag's reading had to cut: a name or value longer than the
// reader keeps, or more attributes than it keeps. The caller that has a
// host to report to says so.
struct TagCuts {
  bool value = false;
  bool attributes = false;
};

// Byte input with one byte of look-back. Zero bytes are not text: they are
// skipped so that they cannot end a name or value early. The cuts of the
// tag being read are noted beside it.
class TagInput {
 public:
  TagInput(BufferedFile* file, TagCuts* cuts) : cuts(cuts), file_(file) {}
  bool Read(char* c) {
    while (ReadPageByte(file_, c))
      if (*c) return true;
    return false;
  }
  void PushBack(char c) {
    if (c) file_->pushedBack = c;
  }
  // Skips blanks; false at the end of the data, else *c is the first other byte.
  bool SkipBlanks(char* c) {
    while (Read(c))
      if (!IsBlank(*c)) return true;
    return false;
  }
  // Reads up to the first byte that stop() holds (read as well, into *c),
  // the bytes before it appended to text while it is shorter than limit
  // (the rest noted as cut); false at the end of the data.
  template <typename Stop>
  bool ReadUntil(Stop stop, std::string* text, size_t limit, char* c) {
    if (InMemory()) {
      // A decoded page is zero-ended text in memory: its values are found
      // and appended whole rather than a byte and a call at a time.
      const std::string_view run = TakeRun(stop);
      const size_t room = text->size() < limit ? limit - text->size() : 0;
      text->append(run.data(), run.size() < room ? run.size() : room);
      if (run.size() > room) cuts->value = true;
      return Read(c);
    }
    while (Read(c)) {
      if (stop(*c)) return true;
      if (text->size() < limit)
        text->push_back(*c);
      else
        cuts->value = true;
    }
    return false;
  }

  // Whether the next bytes lie in memory, zero-ended, for TakeRun.
  bool InMemory() const { return file_->memory && !file_->pushedBack; }
  // In memory: the bytes up to the first that stop() holds (or the end),
  // passed over and returned where they lie, valid while the page is open.
  template <typename Stop>
  std::string_view TakeRun(Stop stop) {
    return TakePageRun(
        file_, [&stop](char b) { return !stop(b); }, SIZE_MAX);
  }

  TagCuts* const cuts;

 private:
  BufferedFile* file_;
};

void AppendBounded(TagInput& in, std::string* text, char c, size_t limit) {
  if (text->size() < limit)
    text->push_back(c);
  else
    in.cuts->value = true;
}

// Values of Word's drawings that no browser reads and that run far past
// what the reader keeps: Office's binary shape data (any element) and the
// outline of a VML shape.
bool IsUnreadOfficeValue(const char* element, const std::string& attribute) {
  return attribute == "o:gfxdata" || (attribute == "path" && element[0] == 'v' && element[1] == ':');
}

// The value after "=" (blanks skipped), its first byte in c: quoted, in
// angle brackets (kept), or up to a blank or ">" (the ">" handed back).
std::string ReadAttributeValue(TagInput& in, char c, size_t limit) {
  std::string value;
  if (c == '"' || c == '\'') {
    const char quote = c;
    in.ReadUntil([quote](char b) { return b == quote; }, &value, limit, &c);
  } else if (c == '<') {
    AppendBounded(in, &value, c, limit);
    while (in.Read(&c)) {
      AppendBounded(in, &value, c, limit);
      if (c == '>') break;
    }
  } else if (c == '>') {
    in.PushBack(c);
  } else if (!IsBlank(c)) {
    AppendBounded(in, &value, c, limit);
    if (in.ReadUntil([](char b) { return b == '>' || IsBlank(b); }, &value, limit, &c) && c == '>')
      in.PushBack(c);
  }
  return value;
}

// As ReadAttributeValue, but a quoted value of a page in memory (Word's
// long style values) is taken where it lies rather than copied; any other
// is read into spill. Valid until the page is read on.
std::string_view ReadAttributeText(TagInput& in, char c, size_t limit, std::string* spill) {
  if ((c == '"' || c == '\'') && in.InMemory()) {
    const char quote = c;
    const std::string_view run = in.TakeRun([quote](char b) { return b == quote; });
    if (run.size() > limit) in.cuts->value = true;
    in.Read(&c);  // the closing quote
    return run.substr(0, limit);
  }
  *spill = ReadAttributeValue(in, c, limit);
  return *spill;
}

// The value (cut to kAttributeValueChars as read) has its references
// decoded in a room on the stack, not in a string of its own.
void StoreAttribute(RecordNode* tag, const std::string& name, std::string_view value) {
  if (name.empty() || name[0] == '/') return;  // the "/" of an empty-element ending
  char room[kAttributeValueChars + 1];
  const size_t length = value.size() < sizeof room ? value.size() : sizeof room - 1;
  memcpy(room, value.data(), length);
  room[length] = 0;
  tsl::DecodeCharacterReferences(room);
  SetTagValue(tag, name.c_str(), room);
}

// The text up to its first zero byte copied into out (room for it and a
// zero), zero-ended; its length.
size_t CopyToZero(std::string_view text, char* out) {
  size_t length = 0;
  while (length < text.size() && text[length]) {
    out[length] = text[length];
    ++length;
  }
  out[length] = 0;
  return length;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

StyleKind ClassifyStyleDeclaration(std::string_view property, std::string_view value,
                                   int classifyListMarkers, bool* keep) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  StyleKind kind = STYLE_OTHER;
  // Every kind below is one of Word's own properties; most declarations
  // are plain CSS, told apart here by their first bytes.
  if (!StartsWithNoCase(property, "mso-")) {
    *keep = true;
    return kind;
  }
  if (EqualNoCase(property, "mso-element")) {
    if (EqualNoCase(value, "footnote-list"))
      kind = STYLE_FOOTNOTE_LIST;
    else if (EqualNoCase(value, "footnote"))
      kind = STYLE_FOOTNOTE;
  } else if (EqualNoCase(property, "mso-field-code")) {
    // Word quotes field codes that hold switches: " PAGEREF _Toc1 \\h ".
    while (!value.empty() && (value.front() == '"' || value.front() == ' ')) value.remove_prefix(1);
    if (value.starts_with("PAGEREF "))
      kind = STYLE_PAGEREF_FIELD;
    else if (value.starts_with("REF "))
      kind = STYLE_REF_FIELD;
  } else if (EqualNoCase(property, "mso-footnote-id")) {
    kind = STYLE_FOOTNOTE_ID;
  } else if (EqualNoCase(property, "mso-bookmark")) {
    if (StartsWithNoCase(value, "DIV_") || StartsWithNoCase(value, "_DIV_") ||
        StartsWithNoCase(value, "SPAN_"))
      kind = STYLE_GROUP_BOOKMARK;
  } else if (EqualNoCase(property, "mso-tab-count")) {
    if (classifyListMarkers) kind = STYLE_TAB_COUNT;
  } else if (EqualNoCase(property, "mso-list")) {
    if (classifyListMarkers) kind = STYLE_LIST;
  } else if (EqualNoCase(property, "mso-subdocument")) {
    kind = STYLE_SUBDOCUMENT;
  }
  *keep = !StartsWithNoCase(property, "mso-") || kind == STYLE_PAGEREF_FIELD ||
          kind == STYLE_REF_FIELD || kind == STYLE_GROUP_BOOKMARK || kind == STYLE_TAB_COUNT ||
          kind == STYLE_LIST;
  return kind;
}

void ClassifyStyleProperty(RecordNode* style, std::string_view property, std::string_view value,
                           StyleKind* kind, int classifyListMarkers) {
  while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
  bool keep = false;
  const StyleKind found = ClassifyStyleDeclaration(property, value, classifyListMarkers, &keep);
  if (kind) *kind = found;
  if (keep && style) SetTagValue(style, property.data(), value.data());
}

void ForEachStyleDeclaration(std::string_view text,
                             void (*visit)(void* context, std::string_view property, std::string_view value),
                             void* context) {
  size_t start = 0;
  char quote = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const char ch = i < text.size() ? text[i] : ';';
    if (quote) {
      if (ch == quote) quote = 0;
      continue;
    }
    if (ch == '"' || ch == '\'') quote = ch;
    if (ch != ';') continue;
    const std::string_view declaration = text.substr(start, i - start);
    start = i + 1;
    const size_t colon = declaration.find(':');
    if (colon == std::string_view::npos) continue;
    // Both cut to what a tag keeps, so they fit rooms on the stack: a
    // declaration costs no heap block. A zero byte (a damaged sheet) ends
    // each, as it ends the zero-ended text they are stored as.
    const std::string_view name = TrimBlanks(declaration.substr(0, colon)).substr(0, kAttributeNameChars);
    if (name.empty()) continue;
    char property[kAttributeNameChars + 1];
    const size_t nameLength = CopyToZero(name, property);
    for (size_t k = 0; k < nameLength; ++k) property[k] = Lower(property[k]);
    const std::string_view given = TrimBlanks(declaration.substr(colon + 1)).substr(0, kAttributeValueChars);
    char value[kAttributeValueChars + 1];
    const size_t valueLength = CopyToZero(given, value);
    visit(context, std::string_view(property, nameLength), std::string_view(value, valueLength));
  }
}

namespace {

bool ReadStyleValue(BufferedFile* file, TagCuts* cuts, StyleKind* kind, int classifyListMarkers,
                    RecordNode** read, RecordNode* owner) {
  *read = nullptr;
  TagInput in(file, cuts);
  char c = 0;
  if (!in.SkipBlanks(&c)) return true;
  std::string spill;
  const std::string_view text = ReadAttributeText(in, c, kStyleAttributeChars, &spill);
  RecordNode* style = NewTagRecord("style");
  if (!style) return false;
  struct Target {
    RecordNode* style;
    StyleKind* kind;
    int classify;
    RecordNode* owner;
  } target{style, kind, classifyListMarkers, owner};
  ForEachStyleDeclaration(
      text,
      [](void* context, std::string_view property, std::string_view value) {
        auto* t = static_cast<Target*>(context);
        ClassifyStyleProperty(t->style, property, value, t->kind, t->classify);
        // Where Word placed a list paragraph is kept with the paragraph
        // even where the declaration itself is dropped.
        if (t->owner && property == "mso-list")
          SetListPlacement(t->owner, ParseListPlacement(value));
      },
      &target);
  // No declaration kept: the list is empty when its first name is (names
  // are never empty), which needs no walk of the pairs.
  const char* kept = RecordData<TagRecord>(style)->values;
  if (!kept || !*kept) DeleteTagRecord(&style);
  *read = style;
  return true;
}

RecordNode* ReadTag(BufferedFile* file, TagCuts* cuts, StyleKind* kind, int classifyListMarkers) {
  if (kind) *kind = STYLE_OTHER;
  RecordNode* tag = NewTagRecord("");
  if (!tag) return nullptr;
  TagRecord* data = RecordData<TagRecord>(tag);
  TagInput in(file, cuts);
  char c = 0;
  if (!in.Read(&c)) return tag;
  if (c == '%' || c == '?') {
    data->name[0] = c;
    return tag;
  }
  // The name: lower case, ended by a blank, "=", ">" or, after its first
  // byte, "/" (an empty-element ending).
  size_t length = 0;
  do {
    if (IsBlank(c) || c == '=' || c == '>' || (c == '/' && length > 0)) break;
    if (length < static_cast<size_t>(kTagNameChars)) data->name[length++] = Lower(c);
    data->name[length] = 0;
    if (strcmp(data->name, "!--") == 0) return tag;
  } while (in.Read(&c));
  if (file->done || c == '>') return tag;
  // Attributes. Those past the most an element keeps are read past: a
  // page of one element with endless attributes costs its length to read,
  // and the cut is reported.
  int attributes = 0;
  for (;;) {
    if (IsBlank(c) && !in.SkipBlanks(&c)) return tag;
    if (c == '>') return tag;
    std::string name;
    do {
      if (IsBlank(c) || c == '=' || c == '>') break;
      AppendBounded(in, &name, Lower(c), kAttributeNameChars);
    } while (in.Read(&c));
    const bool kept = ++attributes <= kTagAttributesKept;
    if (!kept) cuts->attributes = true;
    if (file->done) {
      if (kept) StoreAttribute(tag, name, name);
      return tag;
    }
    if (IsBlank(c) && !in.SkipBlanks(&c)) return tag;
    if (c != '=') {
      // A bare attribute (nowrap) is its own value; c starts what follows.
      if (kept) StoreAttribute(tag, name, name);
      if (c == '>') return tag;
      continue;
    }
    if (!in.SkipBlanks(&c)) return tag;
    if (!kept) {
      const bool cutBefore = cuts->value;
      ReadAttributeValue(in, c, 0);
      cuts->value = cutBefore;
    } else if (name == "style") {
      in.PushBack(c);
      RecordNode* style = nullptr;
      if (!ReadStyleValue(file, cuts, kind, classifyListMarkers, &style, tag)) {
        // Written without its style, the element would look otherwise
        // than the author made it (or show what Word hides).
        DeleteTagRecord(&tag);
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
      }
      if (style) {
        DeleteTagRecord(&data->style);
        data->style = style;
      }
    } else if (IsUnreadOfficeValue(data->name, name)) {
      // Read past and kept nowhere: no cut worth telling the author of.
      const bool cutBefore = cuts->value;
      ReadAttributeValue(in, c, 0);
      cuts->value = cutBefore;
    } else {
      std::string spill;
      StoreAttribute(tag, name, ReadAttributeText(in, c, kAttributeValueChars, &spill));
    }
    if (!in.Read(&c)) return tag;
  }
}

}  // namespace

bool ReadStyleAttribute(BufferedFile* file, StyleKind* kind, int classifyListMarkers, RecordNode** read,
                        RecordNode* owner) {
  TagCuts cuts;
  return ReadStyleValue(file, &cuts, kind, classifyListMarkers, read, owner);
}

RecordNode* ReadTagRecord(BufferedFile* file, StyleKind* kind, int classifyListMarkers) {
  TagCuts cuts;
  return ReadTag(file, &cuts, kind, classifyListMarkers);
}

void DeleteTagRecord(RecordNode** tag) {
  if (*tag) DeleteAllFromLinkedList(tag);
  *tag = nullptr;
}

namespace {

// Whether a tag record stands alone, as a copy does, so that it can be
// made into another copy in place.
bool StandsAlone(const RecordNode* record) {
  return record->type == REC_TAG && !record->next && !record->prev && !record->parent && !record->child &&
         !record->properties;
}

// Makes `target`, a tag record standing alone, a deep copy of `tag`: its
// values' block is kept where it has room and its style record is made
// into the copy of the style, so a copy over an earlier one asks the heap
// for nothing. False when memory runs out; `target` can still be deleted.
bool CopyTagInto(RecordNode* target, const RecordNode* tag) {
  TagRecord* data = RecordData<TagRecord>(target);
  char* values = data->values;
  int32_t capacity = data->valuesCapacity;
  RecordNode* style = data->style;
  memset(target, 0, sizeof(RecordNode) + sizeof(TagRecord));
  target->type = REC_TAG;
  target->flags = tag->flags;
  target->user = tag->user;  // a list paragraph's placement
  const TagRecord* source = RecordData<TagRecord>(tag);
  memcpy(data->name, source->name, strnlen(source->name, kHtmlTagNameChars));
  data->outlineLevel = source->outlineLevel;
  data->styleClass = source->styleClass;
  const int size = source->values ? GetTagValuesSize(source->values) : 0;
  if (capacity != 0 && (!source->values || capacity < size)) {
    FreeHeapMemory(values);
    capacity = 0;
  }
  if (source->values) {
    if (capacity == 0) {
      values = static_cast<char*>(AllocateHeapMemory(size));
      capacity = size;
    }
    if (!values) capacity = 0;
    if (values) {
      memcpy(values, source->values, size);
      data->values = values;
      data->valuesCapacity = capacity;
    }
  }
  if (style && (!source->style || !StandsAlone(style))) DeleteTagRecord(&style);
  if (source->style && !style) style = NewTagRecord(nullptr);
  data->style = style;
  if (source->values && !values) return false;
  return !source->style || (style && CopyTagInto(style, source->style));
}

}  // namespace

RecordNode* CopyTagRecord(const RecordNode* tag) {
  RecordNode* copy = nullptr;
  if (!CopyTagRecordOver(&copy, tag)) return nullptr;
  return copy;
}

bool CopyTagRecordOver(RecordNode** copy, const RecordNode* tag) {
  if (*copy && !StandsAlone(*copy)) DeleteTagRecord(copy);
  if (!*copy && !(*copy = NewTagRecord(nullptr))) return false;
  if (CopyTagInto(*copy, tag)) return true;
  DeleteTagRecord(copy);
  return false;
}

bool IsEmptyElement(std::string_view name) {
  static constexpr std::string_view kEmpty[] = {
      "!doctype", "bgsound", "img", "sound", "area", "br", "hr", "input",
      "dd", "dt", "option", "textarea", "keygen", "nobr", "spacer", "wbr",
      "basefont", "base", "isindex", "link", "meta", "style"};
  for (std::string_view e : kEmpty)
    if (SameElementName(name, e)) return true;
  return false;
}

const char* SkipSpaces(const char* text) {
  while (*text == ' ') ++text;
  return text;
}

void TrimTrailingSpaces(char* text) {
  size_t length = strlen(text);
  while (length > 0 && text[length - 1] == ' ') text[--length] = 0;
}

void TrimSpaces(char* text) {
  const char* start = SkipSpaces(text);
  if (start != text) memmove(text, start, strlen(start) + 1);
  TrimTrailingSpaces(text);
}

RecordNode* ReadNextTag(BufferedFile* file, const ConvertHost& host, StyleKind* kind,
                        int classifyListMarkers) {
  TagCuts cuts;
  RecordNode* tag = ReadTag(file, &cuts, kind, classifyListMarkers);
  if (!tag) {
    const std::string reason = tsl::SystemErrorText(ERROR_NOT_ENOUGH_MEMORY);
    ReportConvertMessage(host, REPORT_ERROR, IDS_CONVERT_TAG_NOT_READ, file->path, reason.c_str());
    return nullptr;
  }
  if (tag && cuts.value)
    ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_ATTRIBUTE_CUT, RecordData<TagRecord>(tag)->name);
  if (tag && cuts.attributes) {
    const std::string most = std::to_string(kTagAttributesKept);
    ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_ATTRIBUTES_CUT, RecordData<TagRecord>(tag)->name,
                         most.c_str());
  }
  if (tag && file->done) {
    ReportConvertMessage(host, REPORT_WARNING, IDS_CONVERT_TAG_UNTERMINATED, RecordData<TagRecord>(tag)->name);
    DeleteTagRecord(&tag);
  }
  return tag;
}

void ReadServerBlock(BufferedFile* file, char kind, void (*sink)(void* context, char c),
                     void* context) {
  char c = 0, previous = 0;
  while (ReadPageByte(file, &c)) {
    if (sink) sink(context, c);
    if (c == '>' && previous == kind) return;
    previous = c;
  }
}
