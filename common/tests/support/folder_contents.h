// Every file and folder below a folder with the bytes of each file: what a
// test compares to see that nothing below it changed, was removed or was
// added, and what it writes to lay such a folder out again.
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "common/files/utf8_files.h"
#include "common/tests/support/test_support.h"

namespace tsltest {

// By name below `folder`; a folder's name ends in a backslash, with no
// bytes.
inline std::map<std::string, std::string> FolderContents(const std::string& folder, const std::string& prefix = "") {
  std::map<std::string, std::string> contents;
  for (const std::string& name : ListFolder(folder)) {
    const std::string path = folder + "\\" + name;
    const DWORD attributes = tsl::FileAttributesOf(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      contents[prefix + name + "\\"] = "";
      contents.merge(FolderContents(path, prefix + name + "\\"));
    } else {
      contents[prefix + name] = ReadFileBytes(path);
    }
  }
  return contents;
}

// Makes `folder` (which must not exist) and lays the contents out below
// it; false when a folder or file could not be made. A folder's name sorts
// before the names below it, so it is made first.
[[nodiscard]] inline bool WriteFolderContents(const std::string& folder, const std::map<std::string, std::string>& contents) {
  if (!CreateDirectoryA(folder.c_str(), nullptr)) return false;
  for (const auto& [name, bytes] : contents) {
    const std::string path = folder + "\\" + name;
    const bool made = !name.empty() && name.back() == '\\' ? CreateDirectoryA(path.substr(0, path.size() - 1).c_str(), nullptr) != 0
                                                           : WriteFileBytes(path, bytes);
    if (!made) return false;
  }
  return true;
}

}  // namespace tsltest
