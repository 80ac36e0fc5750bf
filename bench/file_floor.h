// The platform's floor for a build's files: a bare CreateFile, WriteFile,
// CloseHandle loop of as many files of the same size in one folder.
#pragma once

#include <windows.h>

#include <string>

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
