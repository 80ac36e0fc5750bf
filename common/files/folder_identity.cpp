// Folders compared as the disk sees them. A path string names a folder in
// many ways (another drive letter mapped onto it, its UNC path, a link to
// it, "\\?\", 8.3 names), so two folders are one when the volume serial
// and file index of their handles agree, and "above" is found by walking
// the parents of every spelling the system gives for the lower folder.
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/files/folder_identity.h"
#include "common/files/utf8_files.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace tsl {
namespace {

// NtQueryInformationFile's class that answers a file's index alone
// (FILE_INTERNAL_INFORMATION), and the status block it fills.
constexpr ULONG kFileInternalInformation = 6;
struct IoStatusBlock {
  union {
    LONG status;
    void* pointer;
  };
  ULONG_PTR information;
};
using QueryInformationFile = LONG(WINAPI*)(HANDLE, IoStatusBlock*, void*, ULONG, ULONG);

// The file index of an open file or folder. GetFileInformationByHandle
// answers it too, but with the serial number of the volume, which under
// Wine is asked of another process: a millisecond a call, where the index
// alone takes microseconds. A walk up a path's parents compares many
// indexes and rarely needs a volume.
bool FileIndexOf(HANDLE handle, ULONGLONG* index) {
  static const auto query = reinterpret_cast<QueryInformationFile>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQueryInformationFile")));
  if (query) {
    IoStatusBlock status{};
    LARGE_INTEGER internal{};
    if (query(handle, &status, &internal, sizeof internal, kFileInternalInformation) >= 0) {
      *index = static_cast<ULONGLONG>(internal.QuadPart);
      return true;
    }
  }
  BY_HANDLE_FILE_INFORMATION information;
  if (!GetFileInformationByHandle(handle, &information)) return false;
  *index = (static_cast<ULONGLONG>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
  return true;
}

// A handle of the folder itself, to ask the disk about it (no access to
// what is in it; others may go on reading, writing and deleting there).
FileHandle OpenFolder(const char* path) {
  return FileHandle(OpenFileHandle(path, FILE_READ_ATTRIBUTES,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
}

// A folder held open to be compared with others: its index is read at
// once, its volume only when an index agrees (see FileIndexOf).
class OpenedFolder {
 public:
  explicit OpenedFolder(const std::string& path) {
    if (path.empty()) return;
    handle_ = OpenFolder(path.c_str());
    FILE_BASIC_INFO basic;
    valid_ = handle_ && GetFileInformationByHandleEx(handle_.get(), FileBasicInfo, &basic, sizeof basic) &&
             (basic.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) && FileIndexOf(handle_.get(), &index_);
  }
  // Opened, and a folder.
  bool valid() const { return valid_; }
  ULONGLONG index() const { return index_; }
  // The serial number of its volume; none when the system does not say.
  std::optional<DWORD> volume() const {
    if (!volumeAsked_) {
      volumeAsked_ = true;
      BY_HANDLE_FILE_INFORMATION information;
      if (GetFileInformationByHandle(handle_.get(), &information)) volume_ = information.dwVolumeSerialNumber;
    }
    return volume_;
  }
  bool SameAs(const OpenedFolder& other) const {
    if (!valid_ || !other.valid_ || index_ != other.index_) return false;
    const std::optional<DWORD> mine = volume();
    return mine && mine == other.volume();
  }

 private:
  FileHandle handle_;
  bool valid_ = false;
  ULONGLONG index_ = 0;
  mutable bool volumeAsked_ = false;
  mutable std::optional<DWORD> volume_;
};

// The path by which the system reaches the file or folder at `path` (see
// FinalFolderPath); empty, with the system's error kept, when it cannot be
// opened.
std::string FinalPathOf(const char* path) {
  if (!path || !*path) return {};
  // A file is opened for its attributes as a folder is.
  const FileHandle handle = OpenFolder(path);
  if (!handle) return {};
  wchar_t final[MAX_PATH + 8];
  const DWORD length = GetFinalPathNameByHandleW(handle.get(), final, MAX_PATH + 8,
                                                 FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
  if (length >= MAX_PATH + 8) SetLastError(ERROR_FILENAME_EXCED_RANGE);
  if (length == 0 || length >= MAX_PATH + 8) return {};
  // Names in UTF-8, as every path the suite holds.
  std::string name = WideToUtf8(std::wstring_view(final, length));
  if (name.rfind("\\\\?\\UNC\\", 0) == 0) return "\\\\" + name.substr(8);
  if (name.rfind("\\\\?\\", 0) == 0) return name.substr(4);
  return name;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Length of the root of a full path: "C:\" is 3, "\\server\share\" its
// length; 0 when the path has no root we know.
size_t RootLength(const std::string& path) {
  if (path.size() >= 3 && path[1] == ':' && IsSeparator(path[2])) return 3;
  if (path.size() == 2 && path[1] == ':') return 2;
  if (path.size() > 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
    size_t server = path.find_first_of("\\/", 2);
    if (server == std::string::npos) return path.size();
    size_t share = path.find_first_of("\\/", server + 1);
    return share == std::string::npos ? path.size() : share + 1;
  }
  return 0;
}

std::string WithoutTrailingSeparators(std::string path) {
  const size_t root = RootLength(path);
  while (path.size() > root && IsSeparator(path.back())) path.pop_back();
  return path;
}

// The spellings whose parents are walked: the final path (links and
// substituted drives followed) and the full path as given.
std::vector<std::string> Spellings(const char* folder) {
  std::vector<std::string> spellings;
  for (std::string path : {FinalFolderPath(folder), FullLongPath(folder)}) {
    path = WithoutTrailingSeparators(path);
    if (!path.empty() && RootLength(path) > 0) spellings.push_back(path);
  }
  return spellings;
}

// Whether a parent (at any depth) of folder is the folder `upper`.
bool HasParent(const char* folder, const OpenedFolder& upper) {
  for (std::string path : Spellings(folder)) {
    const size_t root = RootLength(path);
    while (path.size() > root) {
      const size_t cut = path.find_last_of("\\/");
      if (cut == std::string::npos || cut + 1 < root) break;
      path.resize(cut + 1 > root ? cut : root);
      if (OpenedFolder(path).SameAs(upper)) return true;
    }
  }
  return false;
}

}  // namespace

std::string FinalFolderPath(const char* folder) { return FinalPathOf(folder); }

bool LiesInsideOnDisk(const char* path, const char* folder) {
  if (!path || !*path || !folder) return false;
  const OpenedFolder top(folder);
  if (!top.valid()) return false;
  // What stands at the path, or the nearest folder above it that stands:
  // names below that do not exist yet pass no link.
  std::string at = WithoutTrailingSeparators(path);
  std::string final;
  for (;;) {
    final = FinalPathOf(at.c_str());
    if (!final.empty()) break;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) return false;
    const size_t root = RootLength(at);
    const size_t cut = at.find_last_of("\\/");
    if (root == 0 || at.size() <= root || cut == std::string::npos || cut + 1 < root) return false;
    at.resize(cut + 1 > root ? cut : root);
  }
  // The final path and its parents, each compared with the folder itself.
  final = WithoutTrailingSeparators(final);
  const size_t root = RootLength(final);
  for (;;) {
    if (OpenedFolder(final).SameAs(top)) return true;
    const size_t cut = final.find_last_of("\\/");
    if (final.size() <= root || cut == std::string::npos || cut + 1 < root) return false;
    final.resize(cut + 1 > root ? cut : root);
  }
}

FolderSet::FolderSet(const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    const OpenedFolder opened(folder);
    if (opened.valid()) members_.push_back({folder, opened.index(), {}, false, {}});
  }
}

bool FolderSet::Holds(const char* path) const {
  if (members_.empty() || !path || !*path) return false;
  std::string final = WithoutTrailingSeparators(FinalPathOf(path));
  if (final.empty()) return false;
  const size_t root = RootLength(final);
  // The final path and its parents, each compared with the folders.
  // A folder of the same index is one of the set when the member's own
  // final path is spelled as this one (no look at either volume needed),
  // else when their volumes agree (another drive letter mapped onto it);
  // the member is then opened again and must still be the folder of that
  // index.
  const auto isMember = [this](const Member& member, const std::string& here, const OpenedFolder& found) {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!member.final) member.final = WithoutTrailingSeparators(FinalPathOf(member.path.c_str()));
    if (!member.final->empty() && *member.final == here) return true;
    if (!member.volumeAsked) {
      member.volumeAsked = true;
      const OpenedFolder again(member.path);
      if (again.valid() && again.index() == member.index) member.volume = again.volume();
    }
    const std::optional<DWORD> volume = found.volume();
    return member.volume && volume && *volume == *member.volume;
  };
  for (;;) {
    const OpenedFolder found(final);
    if (found.valid()) {
      for (const Member& member : members_)
        if (member.index == found.index() && isMember(member, final, found)) return true;
    }
    const size_t cut = final.find_last_of("\\/");
    if (final.size() <= root || cut == std::string::npos || cut + 1 < root) return false;
    final.resize(cut + 1 > root ? cut : root);
  }
}

bool IsSameFolder(const char* folder, const char* other) {
  return folder && other && OpenedFolder(folder).SameAs(OpenedFolder(other));
}

FolderRelation RelateFolders(const char* folder, const char* other) {
  if (!folder || !other) return FolderRelation::kUnrelated;
  const OpenedFolder first(folder), second(other);
  if (!first.valid() || !second.valid()) return FolderRelation::kUnrelated;
  if (first.SameAs(second)) return FolderRelation::kSame;
  if (HasParent(other, first)) return FolderRelation::kAbove;
  if (HasParent(folder, second)) return FolderRelation::kBelow;
  return FolderRelation::kUnrelated;
}

bool IsRootFolder(const char* folder) {
  if (!folder || !*folder) return false;
  // "C:" is the drive's current folder to the system, and a whole drive to
  // a reader of the setting.
  const std::string given = WithoutTrailingSeparators(folder);
  if (given.size() <= RootLength(given)) return true;
  for (const std::string& path : Spellings(folder)) {
    if (path.size() <= RootLength(path)) return true;
  }
  // A bare "C:" or "\\server\share" that could not be opened.
  const std::string full = WithoutTrailingSeparators(FullLongPath(folder));
  return !full.empty() && full.size() <= RootLength(full);
}

}  // namespace tsl
