// Index entries of Word's XE fields: made while a paragraph is read, they
// wait on the pending list until the paragraph ends, then go to the build's
// sorted index list and to the keyword slots of the topic.
#pragma once

#include "interfaces/record_types.h"
#include "interfaces/modbase.h"

class Conversion;

constexpr int kTopicKeywordSlots = 128;

// Adds an index entry to the pending list from the arguments of an XE
// field (the field code after its name; markup and references allowed).
// A keyword with commas gets hyphens and an information report. Returns
// the pending entry, or null when the field names no keyword.
RecordNode* AddIndexEntry(BuildContext* context, Conversion& conversion, const char* fieldArguments);
