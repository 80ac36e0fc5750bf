// The three operations through which engines and procs change a parsed
// element or CSS rule (build service slots 32-34). The storage itself,
// TagValues, is the common library's (common/text/small_html_tag_reader.h).
#pragma once

#include <string>

#include "common/text/small_html_tag_reader.h"
#include "interfaces/modbase.h"
#include "interfaces/records.h"

extern "C" {

// Sets name = value; a pair of that name (any case) is removed first, so
// the pair moves to the end. When the heap has no room the tag is unchanged.
void TSL_API SetTagValue(RecordNode* tag, const char* name, const char* value);
// 1 and the value (at most length - 1 characters and a zero) when found;
// otherwise 0 and an empty buffer. buffer may be null to test presence.
// A value of length - 1 characters may have been cut: GetWholeTagValue
// reads one that must not be (a link, a file name, a script).
[[nodiscard]] int TSL_API GetTagValue(const RecordNode* tag, const char* name, char* buffer, int length);
void TSL_API RemoveTagValue(RecordNode* tag, const char* name);

}  // extern "C"

// The value of name whole, however long: true when found, otherwise false
// and an empty value.
[[nodiscard]] bool GetWholeTagValue(const RecordNode* tag, const char* name, std::string* value);
// The same through a build's GetTagValue slot (which an engine may have
// replaced, and which cuts as GetTagValue does); a null slot finds nothing.
[[nodiscard]] bool GetWholeTagValue(GetTagValueProc get, RecordNode* tag, const char* name,
                                    std::string* value);
