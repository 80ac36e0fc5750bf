// A small reader of HTML tags for pages the suite writes itself and reads
// back (image-map pages): one tag at a time from a BufferedFile, into a
// tag record (REC_TAG) whose attributes are TagValues on the module heap.
#pragma once

#include "common/files/buffered_file.h"
#include "interfaces/record_types.h"
#include "interfaces/records.h"

// Longest tag name, attribute name and attribute value kept (longer ones are
// cut), and the most characters of an entity name looked at.
constexpr int kHtmlTagNameChars = 131;
constexpr int kHtmlAttributeNameChars = 63;
constexpr int kHtmlAttributeValueChars = 511;
constexpr int kHtmlEntityChars = 30;

// A new tag record named `name` (cut to kHtmlTagNameChars) without
// attributes; null when the pool has no memory. Free it with
// DeleteAllFromLinkedList.
RecordNode* NewTagRecord(const char* name);

// TagValues: name, zero, value, zero, ..., ended by an empty name. Names
// compare without regard to case.
// Adds name = value, replacing a pair of that name (which moves to the end).
// Returns 1, or 0 when the heap has no room (the tag is then unchanged).
int AddTagAttribute(RecordNode* tag, const char* name, const char* value);
// Copies the value into out (at most size - 1 characters and a zero; out
// may be null) and returns 1 when present; otherwise empties out and
// returns 0.
[[nodiscard]] int GetTagAttribute(const RecordNode* tag, const char* name, char* out, int size);
void RemoveTagAttribute(RecordNode* tag, const char* name);
// Bytes of a TagValues buffer including the closing empty name; 1 for null.
int GetTagValuesSize(const char* values);

// Reads one tag after its "<": the name in lower case (an end tag keeps
// its "/"; a comment stops right after "!--"), then its attributes, up to
// and including ">" or the end of the file. Null when there is no memory
// for the record or for one of its attributes; the caller frees the record.
RecordNode* ReadHtmlTag(BufferedFile* file);

// Reads up to and including the next "-->".
void SkipHtmlComment(BufferedFile* file);
