// What the import writes: the text buffer, paragraph tags, and the runs
// it copies from the page as they stand (scripts, style sheets) or reads
// as text (a link's content).
#include <cstring>
#include <string>
#include <string_view>

#include "common/text/text_compare.h"
#include "common/files/xml_escape.h"
#include "convert/reader/link_text.h"
#include "convert/reader/tag_values.h"
#include "kit/import/import_document.h"

namespace kit {

namespace {

// Carries page markup to the import's output, either byte for byte or rebuilt from tag records.
// Text gathers in the context's buffer until a flush writes it to the target, while rebuilt tags
// go to the target directly, so older text must be flushed before a tag that follows it. The
// copying functions start just past a start tag and stop after its end tag. When the data ends
// first, they mark the page damaged.
bool IsHiddenSpan(const RecordNode* tag) {
  const RecordNode* style = RecordData<TagRecord>(tag)->style;
  char value[32];
  if (!style || !GetTagValue(style, "display", value, sizeof(value))) return false;
  return StartsWithNoCase(SkipSpaces(value), "none");
}

bool EndsWithNoCase(const TextBuffer& buffer, std::string_view tail) {
  if (static_cast<size_t>(buffer.position) < tail.size()) return false;
  return EqualNoCase(std::string_view(buffer.text + buffer.position - tail.size(), tail.size()), tail);
}

// Copies bytes as they stand up to and including "<" endTag ">" (any case).
void CopyRawToEndTag(ImportContext* context, const char* endTag) {
  const std::string end = std::string("<") + endTag + ">";
  char c = 0;
  while (ReadBufferedByte(context->source, &c)) {
    AppendCharToTextBuffer(&context->text, c);
    // The end tag holds no line break, so flushing at one cannot split it. The last line, end tag
    // included, stays in the buffer.
    if (c == '\n') {
      FlushImportText(context);
    } else if (c == '>' && EndsWithNoCase(context->text, end)) {
      return;
    }
  }
  context->damaged = true;
}

}  // namespace

void FlushImportText(ImportContext* context) {
  if (context->text.position > 0) {
    WriteBufferedBytes(context->target, context->text.text, static_cast<uint32_t>(context->text.position));
  }
  ClearTextBuffer(&context->text);
}

void WriteImportTag(ImportContext* context, const RecordNode* tag, bool start) {
  const TagRecord* data = RecordData<TagRecord>(tag);
  const char* name = data->name[0] == '/' ? data->name + 1 : data->name;
  std::string out;
  if (!start) {
    out = std::string("</") + name + ">";
    WriteBufferedString(context->target, out.c_str());
    return;
  }
  out = std::string("<") + name;
  // The values are name and value strings laid end to end, closed by an empty name: class,
  // MsoNormal and an empty string give class="MsoNormal".
  for (const char* p = data->values; p && *p;) {
    const char* value = p + strlen(p) + 1;
    out += std::string(" ") + p + "=\"" + EscapeXmlText(value) + "\"";
    p = value + strlen(value) + 1;
  }
  // Style declarations have a record of their own. They are joined as in color:red; and escaped
  // together, so a quoted font name cannot end the attribute.
  const char* declarations = data->style ? RecordData<TagRecord>(data->style)->values : nullptr;
  if (declarations && *declarations) {
    std::string style;
    for (const char* p = declarations; *p;) {
      const char* value = p + strlen(p) + 1;
      style += std::string(p) + ":" + value + ";";
      p = value + strlen(value) + 1;
    }
    out += " style=\"" + EscapeXmlText(style) + "\"";
  }
  out += ">";
  WriteBufferedString(context->target, out.c_str());
}

// Without copy, comments and hidden spans are left out and the rest goes to the buffer. Visible
// pictures with a source go to images when it is given; the caller then owns them and must delete
// them, even when the page is found damaged.
void CopyToEndTag(ImportContext* context, const char* endTag, bool copy,
                  std::vector<RecordNode*>* images) {
  if (copy) {
    CopyRawToEndTag(context, endTag);
    return;
  }
  const char* endName = endTag[0] == '/' ? endTag + 1 : endTag;
  int open = 1;    // elements of the end tag's name open, the one being read included
  int hidden = 0;  // spans open inside the outermost hidden span
  char c = 0;
  while (!context->damaged && ReadBufferedByte(context->source, &c)) {
    if (c != '<') {
      if (!hidden) AppendHtmlCharToTextBuffer(&context->text, c);
      continue;
    }
    RecordNode* tag = ReadTagRecord(context->source, nullptr, 1);
    if (!tag || context->source->done) {
      DeleteTagRecord(&tag);
      break;
    }
    const char* name = RecordData<TagRecord>(tag)->name;
    const bool end = IsEndTag(tag);
    const char* bare = end ? name + 1 : name;
    if (strcmp(name, "!--") == 0) {
      DeleteTagRecord(&tag);
      char before = 0, last = 0;
      bool closed = false;
      while (ReadBufferedByte(context->source, &c)) {
        if (c == '>' && before == '-' && last == '-') {
          closed = true;
          break;
        }
        before = last;
        last = c;
      }
      if (!closed) break;
      continue;
    }
    // Nested elements of the same name are counted: a span inside the span takes open from 1 to 2,
    // its end back to 1, and the outer end to 0.
    if (EqualNoCase(bare, endName)) open += end ? -1 : 1;
    if (open == 0) {
      DeleteTagRecord(&tag);
      return;
    }
    if (EqualNoCase(bare, "span")) {
      // Inside a hidden span each further span counts, hidden or not, so that its end is not taken
      // for the end of the hidden one.
      if (!end && (hidden || IsHiddenSpan(tag))) ++hidden;
      else if (end && hidden) {
        --hidden;
        DeleteTagRecord(&tag);
        continue;
      }
    }
    char src[4];
    if (images && !hidden && !end && EqualNoCase(bare, "img") && GetTagValue(tag, "src", src, sizeof(src))) {
      images->push_back(tag);
      continue;
    }
    if (!hidden) AppendTagToTextBuffer(&context->text, tag, nullptr);
    DeleteTagRecord(&tag);
  }
  context->damaged = true;
}

// Quotes, comments and braces are tracked so that a brace or semicolon inside a string or comment
// is not taken for a rule's.
void CopyStyleSheetText(ImportContext* context) {
  int depth = 0;           // braces open
  int selectorStart = -1;  // where the text of the rule being read begins
  bool pageRule = false;   // an "@page" rule is being left out
  char quote = 0;          // inside a quoted string
  enum { NO_COMMENT,
         BLOCK,
         LINE } comment = NO_COMMENT;
  char previous = 0;
  char c = 0;
  while (ReadBufferedByte(context->source, &c)) {
    if (pageRule) {
      if (c == '{') ++depth;
      if (c == '}' && --depth == 0) pageRule = false;
      previous = 0;
      continue;
    }
    AppendCharToTextBuffer(&context->text, c);
    const int at = context->text.position - 1;
    if (c == '>' && EndsWithNoCase(context->text, "</style>")) {
      FlushImportText(context);
      return;
    }
    if (quote) {
      if (c == quote) quote = 0;
    } else if (comment == BLOCK) {
      if (previous == '*' && c == '/') comment = NO_COMMENT;
    } else if (comment == LINE) {
      if (c == '\n') comment = NO_COMMENT;
    } else if (previous == '/' && c == '*') {
      comment = BLOCK;
      // The slash was taken for a rule's first character one position back. A comment later in a
      // selector leaves the start alone.
      if (selectorStart == at - 1) selectorStart = -1;
    } else if (previous == '/' && c == '/') {
      comment = LINE;
      if (selectorStart == at - 1) selectorStart = -1;
    } else if (EndsWithNoCase(context->text, "<!--") || EndsWithNoCase(context->text, "-->")) {
      // The markers that hide a style sheet from old browsers are no rule.
      if (selectorStart >= at - 3) selectorStart = -1;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '{') {
      // Only a brace outside all others is tested. The text of an @page rule is already in the
      // buffer, so it is cut back to the @, and the bytes up to the matching brace are read
      // without being kept.
      if (depth++ == 0 && selectorStart >= 0 &&
          StartsWithNoCase(std::string_view(context->text.text + selectorStart), "@page")) {
        TruncateTextBuffer(&context->text, selectorStart);
        pageRule = true;
        selectorStart = -1;
      }
    } else if (c == '}') {
      if (depth > 0 && --depth == 0) selectorStart = -1;
    } else if (c == ';' && depth == 0) {
      // A statement without braces, such as @import, ends here, so the next rule gets a start of
      // its own.
      selectorStart = -1;
    } else if (depth == 0 && selectorStart < 0 && c != ' ' && c != '\t' && c != '\r' && c != '\n') {
      selectorStart = at;
    }
    // A flush would leave selectorStart pointing into an emptied buffer and put a possible @page
    // beyond recall, so it waits until no rule is open.
    if (c == '\n' && depth == 0 && selectorStart < 0 && !quote && comment != BLOCK) FlushImportText(context);
    previous = c;
  }
  context->damaged = true;
}

}  // namespace kit
