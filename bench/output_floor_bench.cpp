// The platform's floor for the files a finished build left:
// output_floor_bench <output folder> <scratch folder>. The output's tree
// (its folders, names and sizes; the build's hidden bookkeeping aside) is
// made again in the scratch folder with bare CreateFile, WriteFile,
// CloseHandle, and the seconds printed beside the count of files and of
// the largest folder's, so that a build's time can be set against what the
// system needs for its names alone in the same run. The scratch folder is
// emptied before and after.
#include <windows.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/bench_folder.h"
#include "bench/file_floor.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: output_floor_bench <output folder> <scratch folder>\n");
    return 2;
  }
  std::vector<FloorFile> files;
  std::vector<std::wstring> folders;
  ListFloorTree(argv[1], &files, &folders);
  if (files.empty()) {
    std::fprintf(stderr, "no files below %s\n", argv[1]);
    return 1;
  }
  std::map<std::wstring, size_t> perFolder;
  for (const FloorFile& file : files) {
    const size_t slash = file.relative.rfind(L'\\');
    ++perFolder[slash == std::wstring::npos ? L"" : file.relative.substr(0, slash)];
  }
  size_t largest = 0;
  for (const auto& [folder, count] : perFolder) largest = count > largest ? count : largest;
  const TreeFloor floor = TreeFloorSeconds(argv[2], files, folders);
  EmptyFolder(std::string(argv[2]));
  if (floor.create < 0) return 1;
  std::printf("floor: %zu files (%zu in the largest folder), create %.2f s, write again %.2f s\n", files.size(),
              largest, floor.create, floor.rewrite);
  return 0;
}
