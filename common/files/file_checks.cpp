#include "common/files/file_checks.h"

#include <windows.h>
#include "common/text/text_encoding.h"
#include "common/files/utf8_files.h"

namespace tsl {

bool IsExistingFile(const char* path) {
  if (!path || !*path) return false;
  // Paths are UTF-8 (or, from older projects, ANSI): a folder Word named
  // in Cyrillic is found under its own name.
  const DWORD attributes = tsl::FileAttributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace tsl
