#include "common/files/system_files.h"

#include <string>
#include <vector>

#include "common/files/folder_identity.h"
#include "common/files/utf8_files.h"
#include "common/paths/path_parts.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace tsl {
namespace {

// The Unix folders of the system, as Wine reaches them through its "unix"
// device: none of them exists on Windows, where the spelling names nothing.
constexpr const char* kUnixSystemFolders[] = {"etc", "proc", "sys", "dev", "boot", "root", "run", "var",
                                              "usr", "bin", "sbin", "lib", "lib32", "lib64", "libx32"};

// The system's folders, each as a path the identity checks open.
std::vector<std::string> SystemFolders() {
  std::vector<std::string> folders;
  wchar_t windows[MAX_PATH + 1];
  for (UINT(WINAPI * ask)(LPWSTR, UINT) : {GetWindowsDirectoryW, GetSystemWindowsDirectoryW}) {
    const UINT length = ask(windows, MAX_PATH + 1);
    if (length > 0 && length <= MAX_PATH) folders.push_back(WideToUtf8(std::wstring_view(windows, length)));
  }
  for (const char* name : kUnixSystemFolders) folders.push_back(std::string("\\\\?\\unix\\") + name);
  return folders;
}

}  // namespace

bool IsSystemFile(const char* path) {
  // The system's folders stay where they are while a program runs; a
  // build asks for every file it copies.
  static const FolderSet system(SystemFolders());
  return path && *path && system.Holds(path);
}

FileReading ReadFileThrough(const char* path, DWORD* error) {
  DWORD ignored = 0;
  if (!error) error = &ignored;
  *error = ERROR_SUCCESS;
  const FileHandle file(OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) {
    *error = GetLastError();
    return FileReading::kUnreadable;
  }
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return FileReading::kDevice;
  // Not GetFileInformationByHandle: the volume's number it also answers
  // is, under Wine, a call to another process costing a millisecond.
  FILE_BASIC_INFO information;
  LARGE_INTEGER size;
  if (!GetFileInformationByHandleEx(file.get(), FileBasicInfo, &information, sizeof information) ||
      !GetFileSizeEx(file.get(), &size)) {
    *error = GetLastError();
    return FileReading::kUnreadable;
  }
  if (information.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    *error = ERROR_DIRECTORY;
    return FileReading::kUnreadable;
  }
  // Read one chunk past the size: a file that holds more than its size
  // says (what the system makes up as it is read) is no file a copy can
  // take whole.
  std::vector<char> buffer(65536);
  unsigned long long read = 0;
  const unsigned long long expected = static_cast<unsigned long long>(size.QuadPart);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file.get(), buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      *error = GetLastError();
      return FileReading::kUnreadable;
    }
    if (got == 0) break;
    read += got;
    if (read > expected) break;
  }
  if (read != expected) {
    *error = ERROR_HANDLE_EOF;
    return FileReading::kUnreadable;
  }
  return FileReading::kWhole;
}

}  // namespace tsl
