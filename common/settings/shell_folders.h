// Folders the system keeps for the user, as Explorer's "Shell Folders" of
// the current user name them, read wide: the documents folder of a user
// "Zoë" or "Мария" lies in a folder of that name.
#pragma once

#include <string>

namespace tsl {

// The registry key below HKEY_CURRENT_USER (and HKEY_LOCAL_MACHINE) that
// names them.
inline constexpr char kShellFoldersKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The folder of the value name ("Personal": the documents folder;
// "AppData"), UTF-8; empty when it is not named.
std::string UserShellFolder(const char* name);

// The documents folder, or "c:" when none is named: where the output of a
// project never saved goes ("<documents>\untitled").
std::string DocumentsFolderOrDriveC();

}  // namespace tsl
