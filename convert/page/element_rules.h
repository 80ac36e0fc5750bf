// The project's element rules: html-tag records (attributes to set or
// drop, event scripts, CSS) and the document's style classes, applied to
// each element in the writing pass; an element a rule removes is dropped
// with its content.
#pragma once

#include <string>

#include "common/files/buffered_file.h"
#include "convert/shared/conversion.h"
#include "interfaces/modbase.h"

// Applies (dropTest 0) or tests (dropTest 1) the rules for a start tag.
// Returns 0 when the element is dropped (the walk then skips its content).
// Rules are applied in pass 2 only; the drop test runs in both passes, so
// that both keep the same content and topics.
int ApplyElementRules(BuildContext* context, Conversion& conversion, RecordNode* tag, int dropTest);
// Both for a start tag the walk meets: the drop test, then (in pass 2) the
// rules, the element's key and rule found once. Returns 0 when the element
// is dropped.
int TestAndApplyElementRules(BuildContext* context, Conversion& conversion, RecordNode* tag);

// Event records (type 47) among the children of owner: one that is off
// removes the attribute of its name, one that is on appends its script to
// it; rollover pictures named in the result are copied.
void MergeEventScripts(BuildContext* context, Conversion& conversion, RecordNode* tag, RecordNode* owner);
// "JavaScript:this.src='over.gif'" in the attribute: the picture is copied
// into the image folder and the attribute names the copy.
void CopyRolloverImage(BuildContext* context, Conversion& conversion, RecordNode* tag, const char* attribute);
// Splits "name = 'value';" at its first "=": blanks outside quotes and the
// quotes removed, a trailing ";" dropped. Both sides are kept whole. False
// when there is no "=".
bool SplitAttributeText(const char* text, std::string* name, std::string* value);
