// The open span and div groups of a document, and the flags of its open
// spans. Both are bounded: deeper nesting is reported and the walk goes on.
#pragma once

#include <cstdint>

#include "interfaces/record_flags.h"
#include "interfaces/records.h"
#include "convert/convert_host.h"

constexpr int kGroupDepth = 128;
// Spans are tracked in steps of 128 up to this depth; deeper ones are dropped.
constexpr int kSpanFlagsStep = 128;
constexpr int kSpanDepthLimit = 16384;

// A group whose end tag is not written carries TAG_SUPPRESSED
// (interfaces/record_flags.h).

struct GroupStack {
  int32_t count;  // open groups, also beyond the kGroupDepth kept
  RecordNode* groups[kGroupDepth];
};

// A start tag of span or div pushes a copy of itself; an end tag pops.
// Returns 1 when the tag is to be written, 0 when not (the end of a
// suppressed group). Overflow and an end tag without group are reported
// (level 3).
int PushPopGroup(GroupStack* stack, const ConvertHost& host, const RecordNode* tag);
// The innermost kept group, or null.
RecordNode* InnermostGroup(const GroupStack* stack);
// Deletes the copies, of the open groups and of closed ones kept for reuse
// (end of a document).
void ClearGroupStack(GroupStack* stack);

// Bits of an open span.
enum : unsigned char {
  SPAN_WRITTEN = 0x1,   // its tags are written
  SPAN_RAW_HTML = 0x2,  // it opened raw-HTML mode
};

struct SpanFlags {
  unsigned char* flags;  // module heap; one byte per open span
  int32_t depth;
  int32_t capacity;
  int32_t reported;  // the depth warning was given for this document
};

// Records an open span; false when it cannot be tracked (memory or depth
// limit, reported once per document): the span is then dropped.
bool PushSpanFlags(SpanFlags* spans, const ConvertHost& host, unsigned char bits);
// The bits of the innermost span, which is closed; 0 when none is open.
unsigned char PopSpanFlags(SpanFlags* spans);
void FreeSpanFlags(SpanFlags* spans);
