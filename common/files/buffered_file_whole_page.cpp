// Writing a build's page so that it replaces its namesake only whole, and
// leaving a page that comes out the same as it stands.
#include "common/files/buffered_file_whole_page.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "common/files/folder_listing.h"
#include "common/files/temporary_file.h"
#include "common/files/utf8_files.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace {

// Reads up to `count` bytes; fewer only at the end of the file.
bool ReadUpTo(HANDLE file, unsigned char* bytes, DWORD count, DWORD* got) {
  *got = 0;
  while (*got < count) {
    DWORD read = 0;
    if (!ReadFile(file, bytes + *got, count - *got, &read, nullptr)) return false;
    if (read == 0) break;
    *got += read;
  }
  return true;
}

HANDLE OpenStagedPage(BufferedFile* file) {
  HANDLE handle = OpenReplacement(file, tsl::CreateTemporaryInKeptStaging);
  // A page whose staged name would not fit is replaced from beside it (a
  // name no longer than its own); a missing folder fails both alike.
  if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_PATH_NOT_FOUND)
    handle = OpenReplacement(file, tsl::CreateTemporaryBeside);
  return handle;
}

}  // namespace

HANDLE OpenWholePage(BufferedFile* file) {
  // Only a name the folder's listing holds is opened: asking for a new one
  // would cost as much as making it.
  if (tsl::ListedInFolder(file->path)) {
    // An earlier page marked read-only is not written over, even with the
    // same bytes: the build fails on it rather than pass it by.
    if (!tsl::MayReplace(file->path)) return INVALID_HANDLE_VALUE;
    // Writing its time is no write of its bytes: a reader that has the page
    // open does not stand in the way.
    HANDLE old = tsl::OpenFileHandle(file->path, GENERIC_READ | FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (old != INVALID_HANDLE_VALUE) return old;
  }
  return OpenStagedPage(file);
}

HANDLE OpenNewWholePage(BufferedFile* file) { return OpenStagedPage(file); }

bool IsComparingPage(const BufferedFile* file) {
  return file->mode == kWriteWholePage && file->handle && file->tempPath[0] == '\0';
}

bool BufferMatchesOldPage(BufferedFile* file) {
  unsigned char old[kBufferedFileBytes];
  const DWORD count = static_cast<DWORD>(file->index);
  DWORD got = 0;
  return ReadUpTo(file->handle, old, count, &got) && got == count && memcmp(old, file->buffer, count) == 0;
}

bool SwitchToStagedPage(BufferedFile* file) {
  // The bytes before those waiting in the buffer agreed with the old page.
  DWORD agreed = file->position - static_cast<uint32_t>(file->index);
  HANDLE staged = OpenStagedPage(file);
  if (staged == INVALID_HANDLE_VALUE) {
    file->tempPath[0] = '\0';
    return false;
  }
  bool copied = SetFilePointer(file->handle, 0, nullptr, FILE_BEGIN) == 0;
  unsigned char chunk[kBufferedFileBytes];
  while (copied && agreed > 0) {
    DWORD got = 0;
    DWORD written = 0;
    copied = ReadUpTo(file->handle, chunk, agreed < sizeof chunk ? agreed : sizeof chunk, &got) && got > 0 &&
             WriteFile(staged, chunk, got, &written, nullptr) && written == got;
    agreed -= got;
  }
  // The staged copy takes the old page's place; the old page is closed.
  const tsl::FileHandle oldPage(std::exchange(file->handle, staged));
  return copied;
}

bool KeepOldPage(BufferedFile* file) {
  unsigned char more = 0;
  DWORD got = 0;
  if (!ReadFile(file->handle, &more, 1, &got, nullptr) || got != 0) return false;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  return SetFileTime(file->handle, nullptr, nullptr, &now) != 0;
}

bool PlaceNewPageThroughHandle(BufferedFile* file) {
  // The rename is as whole as a move by name, and spares the move's own
  // opening of the staged file, its look at it and its close, which under
  // Wine each cost a call to the server. It replaces nothing: where a file
  // holds the name (the page's old form, which was compared first, or one
  // that came since) it fails, and PutWholePageInPlace replaces it only
  // after its checks. So the folder is not asked first: a new page, the
  // common case, is placed by this one call.
  if (file->mode != kWriteWholePage || !file->tempPath[0]) return false;
  return tsl::NameOpenFile(file->handle, file->path);
}

bool PutWholePageInPlace(BufferedFile* file) {
  // A page its folder's listing does not hold is new: it is moved in by a
  // move that replaces nothing, with no look at its name first (under Wine
  // a name the folder does not hold costs a reading of the whole folder,
  // and the move reads it once more). Should a file have taken the name
  // since, that move fails, and the page replaces it as any page replaces
  // its old form, after the same checks.
  if (!tsl::ListedInFolder(file->path) && tsl::MoveFileTo(file->tempPath, file->path, MOVEFILE_WRITE_THROUGH))
    return true;
  return tsl::ReplaceWithTemporary(file->tempPath, file->path);
}
