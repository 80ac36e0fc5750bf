// The platform's floor for a build's files: a bare CreateFile, WriteFile,
// CloseHandle loop of as many files of the same size in one folder, or of
// the same files as a build's output.
#pragma once

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/bench_folder.h"

// Seconds to create files files of bytes bytes each in folder (emptied
// first); a negative time when a file cannot be made.
inline double FileFloorSeconds(const std::string& folder, int files, size_t bytes) {
  CreateDirectoryA(folder.c_str(), nullptr);
  EmptyFolder(folder);
  const std::string text(bytes, 'x');
  const double start = BenchSeconds();
  for (int i = 0; i < files; ++i) {
    const std::string path = folder + "\\find" + std::to_string(i) + ".htm";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return -1;
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
  }
  return BenchSeconds() - start;
}

// A file of a build's output: its path below the output folder (in
// UTF-16, as the folder names it: a page's name may be in any script) and
// its size.
struct FloorFile {
  std::wstring relative;
  size_t bytes = 0;
};

// The files and subfolders (paths relative to the first folder, subfolders
// before what they hold) below folder; the build's hidden bookkeeping
// (names beginning with a dot) aside.
inline void ListFloorTree(const std::wstring& folder, const std::wstring& relative, std::vector<FloorFile>* files,
                          std::vector<std::wstring>* folders) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\" + relative + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::wstring> below;
  do {
    const std::wstring name = found.cFileName;
    if (name[0] == L'.') continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      below.push_back(relative + name);
    else
      files->push_back({relative + name, static_cast<size_t>(found.nFileSizeLow)});
  } while (FindNextFileW(search, &found));
  FindClose(search);
  for (const std::wstring& sub : below) {
    folders->push_back(sub);
    ListFloorTree(folder, sub + L"\\", files, folders);
  }
}

// The same below a folder named in the ANSI code page (the benchmarks'
// scratch folders, which are ASCII).
inline void ListFloorTree(const std::string& folder, std::vector<FloorFile>* files,
                          std::vector<std::wstring>* folders) {
  ListFloorTree(std::wstring(folder.begin(), folder.end()), L"", files, folders);
}

struct TreeFloor {
  double create = -1;   // the files made anew in an empty folder
  double rewrite = -1;  // each written again over itself
};

// The platform's floor for a build's output: the same folders, names and
// sizes created with bare CreateFile, WriteFile, CloseHandle in folder
// (emptied first), then each file written again over its namesake.
inline TreeFloor TreeFloorSeconds(const std::string& folder, const std::vector<FloorFile>& files,
                                  const std::vector<std::wstring>& folders) {
  TreeFloor floor;
  CreateDirectoryA(folder.c_str(), nullptr);
  EmptyFolder(folder);
  const std::wstring wide(folder.begin(), folder.end());
  size_t largest = 0;
  for (const FloorFile& file : files) largest = file.bytes > largest ? file.bytes : largest;
  const std::string text(largest, 'x');
  const auto writeAll = [&](DWORD disposition) {
    const double start = BenchSeconds();
    for (const FloorFile& file : files) {
      HANDLE handle = CreateFileW((wide + L"\\" + file.relative).c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle == INVALID_HANDLE_VALUE) {
        char shown[MAX_PATH * 3] = {};
        const DWORD error = GetLastError();
        WideCharToMultiByte(CP_UTF8, 0, file.relative.c_str(), -1, shown, sizeof shown, nullptr, nullptr);
        fprintf(stderr, "can't make %s: error %lu\n", shown, error);
        return -1.0;
      }
      DWORD written = 0;
      WriteFile(handle, text.data(), static_cast<DWORD>(file.bytes), &written, nullptr);
      CloseHandle(handle);
    }
    return BenchSeconds() - start;
  };
  const double start = BenchSeconds();
  for (const std::wstring& sub : folders) CreateDirectoryW((wide + L"\\" + sub).c_str(), nullptr);
  const double made = writeAll(CREATE_NEW);
  if (made < 0) return floor;
  floor.create = BenchSeconds() - start;
  floor.rewrite = writeAll(CREATE_ALWAYS);
  return floor;
}
