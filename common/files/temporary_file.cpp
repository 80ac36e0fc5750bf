#include "common/files/temporary_file.h"

#include <shlwapi.h>

#include <cstring>

#include "common/text/text_encoding.h"
#include "common/files/folder_entries.h"
#include "common/files/folder_listing.h"
#include "common/files/utf8_files.h"
#include "common/files/writing_record.h"
#include "common/win/handles.h"

namespace tsl {

namespace {

constexpr char kTemporaryExtension[] = ".$$$";
// The highest number CreateNumbered gives a name ("~99").
constexpr int kHighestNumber = 99;

// A new file "<stem>.$$$" or "<stem>~N.$$$", never an existing one.
HANDLE CreateNumbered(const std::string& stem, std::string* temporary) {
  for (int n = 0; n <= kHighestNumber; ++n) {
    std::string name = stem + (n > 0 ? "~" + std::to_string(n) : std::string()) + kTemporaryExtension;
    // DELETE too: a page may be moved into place through this handle
    // before it is closed (PlaceNewPageThroughHandle).
    HANDLE handle = tsl::OpenFileHandle(name.c_str(), GENERIC_WRITE | DELETE, 0, nullptr,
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

std::string FolderOf(const char* path) {
  const char* name = PathFindFileNameA(path);
  std::string folder(path, static_cast<size_t>(name - path));
  while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  return folder;
}

// The staging folder of the folder `path` lies in, made when missing;
// empty when the folder is missing or refuses.
std::string StagingFolderOf(const char* path) {
  if (!path || !*path) return {};
  const std::string folder = FolderOf(path);
  if (folder.empty()) return {};
  const std::string staging = folder + "\\" + kStagingFolderName;
  // Made once per folder of a build; afterwards the call finds it.
  // Hidden only to keep it out of the author's sight: one left visible
  // loses nothing.
  // The folder's listing hears of it, so that its new time does not call
  // for a new listing.
  if (tsl::CreateFolder(staging.c_str(), nullptr)) {
    tsl::NoteMadeInFolder(staging.c_str());
    (void)tsl::SetFileAttributesOf(staging.c_str(), FILE_ATTRIBUTE_HIDDEN);
  } else if (GetLastError() != ERROR_ALREADY_EXISTS)
    return {};
  return staging;
}

}  // namespace

const char kStagingFolderName[] = ".tessaline-new";

size_t LongestPathWrittenWhole() {
  // Windows takes a path shorter than MAX_PATH with its ending zero.
  const size_t longestStaged = MAX_PATH - 1;
  const size_t added = strlen("\\") + strlen(kStagingFolderName) + strlen("~") +
                       std::to_string(kHighestNumber).size() + strlen(kTemporaryExtension);
  return longestStaged - added;
}

HANDLE CreateTemporaryBeside(const char* path, std::string* temporary) {
  temporary->clear();
  if (!path || !*path) return INVALID_HANDLE_VALUE;
  return CreateNumbered(std::string(path, static_cast<size_t>(PathFindExtensionA(path) - path)), temporary);
}

HANDLE CreateTemporaryInStaging(const char* path, std::string* temporary) {
  temporary->clear();
  // A writer that is done with the staging folder takes it away when it
  // finds it empty, and another thread of the build may have made it just
  // before for its own file: one taken away between its making and the
  // file's is made again. Once the file stands in it, it stays.
  constexpr int kStagingTries = 4;
  for (int tried = 0; tried < kStagingTries; ++tried) {
    const std::string staging = StagingFolderOf(path);
    if (staging.empty()) return INVALID_HANDLE_VALUE;
    HANDLE handle = CreateNumbered(staging + "\\" + PathFindFileNameA(path), temporary);
    if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_PATH_NOT_FOUND) return handle;
  }
  return INVALID_HANDLE_VALUE;
}

HANDLE CreateTemporaryInKeptStaging(const char* path, std::string* temporary) {
  temporary->clear();
  if (!path || !*path || FolderOf(path).empty()) return INVALID_HANDLE_VALUE;
  HANDLE handle =
      CreateNumbered(FolderOf(path) + "\\" + kStagingFolderName + "\\" + PathFindFileNameA(path), temporary);
  if (handle != INVALID_HANDLE_VALUE || GetLastError() != ERROR_PATH_NOT_FOUND) return handle;
  return CreateTemporaryInStaging(path, temporary);
}

std::string StagedFormOf(const char* path) {
  if (!path || !*path) return {};
  return FolderOf(path) + "\\" + kStagingFolderName + "\\" + PathFindFileNameA(path) + kTemporaryExtension;
}

HANDLE OpenStagedForm(const char* path, bool fresh) {
  // Named before it is put in place, at the build's end or when it stops.
  if (!tsl::NoteFileToBeMade(path)) return INVALID_HANDLE_VALUE;
  if (StagingFolderOf(path).empty()) return INVALID_HANDLE_VALUE;
  tsl::FileHandle handle(tsl::OpenFileHandle(StagedFormOf(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                             fresh ? CREATE_ALWAYS : OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (handle && SetFilePointer(handle.get(), 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER)
    return INVALID_HANDLE_VALUE;
  return handle.release();
}

bool RemoveStagingFolder(const std::string& folder) {
  const std::string staging = folder + "\\" + kStagingFolderName;
  if (tsl::FileAttributesOf(staging.c_str()) == INVALID_FILE_ATTRIBUTES) return true;
  // Where the listing stopped short, an unfinished page may be left: the
  // folder then stays, and the answer says so.
  const DWORD listing = tsl::ListFolder((staging + "\\*").c_str(), [&](const WIN32_FIND_DATAA& found) {
    const std::string name = found.cFileName;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    // Only the unfinished pages this folder is for; anything else keeps
    // the folder.
    if (name.size() > 4 && name.compare(name.size() - 4, 4, kTemporaryExtension) == 0)
      (void)tsl::DeleteFileAt((staging + "\\" + name).c_str());  // one left keeps the folder, which the answer says
    return true;
  });
  if (listing != ERROR_SUCCESS) {
    SetLastError(listing);
    return false;
  }
  return tsl::RemoveFolder(staging.c_str()) != 0;
}

bool MayReplace(const char* path) {
  const DWORD attributes = tsl::FileAttributesOf(path);
  // A folder's read-only bit means something else, and no file replaces
  // a folder anyway.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) ||
      !(attributes & FILE_ATTRIBUTE_READONLY))
    return true;
  SetLastError(ERROR_FILE_READ_ONLY);
  return false;
}

bool ReplaceWithTemporary(const std::string& temporary, const char* path) {
  if (!MayReplace(path)) return false;
  return tsl::MoveFileTo(temporary.c_str(), path,
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace tsl
