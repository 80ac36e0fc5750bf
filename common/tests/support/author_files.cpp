/*
 * Plants a fixed set of files in a folder and later tells which are gone or changed, and writes
 * one registry value naming a shell folder. The constructor and Lost both derive a file's bytes
 * from its name through Content, so only the names are kept.
 */
#include "common/tests/support/author_files.h"

#include <windows.h>

#include <utility>

#include "common/tests/support/test_support.h"
#include "common/win/handles.h"

namespace tsltest {

namespace {

// What each file holds: its own name, so that a file moved over another
// shows.
std::string Content(const std::string& file) { return "the author's own " + file; }

}  // namespace

AuthorFiles::AuthorFiles(std::string folder, std::vector<std::string> more) : folder_(std::move(folder)) {
  files_ = {"notes.txt", "Documents\\budget.xls", "Images\\logo.gif", ".history\\log", "old site\\index.htm",
            "draft.$$$", "draft~1.$$$", "letter.old.rtf", "~temp.gif"};
  files_.insert(files_.end(), more.begin(), more.end());
  CreateDirectoryA(folder_.c_str(), nullptr);
  for (const std::string& file : files_) {
    const std::string path = folder_ + "\\" + file;
    // The search starts behind the folder's own part, so "Documents\budget.xls" makes just
    // Documents. A folder that exists already makes the call fail harmlessly.
    for (size_t slash = path.find('\\', folder_.size() + 1); slash != std::string::npos; slash = path.find('\\', slash + 1))
      CreateDirectoryA(path.substr(0, slash).c_str(), nullptr);
    // The write stands first so that it still runs after an earlier failure.
    written_ = WriteFileBytes(path, Content(file)) && written_;
  }
}

std::vector<std::string> AuthorFiles::Lost() const {
  std::vector<std::string> lost;
  for (const std::string& file : files_) {
    const std::string path = folder_ + "\\" + file;
    if (!FileExists(path) || ReadFileBytes(path) != Content(file)) lost.push_back(file);
  }
  return lost;
}

bool NameUserShellFolder(const char* name, const std::string& path) {
  tsl::RegKey shell;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                      nullptr, 0, KEY_SET_VALUE, nullptr, shell.out(), nullptr) != ERROR_SUCCESS)
    return false;
  // The size includes the ending NUL, as REG_SZ data requires.
  return RegSetValueExA(shell.get(), name, 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                        static_cast<DWORD>(path.size() + 1)) == ERROR_SUCCESS;
}

}  // namespace tsltest
