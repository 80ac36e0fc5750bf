// A folder is cleared only when nothing but a build's output can be lost:
// the folders to keep are compared by identity (folder_identity.h), and
// what the folder holds must carry the mark a build leaves where it made
// or cleared its output folder.
#include "common/files/folder_clearing.h"

#include <windows.h>

#include <cstring>

#include "common/files/folder_entries.h"
#include "common/files/folder_identity.h"
#include "common/paths/path_parts.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"

namespace tsl {

const char kBuildOutputMarkName[] = ".tessaline-output";

namespace {

constexpr char kMarkText[] =
    "This folder holds the output of a help build. A build that is set to clear its output "
    "folder clears only a folder that holds this file.\r\n";

std::string WithoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && IsPathSeparator(path.back())) path.pop_back();
  return path;
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool HoldsOutput(const std::string& folder) {
  // A folder that cannot be listed may hold anything.
  if (!IsFolder(folder)) return false;
  bool marked = false, foreign = false;
  std::vector<std::string> folders;
  const DWORD listing = ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& entry) {
    const std::string name = entry.cFileName;
    if (name == "." || name == "..") return true;
    const bool directory = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!directory && _stricmp(name.c_str(), kBuildOutputMarkName) == 0) {
      marked = true;
    } else if (!directory || (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
      // No build makes links, and a file here is nobody's output unless
      // the mark says so.
      foreign = true;
    } else if (name[0] != '.') {
      folders.push_back(folder + "\\" + name);
    }
    return !marked;
  });
  if (marked) return true;
  // Where the listing stopped short, what was not seen may be anything.
  if (listing != ERROR_SUCCESS) return false;
  if (foreign) return false;
  for (const std::string& inside : folders)
    if (!HoldsOutput(inside)) return false;
  return true;
}

}  // namespace

bool HoldsOnlyBuildOutput(const char* folder) {
  if (!folder || !*folder) return false;
  const std::string path = WithoutTrailingSeparators(folder);
  return IsFolder(path) && HoldsOutput(path);
}

bool CarriesBuildMark(const char* folder) {
  if (!folder || !*folder) return false;
  const DWORD attributes =
      FileAttributesOf((WithoutTrailingSeparators(folder) + "\\" + kBuildOutputMarkName).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

ClearingVerdict MayClearFolder(const char* folder, const std::vector<std::string>& kept) {
  ClearingVerdict verdict;
  if (!folder || !*folder || IsRootFolder(folder)) {
    verdict.refusal = ClearingRefusal::kRoot;
    return verdict;
  }
  for (const std::string& other : kept) {
    if (other.empty()) continue;
    const FolderRelation relation = RelateFolders(folder, other.c_str());
    if (relation == FolderRelation::kSame || relation == FolderRelation::kAbove) {
      verdict.refusal = ClearingRefusal::kHoldsKept;
      verdict.kept = other;
      return verdict;
    }
  }
  // A folder inside may be named through a drive mapped onto it, and then
  // its parents may be spelled without the output folder: the tree that
  // would be deleted is looked through as well.
  std::vector<std::string> named;
  for (const std::string& other : kept)
    if (!other.empty()) named.push_back(other);
  const std::optional<std::string> reached = FolderReachedByDeleting(folder, named);
  // A tree not seen whole cannot be vouched for, as HoldsOnlyBuildOutput
  // does not vouch for it either.
  if (!reached) {
    verdict.refusal = ClearingRefusal::kNotOutput;
    return verdict;
  }
  verdict.kept = *reached;
  if (!verdict.kept.empty()) {
    verdict.refusal = ClearingRefusal::kHoldsKept;
    return verdict;
  }
  const std::string path = WithoutTrailingSeparators(folder);
  if (tsl::FileAttributesOf(path.c_str()) != INVALID_FILE_ATTRIBUTES && !HoldsOnlyBuildOutput(folder))
    verdict.refusal = ClearingRefusal::kNotOutput;
  return verdict;
}

bool MarkBuildOutput(const char* folder) {
  if (!folder || !*folder) return false;
  const std::string path = WithoutTrailingSeparators(folder) + "\\" + kBuildOutputMarkName;
  FileHandle file(
      OpenFileHandle(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_HIDDEN, nullptr));
  if (!file) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file.get(), kMarkText, sizeof(kMarkText) - 1, &written, nullptr) &&
                  written == sizeof(kMarkText) - 1;
  return file.close() && ok;
}

}  // namespace tsl
