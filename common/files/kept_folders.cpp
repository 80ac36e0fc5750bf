#include "common/files/kept_folders.h"

#include <windows.h>

#include "common/files/folder_identity.h"
#include "common/settings/program_folder.h"
#include "common/text/text_compare.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace tsl {

std::vector<std::string> ShellFolders() {
  std::vector<std::string> folders;
  const struct {
    HKEY root;
    const char* key;
  } kKeys[] = {
      {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"},
      {HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"},
      {HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"},
      {HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders"},
  };
  // Read wide: the user's folders are named as the user is ("Zoë",
  // "Мария"), and a name read in the ANSI code page would guard no folder.
  for (const auto& where : kKeys) {
    RegKey key;
    if (RegOpenKeyExA(where.root, where.key, 0, KEY_READ, key.out()) != ERROR_SUCCESS) continue;
    for (DWORD index = 0;; ++index) {
      wchar_t name[256], value[MAX_PATH];
      DWORD nameSize = 256, valueSize = sizeof value - sizeof(wchar_t), type = 0;
      const LONG result = RegEnumValueW(key.get(), index, name, &nameSize, nullptr, &type,
                                        reinterpret_cast<BYTE*>(value), &valueSize);
      if (result == ERROR_NO_MORE_ITEMS) break;
      if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) continue;
      value[valueSize / sizeof(wchar_t)] = 0;
      wchar_t expanded[MAX_PATH] = L"";
      if (type == REG_EXPAND_SZ && ExpandEnvironmentStringsW(value, expanded, MAX_PATH) - 1 < MAX_PATH)
        folders.push_back(WideToUtf8(expanded));
      else if (type == REG_SZ && value[0])
        folders.push_back(WideToUtf8(value));
    }
  }
  return folders;
}

bool FolderMayBeDeletedWhole(const std::string& folder, const std::vector<std::string>& alsoKept,
                             bool* notSeenWhole) {
  if (notSeenWhole) *notSeenWhole = false;
  std::string trimmed = folder;
  while (!trimmed.empty() && (trimmed.back() == '\\' || trimmed.back() == '/')) trimmed.pop_back();
  if (trimmed.size() <= 2 || trimmed.find_first_of("\\/") == std::string::npos) return false;
  if (IsRootFolder(trimmed.c_str())) return false;
  // Folders the system keeps for the user: deleting one of them, or a
  // folder that holds one, would take the user's own files with it.
  wchar_t windows[MAX_PATH] = L"", profile[MAX_PATH] = L"";
  if (!GetWindowsDirectoryW(windows, MAX_PATH)) windows[0] = 0;
  if (GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH) >= MAX_PATH) profile[0] = 0;
  std::vector<std::string> keep = ShellFolders();
  // A program folder too long to be held is kept all the same, by the
  // name ProgramDir gives it.
  const ProgramFolderAnswer program = ProgramFolder();
  for (const std::string& path : {WideToUtf8(windows), program.found() ? program.folder : program.tooLong,
                                  WideToUtf8(profile)})
    keep.push_back(path);
  keep.insert(keep.end(), alsoKept.begin(), alsoKept.end());
  std::vector<std::string> kept;
  for (std::string path : keep) {
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/')) path.pop_back();
    if (path.empty()) continue;
    if (EqualNoCase(trimmed, path)) return false;
    kept.push_back(path);
  }
  // A tree not seen whole may hold one of them where its listing stopped.
  const std::optional<std::string> reached = FolderReachedByDeleting(trimmed.c_str(), kept);
  if (!reached && notSeenWhole) *notSeenWhole = true;
  return reached && reached->empty();
}

}  // namespace tsl
