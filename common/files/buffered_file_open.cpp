// Opening, closing and seeking a BufferedFile, and the safe replacement of
// an existing file through a ".$$$" file beside it.
#include <cstring>

#include <string>
#include <utility>

#include "common/files/buffered_file.h"
#include "common/files/buffered_file_whole_page.h"
#include "common/files/folder_listing.h"
#include "common/paths/path_parts.h"
#include "common/files/temporary_file.h"
#include "common/text/text_encoding.h"
#include "common/files/xml_element_names.h"
#include "common/files/utf8_files.h"
#include "common/files/writing_record.h"
#include "common/win/handles.h"

namespace {

// Paths are UTF-8 (names made from titles keep their letters), so files
// are opened through the wide API.
HANDLE CreateUnshared(const char* path, DWORD access, DWORD disposition) {
  return tsl::OpenFileHandle(path, access, 0, nullptr, disposition,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

HANDLE OpenReplacement(BufferedFile* file, HANDLE (*create)(const char*, std::string*)) {
  std::string temporary;
  tsl::FileHandle handle(create(file->path, &temporary));
  if (handle && !tsl::StoreIfFits(temporary, file->tempPath, sizeof(file->tempPath))) {
    handle.reset();
    // Our own empty file; one left is litter of a failure already told.
    (void)tsl::DeleteFileAt(temporary.c_str());
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  // The buffered file keeps the handle from here on.
  return handle.release();
}

namespace {

// foundNew: a page (kWriteWholePage) whose folder's listing showed it new.
int OpenFile(BufferedFile* file, const char* path, DWORD mode, bool foundNew) {
  ZeroMemory(file, sizeof(*file));
  file->mode = mode;
  size_t length = strlen(path);
  // A longer path would be cut, and a cut path names another file.
  if (length >= sizeof(file->path)) return 0;
  memcpy(file->path, path, length + 1);

  // A file marked read-only is refused before anything is written, so
  // that nothing of the new content is left beside it.
  if (mode != GENERIC_READ && mode != kWriteWholePage && !tsl::MayReplace(path)) return 0;
  // A build's record names the file before it is made.
  if (mode != GENERIC_READ && !tsl::NoteFileToBeMade(path)) return 0;
  HANDLE handle;
  if (mode == GENERIC_READ) {
    // Readers share with readers only: two builds at once read the same
    // stop-word list, template or picture, while a writer still finds the
    // file busy and no reader sees a file half rewritten.
    handle = tsl::OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
  } else if (mode == GENERIC_ALL) {
    handle = OpenReplacement(file, tsl::CreateTemporaryBeside);
  } else if (mode == kWriteWholePage) {
    handle = foundNew ? OpenNewWholePage(file) : OpenWholePage(file);
  } else {
    handle = CreateUnshared(path, mode, CREATE_ALWAYS);
  }
  if (handle == INVALID_HANDLE_VALUE) return 0;
  file->handle = handle;
  if (mode == GENERIC_READ) {
    // The first read finds the buffer used up and loads it.
    file->fill = kBufferedFileBytes;
    file->index = kBufferedFileBytes;
  }
  return 1;
}

}  // namespace

int TSL_API OpenBufferedFile(BufferedFile* file, const char* path, DWORD mode) {
  return OpenFile(file, path, mode, false);
}

bool OpenNewPageFile(BufferedFile* file, const char* path) {
  return OpenFile(file, path, kWriteWholePage, true) != 0;
}

int TSL_API CloseBufferedFile(BufferedFile* file) {
  if (!file->handle) return 0;
  bool failed = false;
  bool kept = false;
  if (file->mode != GENERIC_READ) {
    if (!file->done && file->index > 0) FlushBufferedBytes(file);
    if (!file->done && IsComparingPage(file)) {
      kept = KeepOldPage(file);
      if (!kept && !SwitchToStagedPage(file)) file->done = 1;
    }
    failed = file->done != 0;
  }
  // A new page written whole takes its name before its file is closed.
  const bool placedOpen = !failed && !kept && PlaceNewPageThroughHandle(file);
  // The handle lives in the caller's plain structure: taken back to be closed.
  if (!tsl::FileHandle(std::exchange(file->handle, nullptr)).close()) failed = true;
  FreeXmlElementNames(file);
  if (kept) return failed ? 0 : 1;
  if (placedOpen) {
    if (!failed) {
      tsl::NoteMadeInFolder(file->path);
      return 1;
    }
    // A close that failed may have lost bytes the system still held: the
    // page, new and this build's own, does not stand cut under its name.
    const DWORD error = GetLastError();
    (void)tsl::DeleteFileAt(file->path);
    SetLastError(error);
    return 0;
  }

  if ((file->mode == GENERIC_ALL || file->mode == kWriteWholePage) && !failed) {
    // One call that either puts the new file in place or leaves both files
    // as they were; its failure is the caller's failure, so the data is
    // never left only in the ".$$$" file behind a reported success.
    const bool placed = file->mode == kWriteWholePage ? PutWholePageInPlace(file)
                                                      : tsl::ReplaceWithTemporary(file->tempPath, file->path);
    if (!placed)
      failed = true;
    else if (file->mode == kWriteWholePage)
      tsl::NoteMadeInFolder(file->path);
  }
  // A page that did not reach the disk whole leaves the old one in place
  // and nothing of itself (a page given up while still compared made none).
  // (Our own unfinished file: one left is litter the failure already tells of.)
  if (file->mode == kWriteWholePage && failed && file->tempPath[0]) {
    const DWORD error = GetLastError();
    (void)tsl::DeleteFileAt(file->tempPath);
    SetLastError(error);  // the reason the page was not put in place
  }
  return failed ? 0 : 1;
}

int TSL_API SeekBufferedFile(BufferedFile* file, uint32_t offset) {
  if (file->mode != GENERIC_READ || !file->handle || file->memory) return 0;
  if (offset == file->position) return 1;
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  LARGE_INTEGER now;
  if (!SetFilePointerEx(file->handle, distance, &now, FILE_BEGIN)) return 0;
  file->position = static_cast<uint32_t>(now.QuadPart);
  file->fill = kBufferedFileBytes;
  file->index = kBufferedFileBytes;
  // Reading goes on from the new place, even after the end was reached.
  file->done = 0;
  file->pushedBack = 0;
  return 1;
}

BufferedFileMark MarkBufferedFile(const BufferedFile* file) {
  return {file->position, file->memoryPointer, file->pushedBack};
}

int ReturnToBufferedMark(BufferedFile* file, const BufferedFileMark& mark) {
  if (file->memory) {
    if (!mark.memoryPointer) {
      // A mark of a file read from disk names no place in memory.
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    file->memoryPointer = mark.memoryPointer;
    file->done = 0;
  } else if (!SeekBufferedFile(file, mark.position)) {
    return 0;
  }
  file->pushedBack = mark.pushedBack;
  return 1;
}
