// The platform's floor for a build's files: a bare CreateFile, WriteFile,
// CloseHandle loop of as many files of the same size in one folder, or of
// the same files as a build's output.
#pragma once

#include <windows.h>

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

// A file of a build's output: its path below the output folder and size.
struct FloorFile {
  std::string relative;
  size_t bytes = 0;
};

// The files and subfolders (paths relative to the first folder, subfolders
// before what they hold) below folder; the build's hidden bookkeeping
// (names beginning with a dot) aside.
inline void ListFloorTree(const std::string& folder, const std::string& relative, std::vector<FloorFile>* files,
                          std::vector<std::string>* folders) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "\\" + relative + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  std::vector<std::string> below;
  do {
    const std::string name = found.cFileName;
    if (name[0] == '.') continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      below.push_back(relative + name);
    else
      files->push_back({relative + name, static_cast<size_t>(found.nFileSizeLow)});
  } while (FindNextFileA(search, &found));
  FindClose(search);
  for (const std::string& sub : below) {
    folders->push_back(sub);
    ListFloorTree(folder, sub + "\\", files, folders);
  }
}

struct TreeFloor {
  double create = -1;   // the files made anew in an empty folder
  double rewrite = -1;  // each written again over itself
};

// The platform's floor for a build's output: the same folders, names and
// sizes created with bare CreateFile, WriteFile, CloseHandle in folder
// (emptied first), then each file written again over its namesake.
inline TreeFloor TreeFloorSeconds(const std::string& folder, const std::vector<FloorFile>& files,
                                  const std::vector<std::string>& folders) {
  TreeFloor floor;
  CreateDirectoryA(folder.c_str(), nullptr);
  EmptyFolder(folder);
  size_t largest = 0;
  for (const FloorFile& file : files) largest = file.bytes > largest ? file.bytes : largest;
  const std::string text(largest, 'x');
  const auto writeAll = [&](DWORD disposition) {
    const double start = BenchSeconds();
    for (const FloorFile& file : files) {
      HANDLE handle = CreateFileA((folder + "\\" + file.relative).c_str(), GENERIC_WRITE, 0, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
      if (handle == INVALID_HANDLE_VALUE) return -1.0;
      DWORD written = 0;
      WriteFile(handle, text.data(), static_cast<DWORD>(file.bytes), &written, nullptr);
      CloseHandle(handle);
    }
    return BenchSeconds() - start;
  };
  const double start = BenchSeconds();
  for (const std::string& sub : folders) CreateDirectoryA((folder + "\\" + sub).c_str(), nullptr);
  const double made = writeAll(CREATE_NEW);
  if (made < 0) return floor;
  floor.create = BenchSeconds() - start;
  floor.rewrite = writeAll(CREATE_ALWAYS);
  return floor;
}
