// Whether a writer may put a file written whole (kWriteWholePage,
// SaveWholeFile) in place of what is there. The new file is made aside and
// takes the name only at the end, so a name it cannot take would otherwise
// be known only then: writers ask before they write, and a writer that
// learns of the refusal at its close (the file came after its folder was
// listed) asks again for the reason.
#pragma once

#include <windows.h>

#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"

namespace tsl {

// False, with the system's error kept, for a file marked read-only
// (ERROR_FILE_READ_ONLY) and for a folder of that name (ERROR_ACCESS_DENIED).
[[nodiscard]] inline bool MayReplaceFile(const char* path) {
  const DWORD attributes = FileAttributesOf(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return MayReplace(path);
}

}  // namespace tsl
