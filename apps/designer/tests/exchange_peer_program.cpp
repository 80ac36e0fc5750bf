// The add-in's side of the catalogue exchange as a process of its own, for
// the designer's tests: it fills or reads the shared block and sends the
// designer's main window its messages, as the add-in inside Word does.
//   exchange_peer <window> get <out file>     CATM_GETPROPERTIES, then the block into the file
//   exchange_peer <window> set <in file>      the file into the block, then CATM_SETPROPERTIES
//   exchange_peer <window> prepare            CATM_PREPAREGALLERYITEM
//   exchange_peer <window> add <in file>      the file into the block, then CATM_ADDGALLERYITEM
//   exchange_peer <window> refresh            CATM_REFRESHGALLERY
// The exit code is the designer's answer, or 100 + a step that failed.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "winlib/catalogue/catalogue_block.h"
#include "common/win/handles.h"

namespace {

constexpr DWORD kBytes = 0xFFFF;
constexpr char kName[] = "TessalineMapping";

std::string ReadFile(const char* path) {
  std::string bytes;
  if (FILE* file = fopen(path, "rb")) {
    char chunk[4096];
    size_t got;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    fclose(file);
  }
  return bytes;
}

// Puts the bytes into the block (made when the designer has none yet) and
// sends the message while the block is held.
int SendWithBlock(HWND window, UINT message, const std::string& bytes) {
  const tsl::KernelHandle mapping(CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kBytes, kName));
  if (!mapping) return 101;
  char* view = static_cast<char*>(MapViewOfFile(mapping.get(), FILE_MAP_WRITE, 0, 0, kBytes));
  if (!view) return 102;
  memset(view, 0, kBytes);
  memcpy(view, bytes.data(), bytes.size() < kBytes ? bytes.size() : kBytes);
  const int answer = static_cast<int>(SendMessageA(window, message, 0, 0));
  UnmapViewOfFile(view);
  return answer;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 100;
  HWND window = reinterpret_cast<HWND>(static_cast<uintptr_t>(strtoull(argv[1], nullptr, 16)));
  const std::string command = argv[2];
  if (command == "prepare") return static_cast<int>(SendMessageA(window, CATM_PREPAREGALLERYITEM, 0, 0));
  if (command == "refresh") return static_cast<int>(SendMessageA(window, CATM_REFRESHGALLERY, 0, 0));
  if (argc < 4) return 100;
  if (command == "set") return SendWithBlock(window, CATM_SETPROPERTIES, ReadFile(argv[3]));
  if (command == "add") return SendWithBlock(window, CATM_ADDGALLERYITEM, ReadFile(argv[3]));
  if (command != "get") return 100;
  const int answer = static_cast<int>(SendMessageA(window, CATM_GETPROPERTIES, 0, 0));
  const tsl::KernelHandle mapping(OpenFileMappingA(FILE_MAP_READ, FALSE, kName));
  if (!mapping) return answer ? 103 : answer;
  const char* view = static_cast<const char*>(MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, kBytes));
  if (view) {
    if (FILE* out = fopen(argv[3], "wb")) {
      fwrite(view, 1, kBytes, out);
      fclose(out);
    }
    UnmapViewOfFile(view);
  }
  return answer;
}
