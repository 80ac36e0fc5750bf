// Whether an engine may write a file of its output whole (kWriteWholePage)
// in place of what is there, asked before it writes: the new file is made
// aside and takes the name only at the end, so that a name it cannot take
// would otherwise be known only then, without the reason.
#pragma once

#include <windows.h>

#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"

namespace tslplugin {

// False, with the system's error kept, for a file marked read-only
// (ERROR_FILE_READ_ONLY) and for a folder of that name (ERROR_ACCESS_DENIED).
inline bool MayReplaceFile(const char* path) {
  const DWORD attributes = tsl::FileAttributesOf(path);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  return tsl::MayReplace(path);
}

}  // namespace tslplugin
