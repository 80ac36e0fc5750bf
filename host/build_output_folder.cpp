// Where a build writes: the output folder, made (and cleared) before the
// first message.
#include <cstring>

#include "common/files/folder_clearing.h"
#include "common/paths/path_parts.h"
#include "common/paths/url_path.h"
#include "common/settings/settings.h"
#include "host/build_driver.h"
#include "host/build_resource.h"
#include "host/modbase_internal.h"
#include "common/files/utf8_files.h"

namespace modbase {

std::string OutputFolderFor(const char* src, const char* projectPath) {
  std::string folder(src ? src : "", src ? strnlen(src, MAX_PATH + 1) : 0);
  if (folder.empty()) {
    char name[64] = "";
    LoadStringA(g_instance, IDS_BUILD_OUTPUT_FILES, name, sizeof(name));
    folder = tsl::DocumentFolder(projectPath);
    if (!folder.empty()) folder += '\\';
    folder += name;
  } else if (projectPath && *projectPath) {
    // A relative folder lies beside the project, wherever the program was
    // started from; a full one keeps its spelling, only tidied.
    folder = tsl::AbsolutePathFrom(projectPath, folder);
  }
  while (folder.size() > 1 && tsl::IsPathSeparator(folder.back())) folder.pop_back();
  return folder;
}

void MakeParentFolders(const std::string& folder) {
  std::vector<std::string> missing;
  for (std::string parent = tsl::DocumentFolder(folder.c_str());
       !parent.empty() && !tsl::IsRootOrEmpty(parent) &&
       tsl::FileAttributesOf(parent.c_str()) == INVALID_FILE_ATTRIBUTES;) {
    missing.push_back(parent);
    std::string above = tsl::DocumentFolder(parent.c_str());
    if (above.size() >= parent.size()) break;
    parent = std::move(above);
  }
  for (auto at = missing.rbegin(); at != missing.rend(); ++at)
    if (tsl::CreateFolder(at->c_str(), nullptr)) tsl::MarkBuildOutput(at->c_str());
}

bool ClearingRefused(const std::string& folder, const std::vector<std::string>& kept) {
  const tsl::ClearingVerdict verdict = tsl::MayClearFolder(folder.c_str(), kept);
  switch (verdict.refusal) {
    case tsl::ClearingRefusal::kNone:
      return false;
    case tsl::ClearingRefusal::kRoot:
      Report(REPORT_ERROR, IDS_BUILD_WONT_CLEAR, reinterpret_cast<LPARAM>(folder.c_str()));
      break;
    case tsl::ClearingRefusal::kHoldsKept:
      // The project's own folder spelled as the output folder is no root:
      // the author is told what clearing would have destroyed.
      Report(REPORT_ERROR, IDS_BUILD_WONT_CLEAR_HOLDS, reinterpret_cast<LPARAM>(folder.c_str()),
             reinterpret_cast<LPARAM>(verdict.kept.c_str()));
      break;
    case tsl::ClearingRefusal::kNotOutput:
      Report(REPORT_ERROR, IDS_BUILD_WONT_CLEAR_FOREIGN, reinterpret_cast<LPARAM>(folder.c_str()));
      break;
  }
  return true;
}

std::string PrepareOutputFolder(GlobalPropertiesData* settings, const char* projectPath,
                                const std::vector<std::string>& kept,
                                const std::function<void(const std::string&)>& clear) {
  std::string folder = OutputFolderFor(settings->src, projectPath);
  if (folder.size() + 1 >= sizeof(settings->src)) {
    Report(REPORT_ERROR, IDS_BUILD_CANT_CREATE_OUTPUT, reinterpret_cast<LPARAM>(folder.c_str()));
    return {};
  }
  // The folder is marked as the build's own only when this build made it
  // or cleared it; a folder it merely writes into stays the author's.
  bool own = false;
  if (settings->attr & 2) {
    // Refused outright: a build that went on would write its pages over
    // whatever the folder holds.
    if (ClearingRefused(folder, kept)) return {};
    if (clear)
      clear(folder);
    else
      DeleteDirectory(folder.c_str());
    own = true;
  }
  if (tsl::CreateFolder(folder.c_str(), nullptr)) {
    own = true;
  } else if (GetLastError() != ERROR_ALREADY_EXISTS) {
    const DWORD attributes = tsl::FileAttributesOf(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      Report(REPORT_ERROR, IDS_BUILD_CANT_CREATE_OUTPUT, reinterpret_cast<LPARAM>(folder.c_str()));
      return {};
    }
  }
  if (own) tsl::MarkBuildOutput(folder.c_str());
  folder += '\\';
  memcpy(settings->src, folder.c_str(), folder.size() + 1);
  return folder;
}

}  // namespace modbase
