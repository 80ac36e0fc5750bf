// TextBuffer: the text of the paragraph the topic writer holds back until
// it ends. It never grows: appends beyond its room are dropped, and the
// text stays zero-terminated after every append.
#pragma once

#include <string_view>

#include "interfaces/records.h"

constexpr int kTextBufferChars = 65534;

struct TextBuffer {
  char* text;    // kTextBufferChars + 1 bytes from the module heap
  int position;  // where the next character goes
  int room;      // characters that still fit
};

// Allocates the text; false when the heap has no room (the buffer then
// takes nothing).
bool OpenTextBuffer(TextBuffer* buffer);
void CloseTextBuffer(TextBuffer* buffer);
void ClearTextBuffer(TextBuffer* buffer);

void AppendCharToTextBuffer(TextBuffer* buffer, char c);
// A byte of page text. The text is UTF-8, so every byte goes in as it is
// (the bytes of one character follow each other).
void AppendHtmlCharToTextBuffer(TextBuffer* buffer, char c);
void AppendToTextBuffer(TextBuffer* buffer, const char* text);
// As much of the run as fits (it holds no zero byte).
void AppendRunToTextBuffer(TextBuffer* buffer, std::string_view text);
// Bytes 0-31, '"', '&', '<' and '>' as "&#N;"; UTF-8 passes unchanged.
void AppendEscapedToTextBuffer(TextBuffer* buffer, const char* text);
// "<name", the style as style="p:v;...", each attribute as name="value"
// (escaped, except a value beginning "<%"), then ">" or, with a non-null
// emptyEnding, that ending (" />").
void AppendTagToTextBuffer(TextBuffer* buffer, const RecordNode* tag, const char* emptyEnding);
// When the text ends with a "<span ...>" start tag (nothing written inside
// the span yet), removes it with the blanks before it and returns true.
bool RemoveTrailingSpanStart(TextBuffer* buffer);
