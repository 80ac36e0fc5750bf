// A tutorial's fresh copy, made without touching anything the author made.
#include "kit/project/tutorial_copy.h"

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"

namespace kit {

namespace {

constexpr int kMostCopies = 99;

bool IsDotName(const char* name) { return name[0] == '.'; }

// The file's whole content; false when it cannot be read whole.
bool ReadAll(const std::string& path, std::string* bytes) {
  tsl::FileHandle file(tsl::OpenFileHandle(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                           FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return false;
  bytes->clear();
  char chunk[16384];
  for (DWORD got = 0;;) {
    if (!ReadFile(file.get(), chunk, sizeof(chunk), &got, nullptr)) return false;
    if (got == 0) return true;
    bytes->append(chunk, got);
  }
}

// Visits the folder's entries but "." and ".." until visit answers false;
// true only when the folder was listed to its end, else false with the
// system's reason in GetLastError() where the listing stopped it.
template <typename Visit>
bool ForEachEntry(const std::string& folder, Visit visit) {
  bool visited = true;
  const DWORD listing = tsl::ListFolder((folder + "\\*").c_str(), [&](const WIN32_FIND_DATAA& entry) {
    if (strcmp(entry.cFileName, ".") == 0 || strcmp(entry.cFileName, "..") == 0) return true;
    return visited = visit(entry);
  });
  if (listing != ERROR_SUCCESS) SetLastError(listing);
  return listing == ERROR_SUCCESS && visited;
}

// Whether every entry of `copy` is an unchanged file or folder of `source`:
// a copy the suite made and nobody has changed since, which holds nothing
// a fresh copy would lose. Anything else (an edited or added file, a file
// that cannot be read, a link) belongs to the author.
bool HoldsOnlyTheTutorial(const std::string& copy, const std::string& source) {
  return ForEachEntry(copy, [&](const WIN32_FIND_DATAA& entry) {
    const std::string mine = copy + "\\" + entry.cFileName;
    const std::string shipped = source + "\\" + entry.cFileName;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return false;
    const DWORD shippedAttributes = tsl::FileAttributesOf(shipped);
    if (shippedAttributes == INVALID_FILE_ATTRIBUTES) return false;
    if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      return (shippedAttributes & FILE_ATTRIBUTE_DIRECTORY) && !IsDotName(entry.cFileName) &&
             HoldsOnlyTheTutorial(mine, shipped);
    if (shippedAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
    std::string ours, theirs;
    return ReadAll(mine, &ours) && ReadAll(shipped, &theirs) && ours == theirs;
  });
}

struct CopyRun {
  std::vector<std::string> made;  // files and folders this run created, in order
  std::string failedPath;
  DWORD error = 0;

  bool Fail(const std::string& path) {
    error = GetLastError();
    failedPath = path;
    return false;
  }

  // Copies what `to` lacks of `from`; a file already there is an unchanged
  // one of the tutorial (checked before) and is left as it is.
  bool Copy(const std::string& from, const std::string& to) {
    if (!tsl::PathExists(to)) {
      if (!tsl::CreateFolder(to.c_str())) return Fail(to);
      made.push_back(to);
    }
    const bool listed = ForEachEntry(from, [&](const WIN32_FIND_DATAA& entry) {
      const std::string source = from + "\\" + entry.cFileName;
      const std::string target = to + "\\" + entry.cFileName;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        // Hidden tool folders and links are no part of a tutorial.
        if (IsDotName(entry.cFileName) || (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return true;
        return Copy(source, target);
      }
      if (tsl::PathExists(target)) return true;
      if (!tsl::CopyWholeNewFile(source, target)) return Fail(target);
      made.push_back(target);
      return true;
    });
    if (!listed && failedPath.empty()) return Fail(from);
    return listed;
  }

  // Takes back what this run made, newest first: a file before its folder.
  void TakeBack() const {
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
      if (!tsl::DeleteFileAt(it->c_str())) (void)tsl::RemoveFolder(it->c_str());
    }
  }
};

}  // namespace

bool CopyTutorial(const std::string& source, const std::string& wanted, TutorialCopy* result) {
  result->folder = wanted;
  result->besideEarlier = false;
  result->failedPath.clear();
  result->reason.clear();
  if (tsl::PathExists(wanted) && !HoldsOnlyTheTutorial(wanted, source)) {
    result->besideEarlier = true;
    result->folder.clear();
    for (int n = 2; n <= kMostCopies && result->folder.empty(); ++n) {
      const std::string other = wanted + " " + std::to_string(n);
      if (!tsl::PathExists(other)) result->folder = other;
    }
    if (result->folder.empty()) {
      result->failedPath = wanted + " " + std::to_string(kMostCopies);
      result->reason = tsl::SystemErrorText(ERROR_ALREADY_EXISTS);
      return false;
    }
  }
  CopyRun run;
  if (run.Copy(source, result->folder)) return true;
  run.TakeBack();
  result->failedPath = run.failedPath;
  result->reason = tsl::SystemErrorText(run.error);
  return false;
}

}  // namespace kit
