/*
 * Reads a folder tree into a map of relative paths to bytes, and copies a folder tree. The reading
 * keeps its own list of folders still to visit, while the copying calls itself for each subfolder;
 * the two share no state.
 */
#include "site_files.h"

#include <windows.h>

#include <vector>

#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace hosttest {

Site ReadSite(const std::string& folder) {
  Site site;
  std::vector<std::string> unread = {""};  // folders below `folder`, each with its backslash
  while (!unread.empty()) {
    const std::string relative = unread.back();
    unread.pop_back();
    WIN32_FIND_DATAA found;
    const tsl::FindHandle search(FindFirstFileA((folder + "\\" + relative + "*").c_str(), &found));
    // A folder that cannot be listed adds nothing, so a missing `folder` ends in an empty map.
    if (!search) continue;
    do {
      const std::string path = relative + found.cFileName;
      // The leading dot also covers "." and "..", which would otherwise keep the walk from ending.
      if (found.cFileName[0] == '.') continue;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        unread.push_back(path + "\\");
      else
        site[path] = tsltest::ReadFileBytes(folder + "\\" + path);
    } while (FindNextFileA(search.get(), &found));
  }
  return site;
}

bool CopyWholeFolder(const std::string& from, const std::string& to) {
  // Fails when `to` already exists, so a copy is never merged into an older one.
  if (!CreateDirectoryA(to.c_str(), nullptr)) return false;
  WIN32_FIND_DATAA found;
  const tsl::FindHandle search(FindFirstFileA((from + "\\*").c_str(), &found));
  if (!search) return false;
  bool copied = true;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    // The copy stands before `&& copied`, so one failure does not keep the later entries from
    // being tried.
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      copied = CopyWholeFolder(from + "\\" + name, to + "\\" + name) && copied;
    else
      copied = CopyFileA((from + "\\" + name).c_str(), (to + "\\" + name).c_str(), TRUE) && copied;
  } while (FindNextFileA(search.get(), &found));
  return copied;
}

}  // namespace hosttest
