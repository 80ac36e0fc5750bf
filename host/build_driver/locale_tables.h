// The build's stop words and the help-context map: what the build driver
// reads before the first pass and after the second.
#pragma once

#include "convert/shared/conversion.h"
#include "interfaces/modbase.h"

// Adds the words of a stop-word file (one a line, at most 31 characters)
// to the context's sorted stop-word list and its letter buckets, through
// the table the build's conversion keeps beside that list; the
// letter-bucket table must be built. False when the file cannot be read.
[[nodiscard]] bool ReadStopWordFile(BuildContext* context, Conversion& conversion, const char* path);
// Gives each bookmark on the list named like a context id of the header
// file (C "#define", "DEFINE ... FOR" or Basic and Pascal constants) that
// id's number. Nothing happens when the file cannot be read.
void ApplyHelpContextMap(const char* path, RecordNode* bookmarks);
