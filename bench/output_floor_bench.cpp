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
#include "common/settings/program_command_line.h"
#include "common/text/text_encoding.h"

int main() {
  // The output may lie in a folder named in any script: the arguments are
  // read wide and listed wide. The scratch folder is one of the
  // benchmarks' own, which are ASCII.
  const std::vector<std::string> arguments = tsl::ProgramArguments();
  if (arguments.size() != 2) {
    std::fprintf(stderr, "usage: output_floor_bench <output folder> <scratch folder>\n");
    return 2;
  }
  const std::string& output = arguments[0];
  const std::string& scratch = arguments[1];
  for (const char letter : scratch) {
    if (static_cast<unsigned char>(letter) >= 0x80) {
      std::fprintf(stderr, "the scratch folder must be named in ASCII: %s\n", scratch.c_str());
      return 2;
    }
  }
  std::vector<FloorFile> files;
  std::vector<std::wstring> folders;
  ListFloorTree(tsl::Utf8ToWide(output), L"", &files, &folders);
  if (files.empty()) {
    std::fprintf(stderr, "no files below %s\n", output.c_str());
    return 1;
  }
  std::map<std::wstring, size_t> perFolder;
  for (const FloorFile& file : files) {
    const size_t slash = file.relative.rfind(L'\\');
    ++perFolder[slash == std::wstring::npos ? L"" : file.relative.substr(0, slash)];
  }
  size_t largest = 0;
  for (const auto& [folder, count] : perFolder) largest = count > largest ? count : largest;
  const TreeFloor floor = TreeFloorSeconds(scratch, files, folders);
  EmptyFolder(scratch);
  if (floor.create < 0) return 1;
  std::printf("floor: %zu files (%zu in the largest folder), create %.2f s, write again %.2f s\n", files.size(),
              largest, floor.create, floor.rewrite);
  return 0;
}
