// The checks that keep a build's deletions and copies inside the output
// folder.
#include <cstring>

#include "common/path_parts.h"
#include "common/text_compare.h"
#include "host/build_driver.h"

namespace modbase {

std::string FullPathOf(const char* path) {
  if (!path || !*path) return {};
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(path, sizeof(full), full, nullptr);
  if (length == 0 || length >= sizeof(full)) return path;
  // Short (8.3) and long spellings of one folder must compare equal.
  char longer[MAX_PATH];
  DWORD longLength = GetLongPathNameA(full, longer, sizeof(longer));
  if (longLength > 0 && longLength < sizeof(longer)) return longer;
  return full;
}

bool IsUnsafeToClear(const std::string& folder, const char* projectPath) {
  std::string full = FullPathOf(folder.c_str());
  while (full.size() > 1 && tsl::IsPathSeparator(full.back())) full.pop_back();
  // "C:", "\\server\share" and anything shorter are roots.
  if (full.size() <= 2) return true;
  if (full.compare(0, 2, "\\\\") == 0) {
    size_t separators = 0;
    for (size_t i = 2; i < full.size(); ++i) separators += tsl::IsPathSeparator(full[i]);
    if (separators < 2) return true;
  }
  const std::string project = FullPathOf(projectPath);
  if (project.size() > full.size() && StartsWithNoCase(project, full) &&
      tsl::IsPathSeparator(project[full.size()]))
    return true;
  return false;
}

}  // namespace modbase
