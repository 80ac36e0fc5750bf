#include "common/files/whole_file_writer.h"

#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"

namespace tsl {

namespace {

// Our own unfinished file goes; the error that stopped the write is the
// one the caller reports, not the delete's.
void DiscardTemporary(const std::string& temporary) {
  const DWORD error = GetLastError();
  (void)SetFileAttributesOf(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
  (void)DeleteFileAt(temporary.c_str());  // one left is litter of a failure the caller reports
  SetLastError(error);
}

}  // namespace

bool SaveWholeFile(const char* path, const void* bytes, size_t size, DWORD attributes) {
  if (!path || !*path || (size && !bytes)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Refused before a new file is made beside it.
  if (!MayReplace(path)) return false;
  std::string temporary;
  HANDLE file = CreateTemporaryBeside(path, &temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = true;
  const char* at = static_cast<const char*>(bytes);
  for (size_t left = size; ok && left > 0;) {
    const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
    DWORD written = 0;
    ok = WriteFile(file, at, chunk, &written, nullptr) != 0;
    if (ok && written != chunk) {
      SetLastError(ERROR_HANDLE_DISK_FULL);
      ok = false;
    }
    at += written;
    left -= written;
  }
  if (!CloseHandle(file)) ok = false;
  if (ok && attributes != FILE_ATTRIBUTE_NORMAL && !SetFileAttributesOf(temporary.c_str(), attributes)) ok = false;
  if (ok && ReplaceWithTemporary(temporary, path)) return true;
  DiscardTemporary(temporary);
  return false;
}

bool CopyWholeFile(const char* from, const char* to) {
  if (!from || !*from || !to || !*to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!MayReplace(to)) return false;
  std::string temporary;
  HANDLE file = CreateTemporaryBeside(to, &temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  // The name is ours (made just now, empty): the copy may fill it.
  bool ok = CopyFileTo(from, temporary.c_str(), FALSE) != 0;
  if (ok) {
    const DWORD attributes = FileAttributesOf(temporary.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !SetFileAttributesOf(temporary.c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)))
      ok = false;
  }
  if (ok && ReplaceWithTemporary(temporary, to)) return true;
  DiscardTemporary(temporary);
  return false;
}

}  // namespace tsl
