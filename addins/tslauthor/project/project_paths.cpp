/*
 * Splits, joins and rewrites path strings for the author's projects. ProjectFolder builds a
 * project's folder from FolderOf and BaseNameOf, and ResolveProjectPath hangs relative paths under
 * it. The field-path functions only change text, while the two existence checks ask the file
 * system. No state is kept between calls.
 */
#include "addins/tslauthor/project/project_paths.h"

#include <windows.h>

#include <cstring>

#include "common/files/utf8_files.h"
#include "common/paths/url_path.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"

namespace author {

std::string OptionFolder(const char* name) {
  char folder[MAX_PATH] = "";
  return ReadOptionPath(folder, sizeof(folder), name) ? std::string(folder) : std::string();
}

std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string BaseNameOf(const std::string& path) {
  std::string name = FileNameOf(path);
  // The folder is already gone, so a dot in a folder name cannot count. Only the last extension
  // goes: "a.b.doc" gives "a.b".
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string ProjectFolder(const char* projectFile) {
  const std::string file = projectFile ? projectFile : "";
  if (file.empty()) return std::string();
  const std::string folder = FolderOf(file);
  // "C:\P\Sales.tsp" gives "C:\P\Sales"; a bare "Sales.tsp" gives "Sales", without a leading
  // backslash.
  return (folder.empty() ? std::string() : folder + "\\") + BaseNameOf(file);
}

bool ResolveProjectPath(const char* projectFile, char* path, size_t size) {
  const std::string before = path;
  DecodeUrlSpaces(path);
  if (strncmp(path, "file:///", 8) == 0) memmove(path, path + 8, strlen(path + 8) + 1);
  for (char* bar = strchr(path, '|'); bar; bar = strchr(bar, '|')) *bar = ':';
  const std::string folder = ProjectFolder(projectFile);
  // Tested after the bars are turned, so that "C|/Docs" already counts as a path with a drive.
  const bool kept = strncmp(path, "\\\\", 2) == 0 || strncmp(path, "//", 2) == 0 ||
                    (path[0] != '.' && strchr(path, ':'));
  if (!kept && !folder.empty()) {
    std::string relative = path;
    // Strips each leading ".\", but "..\" stays because its second character is a dot.
    while (relative.size() >= 2 && relative[0] == '.' && (relative[1] == '\\' || relative[1] == '/')) {
      relative.erase(0, 2);
    }
    const std::string full = folder + "\\" + relative;
    // When the full path does not fit, the buffer keeps the decoded relative path.
    if (full.size() < size) memcpy(path, full.c_str(), full.size() + 1);
  }
  return before != path;
}

std::string FieldCodePath(const std::string& path) {
  std::string out;
  for (char c : path) {
    out += c;
    if (c == '\\') out += '\\';
  }
  return out;
}

std::string ImagesFieldPath(const std::string& path) {
  const std::string lower = FoldedNoCase(path);
  // The last match counts, in any case: "C:\P\Images\a.png" gives ".\\Images\\a.png".
  const size_t at = lower.rfind("\\images\\");
  if (at == std::string::npos) return FieldCodePath(path);
  return "." + FieldCodePath(path.substr(at));
}

bool FileExists(const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path) {
  const DWORD attributes = tsl::FileAttributesOf(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would pass
  // as a folder.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int PutText(char* out, size_t size, const std::string& text) {
  if (!out || !size) return 0;
  // The terminating null needs a byte too: four characters need a size of five.
  if (text.size() + 1 > size) {
    out[0] = 0;
    return 0;
  }
  memcpy(out, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

}  // namespace author
