// The build's stop words and the help-context map: what the build driver
// reads before the first pass and after the second.
#pragma once

#include "convert/shared/conversion.h"
#include "interfaces/modbase.h"

// The most of a stop-word file that is read: tens of thousands of words.
constexpr uint32_t kStopWordFileBytes = 1024 * 1024;

// Adds the words of a stop-word file (one a line, at most 31 characters)
// to the context's sorted stop-word list and its letter buckets, through
// the table the build's conversion keeps beside that list; the
// letter-bucket table must be built. At most kStopWordFileBytes of the
// file are read (*cut, when given, says whether it held more). False when
// the file cannot be read or is no file on a disk (a device, a pipe).
[[nodiscard]] bool ReadStopWordFile(BuildContext* context, Conversion& conversion, const char* path,
                                    bool* cut = nullptr);
// Gives each bookmark on the list named like a context id of the header
// file (C "#define", "DEFINE ... FOR" or Basic and Pascal constants) that
// id's number. Nothing happens when the file cannot be read.
void ApplyHelpContextMap(const char* path, RecordNode* bookmarks);
