/*
 * Builds text in one heap block of fixed size, cutting what no longer fits without a report. While
 * the block is held, position and room add up to kTextBufferChars and a zero stands at position,
 * so code that moves one must move the other. Without a block room is 0 and the append functions
 * do nothing. Tags are written back as markup through the same appends.
 */
#include "convert/reader/text_buffer.h"

#include <cstring>
#include <string_view>

#include "interfaces/record_types.h"
#include "common/files/xml_escape.h"

bool OpenTextBuffer(TextBuffer* buffer) {
  buffer->text = static_cast<char*>(AllocateHeapMemory(kTextBufferChars + 1));
  // This also serves a failed allocation: room becomes 0 and later appends are dropped.
  ClearTextBuffer(buffer);
  return buffer->text != nullptr;
}

void CloseTextBuffer(TextBuffer* buffer) {
  if (buffer->text) FreeHeapMemory(buffer->text);
  buffer->text = nullptr;
  buffer->position = 0;
  buffer->room = 0;
}

void ClearTextBuffer(TextBuffer* buffer) {
  buffer->position = 0;
  buffer->room = buffer->text ? kTextBufferChars : 0;
  if (buffer->text) buffer->text[0] = 0;
}

void AppendCharToTextBuffer(TextBuffer* buffer, char c) {
  // A zero byte would end the text early while position went on past it.
  if (buffer->room <= 0 || c == 0) return;
  buffer->text[buffer->position++] = c;
  buffer->text[buffer->position] = 0;
  --buffer->room;
}

void AppendToTextBuffer(TextBuffer* buffer, const char* text) {
  if (!text) return;
  AppendRunToTextBuffer(buffer, text);
}

void AppendRunToTextBuffer(TextBuffer* buffer, std::string_view text) {
  // The cast relies on room never being negative: a negative one would turn into a huge count.
  const size_t count = text.size() < static_cast<size_t>(buffer->room) ? text.size() : buffer->room;
  if (count == 0) return;
  memcpy(buffer->text + buffer->position, text.data(), count);
  buffer->position += static_cast<int>(count);
  buffer->room -= static_cast<int>(count);
  buffer->text[buffer->position] = 0;
}

namespace {

void AppendReference(TextBuffer* buffer, unsigned char byte) {
  // The longest reference, for byte 255, is six characters and the zero.
  char reference[8];
  wsprintfA(reference, "&#%u;", byte);
  AppendToTextBuffer(buffer, reference);
}

}  // namespace

void AppendHtmlCharToTextBuffer(TextBuffer* buffer, char c) { AppendCharToTextBuffer(buffer, c); }

void AppendEscapedToTextBuffer(TextBuffer* buffer, const char* text) {
  if (!text) return;
  for (const char* p = text; *p; ++p) {
    if (IsXmlReferencedByte(static_cast<unsigned char>(*p))) {
      AppendReference(buffer, static_cast<unsigned char>(*p));
    } else {
      AppendCharToTextBuffer(buffer, *p);
    }
  }
}

// Both value lists hold names and values in turn, each zero-ended, up to an empty name: color, red
// and an empty name give style="color:red;". An empty value does not end the list.
void AppendTagToTextBuffer(TextBuffer* buffer, const RecordNode* tag, const char* emptyEnding) {
  const TagRecord* data = RecordData<TagRecord>(tag);
  AppendCharToTextBuffer(buffer, '<');
  AppendToTextBuffer(buffer, data->name);
  if (data->style) {
    const char* declarations = RecordData<TagRecord>(data->style)->values;
    if (declarations && *declarations) {
      AppendToTextBuffer(buffer, " style=\"");
      for (const char* p = declarations; *p;) {
        const char* value = p + strlen(p) + 1;
        AppendEscapedToTextBuffer(buffer, p);
        AppendCharToTextBuffer(buffer, ':');
        AppendEscapedToTextBuffer(buffer, value);
        AppendCharToTextBuffer(buffer, ';');
        p = value + strlen(value) + 1;
      }
      AppendCharToTextBuffer(buffer, '"');
    }
  }
  for (const char* p = data->values; p && *p;) {
    const char* value = p + strlen(p) + 1;
    AppendCharToTextBuffer(buffer, ' ');
    AppendToTextBuffer(buffer, p);
    AppendToTextBuffer(buffer, "=\"");
    // Server script in a value is markup for the server, not text.
    if (strncmp(value, "<%", 2) == 0)
      AppendToTextBuffer(buffer, value);
    else
      AppendEscapedToTextBuffer(buffer, value);
    AppendCharToTextBuffer(buffer, '"');
    p = value + strlen(value) + 1;
  }
  AppendToTextBuffer(buffer, emptyEnding ? emptyEnding : ">");
}

// Takes a whole span start off the end, with the blanks before it: for "see " and a span start of
// 16 characters, position goes from 20 to 3 and room grows by 17. A span start without attributes
// stays, since a blank must follow the name.
bool RemoveTrailingSpanStart(TextBuffer* buffer) {
  if (!buffer->text || buffer->position == 0 || buffer->text[buffer->position - 1] != '>')
    return false;
  const std::string_view text(buffer->text, buffer->position);
  const size_t start = text.rfind('<');
  if (start == std::string_view::npos || text.compare(start, 6, "<span ") != 0) return false;
  // Quoted values may hold '<' or '>': the span start must be a whole tag.
  if (text.find('>', start) != text.size() - 1) return false;
  size_t cut = start;
  while (cut > 0 && text[cut - 1] == ' ') --cut;
  buffer->room += buffer->position - static_cast<int>(cut);
  buffer->position = static_cast<int>(cut);
  buffer->text[cut] = 0;
  return true;
}
