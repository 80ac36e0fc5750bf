#include "common/files/temporary_file.h"

#include <shlwapi.h>

#include "common/text/text_encoding.h"
#include "common/files/utf8_files.h"

namespace tsl {

HANDLE CreateTemporaryBeside(const char* path, std::string* temporary) {
  temporary->clear();
  if (!path || !*path) return INVALID_HANDLE_VALUE;
  const std::string stem(path, static_cast<size_t>(PathFindExtensionA(path) - path));
  for (int n = 0; n < 100; ++n) {
    std::string name = stem + (n > 0 ? "~" + std::to_string(n) : std::string()) + ".$$$";
    HANDLE handle = tsl::OpenFileHandle(name.c_str(), GENERIC_WRITE, 0, nullptr,
                                CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      *temporary = std::move(name);
      return handle;
    }
    // A file or folder of that name: try the next; anything else (no
    // such folder, no right to write there) fails every name alike.
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS &&
        error != ERROR_ACCESS_DENIED)
      break;
  }
  return INVALID_HANDLE_VALUE;
}

bool ReplaceWithTemporary(const std::string& temporary, const char* path) {
  return tsl::MoveFileTo(temporary.c_str(), path,
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace tsl
