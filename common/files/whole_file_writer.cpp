#include "common/files/whole_file_writer.h"

#include <cstdint>
#include <utility>
#include <vector>

#include "common/files/folder_listing.h"
#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"
#include "common/files/writing_record.h"
#include "common/win/handles.h"
#include "common/text/text_compare.h"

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
  if (EqualNoCase(folder.c_str() + (parent == std::string::npos ? 0 : parent + 1), kStagingFolderName))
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
  HANDLE file = place == TemporaryPlace::kStagingKept ? CreateTemporaryInKeptStaging(path, temporary)
                                                      : CreateTemporaryInStaging(path, temporary);
  // A name that would not fit in the staging folder is written beside the
  // target instead (a name no longer than its own); a missing folder fails
  // both alike.
  if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_PATH_NOT_FOUND)
    file = CreateTemporaryBeside(path, temporary);
  return file;
}

// Writes all `size` bytes at the file's position; false, with the
// system's error (ERROR_HANDLE_DISK_FULL for a short write), when it could
// not.
bool WriteAll(HANDLE file, const void* bytes, size_t size) {
  const char* at = static_cast<const char*>(bytes);
  for (size_t left = size; left > 0;) {
    const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(file, at, chunk, &written, nullptr)) return false;
    if (written != chunk) {
      SetLastError(ERROR_HANDLE_DISK_FULL);
      return false;
    }
    at += written;
    left -= written;
  }
  return true;
}

// The marks a copy keeps; a new file has none of them.
constexpr DWORD kKeptAttributes =
    FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Copies the whole of `from` into `file`, a new temporary open for
// writing, and gives it the source's last-write time (a later build
// compares dates to see that the copy is current) and the marks a copy
// keeps, through its handle. Read here rather than by CopyFile, which
// under Wine takes a read the system refuses part way (a failing disk, a
// dropped network share) for the end of the source and answers success
// for the cut copy. Every read is looked at, and a source that ends before
// the size it had when opened (another program cut it meanwhile) is no
// copy either.
bool CopyContent(const char* from, HANDLE file) {
  // Shared with writers as CopyFile shares it: a document the author has
  // open in Word is still copied.
  const FileHandle source(OpenFileHandle(from, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!source) return false;
  // Not GetFileInformationByHandle: the volume's number it also answers
  // is, under Wine, a call to another process costing a millisecond.
  FILE_BASIC_INFO information{};
  LARGE_INTEGER sourceSize{};
  if (!GetFileInformationByHandleEx(source.get(), FileBasicInfo, &information, sizeof information) ||
      !GetFileSizeEx(source.get(), &sourceSize))
    return false;
  const uint64_t size = static_cast<uint64_t>(sourceSize.QuadPart);
  std::vector<char> buffer(0x10000);
  uint64_t copied = 0;
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(source.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) return false;
    if (got == 0) break;
    if (!WriteAll(file, buffer.data(), got)) return false;
    copied += got;
  }
  if (copied < size) {
    SetLastError(ERROR_HANDLE_EOF);
    return false;
  }
  // One call for the time and the marks (none: left as they are), not a
  // second opening of the file by name for its marks.
  FILE_BASIC_INFO kept{};
  kept.LastWriteTime = information.LastWriteTime;
  kept.FileAttributes = information.FileAttributes & kKeptAttributes;
  return SetFileInformationByHandle(file, FileBasicInfo, &kept, sizeof kept) != 0;
}

// Copies `from` into a new temporary file for `to`, with the source's
// attributes but without its read-only mark, left open in *open (closed
// when `open` is null); false, with the system's error kept and nothing
// left, when the copy could not be made whole.
bool CopyIntoTemporary(const char* from, const char* to, TemporaryPlace place, std::string* temporary,
                       FileHandle* open = nullptr) {
  FileHandle file(CreateTemporaryFor(to, place, temporary));
  if (!file) return false;
  bool ok = CopyContent(from, file.get());
  if (ok && open) {
    *open = std::move(file);
    return true;
  }
  // The reason the copy stopped is the one reported, not the close's.
  const DWORD error = GetLastError();
  const bool closed = file.close();
  if (ok)
    ok = closed;
  else
    SetLastError(error);
  if (!ok) DiscardTemporary(*temporary);
  return ok;
}

}  // namespace

void RemoveEmptyStaging(const std::string& folder) {
  // Left when not empty, which is its purpose.
  (void)RemoveFolder((folder + "\\" + kStagingFolderName).c_str());
}

bool SaveWholeFile(const char* path, const void* bytes, size_t size, DWORD attributes, TemporaryPlace place) {
  if (!path || !*path || (size && !bytes)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  // Refused before a new file is made beside it; a build's record names
  // the file before it is made.
  if (!MayReplace(path) || !NoteFileToBeMade(path)) return false;
  std::string temporary;
  tsl::FileHandle file(CreateTemporaryFor(path, place, &temporary));
  if (!file) return false;
  bool ok = WriteAll(file.get(), bytes, size);
  // The copy is whole only once its close succeeded.
  if (!file.close()) ok = false;
  if (ok && attributes != FILE_ATTRIBUTE_NORMAL && !SetFileAttributesOf(temporary.c_str(), attributes)) ok = false;
  if (ok && ReplaceWithTemporary(temporary, path)) {
    NoteMadeInFolder(path);
    if (place != TemporaryPlace::kStagingKept) LeaveEmptyStaging(temporary);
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
  // A name the folder's listing does not hold is new: it is not looked up
  // (under Wine a name a folder lacks costs a reading of the whole folder)
  // but taken by a move that replaces nothing. Should a file have come
  // under it since, that move fails and the copy replaces it only after
  // the checks every replacement passes.
  const bool listed = ListedInFolder(to);
  if ((listed && !MayReplace(to)) || !NoteFileToBeMade(to)) return false;
  std::string temporary;
  FileHandle file;
  if (!CopyIntoTemporary(from, to, place, &temporary, &file)) return false;
  // A new name is taken through the copy's own handle before its close,
  // which spares the move's opening of the file by name.
  const bool named = !listed && NameOpenFile(file.get(), to);
  if (!file.close()) {
    const DWORD error = GetLastError();
    // A close that failed may have lost bytes the system still held: the
    // copy, new and the build's own, does not stand cut under its name.
    if (named)
      (void)DeleteFileAt(to);  // one left is litter of a failure the caller reports
    else
      DiscardTemporary(temporary);
    SetLastError(error);
    return false;
  }
  if (named || (!listed && MoveFileTo(temporary.c_str(), to, MOVEFILE_WRITE_THROUGH)) ||
      ReplaceWithTemporary(temporary, to)) {
    // The folder's listing (folder_listing.h) hears of the name, so that
    // the next page written there does not list the folder again.
    NoteMadeInFolder(to);
    if (place != TemporaryPlace::kStagingKept) LeaveEmptyStaging(temporary);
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
  if (!NoteFileToBeMade(to)) return false;
  std::string temporary;
  if (!CopyIntoTemporary(from, to, TemporaryPlace::kBeside, &temporary)) return false;
  if (MoveFileTo(temporary.c_str(), to, MOVEFILE_WRITE_THROUGH)) return true;
  DiscardTemporary(temporary);
  return false;
}

}  // namespace tsl
