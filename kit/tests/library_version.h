// A text of a library's version block as a reader of the file sees it:
// for checking what a module says of itself against its own file.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace kittest {

// The named string ("ProductName", "FileVersion") of the file's first
// language, or "" when the file has none.
inline std::string VersionString(const std::string& file, const char* name) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  std::vector<char> block(size);
  if (!size || !GetFileVersionInfoA(file.c_str(), 0, size, block.data())) return "";
  struct Language {
    WORD language, codePage;
  }* languages = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&languages), &length) ||
      length < sizeof(Language))
    return "";
  char query[96];
  snprintf(query, sizeof(query), "\\StringFileInfo\\%04x%04x\\%s", languages->language, languages->codePage, name);
  char* text = nullptr;
  if (!VerQueryValueA(block.data(), query, reinterpret_cast<void**>(&text), &length) || !text) return "";
  return text;
}

// The folder of the running program, where the tests find the built
// libraries.
inline std::string ProgramFolder() {
  char path[MAX_PATH] = "";
  GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

}  // namespace kittest
