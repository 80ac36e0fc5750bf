// Folder macros in stored paths: %base% and the Options folders.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "common/paths/path_parts.h"
#include "common/settings/settings.h"

namespace {

// The Options folders in the order in which shortening tries them (after
// %base%). Only these names are ever expanded.
constexpr const char* kFolderMacros[] = {"GlobalCatalogs", "CompanyCatalogs", "DepartmentCatalogs",
                                         "CompanyContent", "CompanyProjects", "ProgramDir"};

constexpr size_t kMaxMacroName = 31;

// The folder a macro name stands for; false for names that are not folder
// macros and for folders that are not set.
bool MacroFolder(std::string_view name, const char* documentPath, std::string& folder) {
  if (name == "base") {
    folder = tsl::DocumentFolder(documentPath);
    return !folder.empty();
  }
  for (const char* macro : kFolderMacros) {
    if (name.size() == std::strlen(macro) && _strnicmp(name.data(), macro, name.size()) == 0) {
      char value[MAX_PATH];
      if (!ReadOptionPath(value, sizeof value, macro)) return false;
      folder = value;
      return true;
    }
  }
  return false;
}

// True when path lies in folder (or is the folder): the folder's text starts
// the path, compared without regard to case, and ends at a folder boundary.
bool PathIsInFolder(std::string_view path, std::string_view folder) {
  if (folder.empty() || path.size() < folder.size()) return false;
  if (_strnicmp(path.data(), folder.data(), folder.size()) != 0) return false;
  return path.size() == folder.size() || tsl::IsPathSeparator(path[folder.size()]) ||
         tsl::IsPathSeparator(folder.back());
}

}  // namespace

int TSL_API ExpandPathMacros(const char* documentPath, char* path, size_t size) {
  if (!path || size == 0) return 0;
  std::string_view in(path, tsl::BoundedLength(path, size));
  std::string out;
  size_t i = 0;
  while (i < in.size()) {
    if (in[i] == '%') {
      size_t close = in.find('%', i + 1);
      std::string folder;
      if (close != std::string_view::npos && close - i - 1 <= kMaxMacroName &&
          MacroFolder(in.substr(i + 1, close - i - 1), documentPath, folder)) {
        out += folder;
        i = close + 1;
        continue;
      }
      // Not a macro: keep the percent sign; the closing one may start a
      // macro of its own.
    }
    out += in[i++];
  }
  return tsl::StoreIfFits(out, path, size) ? 1 : 0;
}

int TSL_API ShortenPathMacros(const char* documentPath, char* path, size_t size) {
  if (!path || size == 0) return 0;
  std::string_view in(path, tsl::BoundedLength(path, size));
  if (in.empty()) return 0;

  auto tryFold = [&](const std::string& folder, const char* macro) {
    if (!PathIsInFolder(in, folder)) return false;
    char text[kMaxMacroName + 3];
    std::snprintf(text, sizeof text, "%%%s%%", macro);
    std::string shortened = text;
    shortened += in.substr(folder.size());
    return tsl::StoreIfFits(shortened, path, size);
  };

  bool folded = tryFold(tsl::DocumentFolder(documentPath), "base");
  for (const char* macro : kFolderMacros) {
    if (folded) break;
    char value[MAX_PATH];
    if (ReadOptionPath(value, sizeof value, macro)) folded = tryFold(value, macro);
  }
  return static_cast<int>(folded ? std::strlen(path) : in.size()) + 1;
}

std::string tsl::HeldPathMacro(const char* path) {
  const std::string_view in(path ? path : "");
  for (size_t open = in.find('%'); open != std::string_view::npos; open = in.find('%', open + 1)) {
    const size_t close = in.find('%', open + 1);
    if (close == std::string_view::npos) break;
    const std::string_view name = in.substr(open + 1, close - open - 1);
    bool macro = name == "base";
    for (const char* folder : kFolderMacros)
      macro = macro || (name.size() == std::strlen(folder) && _strnicmp(name.data(), folder, name.size()) == 0);
    if (macro) return std::string(in.substr(open, close - open + 1));
  }
  return {};
}
