/*
 * Reads folder names from the current user's registry key; a failed read becomes an empty text,
 * which the documents lookup turns into "c:".
 */
#include "common/settings/shell_folders.h"

#include <windows.h>

#include "common/settings/registry_text.h"

namespace tsl {

std::string UserShellFolder(const char* name) {
  std::string folder;
  return ReadRegistryText(HKEY_CURRENT_USER, kShellFoldersKey, name, &folder) ? folder : std::string();
}

std::string DocumentsFolderOrDriveC() {
  const std::string documents = UserShellFolder("Personal");
  return documents.empty() ? "c:" : documents;
}

}  // namespace tsl
