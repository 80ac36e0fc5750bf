/*
 * Divides paths by their characters and judges whether one stays beneath a folder. LiesBelow
 * matches the folder, then hands the remainder to StaysInside, which checks it part by part.
 * StoreIfFits and BoundedLength keep copies and scans within a caller's buffer.
 */
#include "common/paths/path_parts.h"

#include <cstring>

#include "common/text/text_compare.h"

namespace tsl {

std::string DocumentFolder(const char* documentPath) {
  if (!documentPath) return {};
  std::string_view path(documentPath);
  size_t slash = path.find_last_of("\\/");
  if (slash != std::string_view::npos) return std::string(path.substr(0, slash));
  if (path.size() >= 2 && path[1] == ':') return std::string(path.substr(0, 2));
  return {};
}

std::string WithoutExtension(std::string_view path) {
  const size_t dot = path.rfind('.');
  const size_t slash = path.find_last_of("\\/");
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(path);
  return std::string(path.substr(0, dot));
}

bool StoreIfFits(std::string_view text, char* out, size_t size) {
  if (!out || text.size() >= size) return false;
  // Overlap is allowed, so text may be a view into out itself.
  std::memmove(out, text.data(), text.size());
  out[text.size()] = '\0';
  return true;
}

size_t BoundedLength(const char* text, size_t size) {
  const void* end = std::memchr(text, '\0', size);
  return end ? static_cast<size_t>(static_cast<const char*>(end) - text) : size;
}

bool IsFullPath(std::string_view path) {
  if (path.size() >= 2 && IsPathSeparator(path[0]) && IsPathSeparator(path[1])) return true;
  return path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2]);
}

bool StaysInside(std::string_view relative) {
  if (relative.empty()) return true;
  if (IsPathSeparator(relative.front()) || relative.find(':') != std::string_view::npos) return false;
  size_t start = 0;
  while (start < relative.size()) {
    size_t end = start;
    while (end < relative.size() && !IsPathSeparator(relative[end])) ++end;
    std::string_view name = relative.substr(start, end - start);
    const bool hadText = !name.empty();
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.remove_suffix(1);
    // Doubled or trailing separators give an empty part, which passes; ".. " had text and trims to
    // nothing, so it is refused, even in "a\..\b".
    if (hadText && name.empty()) return false;
    start = end + 1;
  }
  return true;
}

bool LiesBelow(std::string_view path, std::string_view folder) {
  while (!folder.empty() && IsPathSeparator(folder.back())) folder.remove_suffix(1);
  // The length test comes first so the index stays in range and something follows the separator:
  // below "C:\out" a path needs 8 characters, and "C:\output" fails on its "p".
  if (folder.empty() || path.size() <= folder.size() + 1 || !IsPathSeparator(path[folder.size()]) ||
      !StartsWithNoCase(path, folder))
    return false;
  return StaysInside(path.substr(folder.size() + 1));
}

}  // namespace tsl
