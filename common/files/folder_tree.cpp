// Deleting, creating and copying folder trees.
#include <string>
#include <string_view>

#include "common/files/folder_entries.h"
#include "common/files/folder_identity.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/win/handles.h"

namespace {

bool IsDotName(const char* name) { return name[0] == '.'; }
bool IsSelfOrParent(const char* name) {
  return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

std::string WithoutTrailingSeparators(std::string_view path) {
  while (!path.empty() && tsl::IsPathSeparator(path.back())) path.remove_suffix(1);
  return std::string(path);
}

// Calls visit(entry) for every entry of the folder except "." and ".."
// until visit answers false; ERROR_SUCCESS when the folder was listed to
// its end or visit stopped, else why not (tsl::ListFolder). A folder that
// is not there is no folder listed.
template <typename Visit>
[[nodiscard]] DWORD ForEachEntry(const std::string& folder, Visit visit) {
  if (!tsl::PathExists(folder)) return ERROR_PATH_NOT_FOUND;
  return tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& entry) {
    return IsSelfOrParent(entry.cFileName) || visit(entry);
  });
}

// Visits the folder and the folders inside it that DeleteTree enters, until
// visit returns true; whether it did. *whole becomes false when a folder
// could not be listed to its end: what it holds beyond was not visited.
template <typename Visit>
bool ForEachDeletedFolder(const std::string& folder, bool* whole, Visit visit) {
  if (visit(folder)) return true;
  bool stopped = false;
  const DWORD listing = ForEachEntry(folder, [&](const WIN32_FIND_DATAA& entry) {
    if ((entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) && !IsDotName(entry.cFileName))
      stopped = ForEachDeletedFolder(folder + "\\" + entry.cFileName, whole, visit);
    return !stopped;
  });
  // A folder that is not there holds nothing to reach.
  if (listing != ERROR_SUCCESS && listing != ERROR_PATH_NOT_FOUND) *whole = false;
  return stopped;
}

// Deletes the folder with what it holds. ERROR_SUCCESS when every folder of
// the tree was listed to its end (what could not go keeps its folder, which
// DeleteDirectory then finds still there); otherwise the reason why one
// could not be listed, and the deletion stopped there: a tree not seen
// whole is not taken apart further.
[[nodiscard]] DWORD DeleteTree(const std::string& folder) {
  DWORD inside = ERROR_SUCCESS;
  const DWORD listing = ForEachEntry(folder, [&](const WIN32_FIND_DATAA& entry) {
    std::string full = folder + "\\" + entry.cFileName;
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      (void)tsl::DeleteFileAt(full.c_str());
    } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      // A linked folder: remove the link, never what it points to.
      if (!IsDotName(entry.cFileName)) (void)tsl::RemoveFolder(full.c_str());
    } else if (!IsDotName(entry.cFileName)) {
      inside = DeleteTree(full);
    }
    return inside == ERROR_SUCCESS;
  });
  const DWORD reason = inside != ERROR_SUCCESS ? inside : listing;
  if (reason == ERROR_SUCCESS) (void)tsl::RemoveFolder(folder.c_str());  // DeleteDirectory looks whether it went
  return reason;
}

int CopyTree(const std::string& source, const std::string& destination) {
  int failures = CreatePath(destination.c_str()) ? 0 : 1;
  const DWORD listing = ForEachEntry(source, [&](const WIN32_FIND_DATAA& entry) {
    std::string from = source + "\\" + entry.cFileName;
    std::string to = destination + "\\" + entry.cFileName;
    if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
      // Each file replaced whole or not at all; one marked read-only stays.
      if (!tsl::CopyWholeFile(from, to)) ++failures;
    } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      // A linked folder (junction) may lead back into the tree: copying
      // through it would go on until the paths grow too long. It is left
      // out, as DeleteTree leaves out what a link points to.
    } else if (!IsDotName(entry.cFileName)) {
      failures += CopyTree(from, to);
    }
    return true;
  });
  // A folder not listed to its end is a folder not copied whole.
  return listing == ERROR_SUCCESS ? failures : failures + 1;
}

bool IsFolder(const std::string& path) {
  DWORD attributes = tsl::FileAttributesOf(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

namespace tsl {

// A drive ("C:", "C:\"), a share ("\\server\share") or nothing at all:
// deleting one of those would wipe a whole volume, which no caller means.
bool IsRootOrEmpty(std::string_view path) {
  std::string trimmed = ::WithoutTrailingSeparators(path);
  if (trimmed.empty()) return true;
  if (trimmed.size() == 2 && trimmed[1] == ':') return true;
  if (trimmed.size() >= 2 && IsPathSeparator(trimmed[0]) && IsPathSeparator(trimmed[1])) {
    int parts = 0;
    bool inPart = false;
    for (size_t i = 2; i < trimmed.size(); ++i) {
      bool separator = IsPathSeparator(trimmed[i]);
      if (!separator && !inPart) ++parts;
      inPart = !separator;
    }
    return parts <= 2;
  }
  return false;
}

std::optional<std::string> FolderReachedByDeleting(const char* top, const std::vector<std::string>& folders) {
  std::string reached;
  if (!top || !*top) return reached;
  // A folder not listed to its end may hold one of them where the listing
  // stopped, and a later deletion may list it further.
  bool whole = true;
  ForEachDeletedFolder(WithoutTrailingSeparators(top), &whole, [&](const std::string& folder) {
    for (const std::string& other : folders) {
      if (IsSameFolder(folder.c_str(), other.c_str())) {
        reached = other;
        return true;
      }
    }
    return false;
  });
  if (reached.empty() && !whole) return std::nullopt;
  return reached;
}

}  // namespace tsl

int TSL_API DeleteDirectory(const char* path) {
  if (!path || tsl::IsRootOrEmpty(path)) return 0;
  std::string folder = WithoutTrailingSeparators(path);
  if (tsl::FileAttributesOf(folder.c_str()) == INVALID_FILE_ATTRIBUTES) return 1;
  if (!IsFolder(folder)) return 0;
  if (const DWORD reason = DeleteTree(folder); reason != ERROR_SUCCESS) {
    SetLastError(reason);
    return 0;
  }
  return tsl::FileAttributesOf(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

int TSL_API CreatePath(const char* path) {
  if (!path || !*path) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  // Existing folders and roots fail to be made, harmlessly; the reason why
  // the first missing one was not made is the one a caller reports (the
  // folders below it fail for want of it).
  DWORD reason = ERROR_SUCCESS;
  const auto make = [&reason](const std::string& folder) {
    if (tsl::CreateFolder(folder.c_str(), nullptr)) return;
    const DWORD error = GetLastError();
    if (reason == ERROR_SUCCESS && !IsFolder(folder)) reason = error;
  };
  std::string_view all(path);
  for (size_t i = 0; i < all.size(); ++i)
    if (tsl::IsPathSeparator(all[i]) && i > 0) make(std::string(all.substr(0, i)));
  make(path);
  if (IsFolder(path)) return 1;
  SetLastError(reason == ERROR_SUCCESS ? ERROR_PATH_NOT_FOUND : reason);
  return 0;
}

int TSL_API CopyDirectory(const char* source, const char* destination) {
  if (!source || !destination || !*source || !*destination) return 1;
  return CopyTree(WithoutTrailingSeparators(source), WithoutTrailingSeparators(destination));
}
