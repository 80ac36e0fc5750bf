// Where a build writes: the output folder, made (and cleared) before the
// first message.
#include <cstring>

#include "common/files/folder_identity.h"
#include "common/paths/path_parts.h"
#include "common/settings/settings.h"
#include "host/build_driver.h"
#include "host/build_resource.h"
#include "host/modbase_internal.h"

namespace modbase {

bool ClearingRefused(const std::string& folder, const char* projectPath,
                     const std::vector<RecordNode*>& layouts) {
  const std::string harmed = ClearingWouldHarm(folder, projectPath, layouts);
  if (harmed.empty()) return false;
  // The project's own folder spelled as the output folder is no root: the
  // author is told what clearing would have destroyed.
  if (tsl::IsRootFolder(folder.c_str()))
    Report(REPORT_ERROR, IDS_BUILD_WONT_CLEAR, reinterpret_cast<LPARAM>(folder.c_str()));
  else
    Report(REPORT_ERROR, IDS_BUILD_WONT_CLEAR_HOLDS, reinterpret_cast<LPARAM>(folder.c_str()),
           reinterpret_cast<LPARAM>(harmed.c_str()));
  return true;
}

std::string PrepareOutputFolder(GlobalPropertiesData* settings, const char* projectPath) {
  std::string folder(settings->src, strnlen(settings->src, sizeof(settings->src)));
  if (folder.empty()) {
    char name[64] = "";
    LoadStringA(g_instance, IDS_BUILD_OUTPUT_FILES, name, sizeof(name));
    folder = tsl::DocumentFolder(projectPath);
    if (!folder.empty()) folder += '\\';
    folder += name;
  }
  while (folder.size() > 1 && tsl::IsPathSeparator(folder.back())) folder.pop_back();
  if (folder.size() + 1 >= sizeof(settings->src)) {
    Report(REPORT_ERROR, IDS_BUILD_CANT_CREATE_OUTPUT, reinterpret_cast<LPARAM>(folder.c_str()));
    return {};
  }
  if (settings->attr & 2) {
    // Refused outright: a build that went on would write its pages over
    // whatever the folder holds.
    std::vector<RecordNode*> layouts = IncludedProjectLists();
    layouts.insert(layouts.begin(), g_table->TocLayoutList);
    if (ClearingRefused(folder, projectPath, layouts)) return {};
    DeleteDirectory(folder.c_str());
  }
  if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
    const DWORD attributes = GetFileAttributesA(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      Report(REPORT_ERROR, IDS_BUILD_CANT_CREATE_OUTPUT, reinterpret_cast<LPARAM>(folder.c_str()));
      return {};
    }
  }
  folder += '\\';
  memcpy(settings->src, folder.c_str(), folder.size() + 1);
  return folder;
}

}  // namespace modbase
