#include "common/files/whole_file_writer.h"

#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"

namespace tsl {

namespace {

// The new file took its name or went: a staging folder it leaves empty
// goes too, so that a folder the build empties afterwards (a compiled
// help's pictures) is not kept by it. One still holding another unfinished
// file stays.
void LeaveEmptyStaging(const std::string& temporary) {
  const size_t name = temporary.find_last_of('\\');
  if (name == std::string::npos) return;
  const std::string folder = temporary.substr(0, name);
  const size_t parent = folder.find_last_of('\\');
  if (lstrcmpiA(folder.c_str() + (parent == std::string::npos ? 0 : parent + 1), kStagingFolderName) == 0)
    (void)RemoveFolder(folder.c_str());  // left when not empty, which is its purpose
}

// Our own unfinished file goes; the error that stopped the write is the
// one the caller reports, not the delete's.
void DiscardTemporary(const std::string& temporary) {
  const DWORD error = GetLastError();
  (void)SetFileAttributesOf(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
  (void)DeleteFileAt(temporary.c_str());  // one left is litter of a failure the caller reports
  LeaveEmptyStaging(temporary);
  SetLastError(error);
}

HANDLE CreateTemporaryFor(const char* path, TemporaryPlace place, std::string* temporary) {
  if (place == TemporaryPlace::kBeside) return CreateTemporaryBeside(path, temporary);
  HANDLE file = CreateTemporaryInStaging(path, temporary);
  // A name that would not fit in the staging folder is written beside the
  // target instead (a name no longer than its own); a missing folder fails
  // both alike.
  if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_PATH_NOT_FOUND)
    file = CreateTemporaryBeside(path, temporary);
  return file;
}

// Copies `from` into a new temporary file for `to`, without its read-only
// mark; false, with the system's error kept and nothing left, when the
// copy could not be made whole.
bool CopyIntoTemporary(const char* from, const char* to, TemporaryPlace place, std::string* temporary) {
  HANDLE file = CreateTemporaryFor(to, place, temporary);
  if (file == INVALID_HANDLE_VALUE) return false;
  CloseHandle(file);
  // The name is ours (made just now, empty): the copy may fill it.
  bool ok = CopyFileTo(from, temporary->c_str(), FALSE) != 0;
  if (ok) {
    const DWORD attributes = FileAttributesOf(temporary->c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
        !SetFileAttributesOf(temporary->c_str(), attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY)))
      ok = false;
  }
  if (!ok) DiscardTemporary(*temporary);
  return ok;
}

}  // namespace

bool SaveWholeFile(const char* path, const void* bytes, size_t size, DWORD attributes, TemporaryPlace place) {
  if (!path || !*path || (size && !bytes)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Refused before a new file is made beside it.
  if (!MayReplace(path)) return false;
  std::string temporary;
  HANDLE file = CreateTemporaryFor(path, place, &temporary);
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
  if (ok && ReplaceWithTemporary(temporary, path)) {
    LeaveEmptyStaging(temporary);
    return true;
  }
  DiscardTemporary(temporary);
  return false;
}

bool CopyWholeFile(const char* from, const char* to, TemporaryPlace place) {
  if (!from || !*from || !to || !*to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (!MayReplace(to)) return false;
  std::string temporary;
  if (!CopyIntoTemporary(from, to, place, &temporary)) return false;
  if (ReplaceWithTemporary(temporary, to)) {
    LeaveEmptyStaging(temporary);
    return true;
  }
  DiscardTemporary(temporary);
  return false;
}

bool CopyWholeNewFile(const char* from, const char* to) {
  if (!from || !*from || !to || !*to) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Asked first, so that a file standing there costs no copy; the move
  // below asks again for one that came meanwhile.
  if (PathExists(to)) {
    SetLastError(ERROR_FILE_EXISTS);
    return false;
  }
  std::string temporary;
  if (!CopyIntoTemporary(from, to, TemporaryPlace::kBeside, &temporary)) return false;
  if (MoveFileTo(temporary.c_str(), to, MOVEFILE_WRITE_THROUGH)) return true;
  DiscardTemporary(temporary);
  return false;
}

}  // namespace tsl
