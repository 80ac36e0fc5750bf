// The benchmarks' scratch folders: emptied before each round.
#pragma once

#include <windows.h>

#include <string>

// Deletes everything inside folder (its subfolders too), not the folder;
// the names inside may be in any script.
inline void EmptyFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::wstring name = found.cFileName;
    if (name == L"." || name == L"..") continue;
    const std::wstring path = folder + L"\\" + name;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      EmptyFolder(path);
      RemoveDirectoryW(path.c_str());
    } else {
      DeleteFileW(path.c_str());
    }
  } while (FindNextFileW(search, &found));
  FindClose(search);
}

// The same for a folder named in ASCII (the benchmarks' scratch folders).
inline void EmptyFolder(const std::string& folder) { EmptyFolder(std::wstring(folder.begin(), folder.end())); }
