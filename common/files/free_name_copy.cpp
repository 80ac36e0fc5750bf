/*
 * Puts a copy of a file into a folder without writing over what stands there, and later finds such
 * copies again. Both tasks build on the same numbered names and on a comparison of bytes, so a
 * file already there is judged by what it holds. Making a copy tries the numbers upward until a
 * name fits; finding copies lists the folder and compares each candidate with the source.
 */
#include "common/files/free_name_copy.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/files/whole_file_writer.h"
#include "common/win/handles.h"
#include "common/text/text_compare.h"

namespace tsl {

namespace {

constexpr DWORD kReadChunk = 65536;

HANDLE OpenForReading(const char* path) {
  // Sharing only reading makes the open fail while another handle may write the file, so a file
  // still being written compares as different.
  return OpenFileHandle(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                        nullptr);
}

bool ReadWhole(HANDLE file, unsigned char* buffer, DWORD size) {
  DWORD got = 0;
  // A short read counts as failure, or stale bytes of the chunk before would be compared.
  return ReadFile(file, buffer, size, &got, nullptr) && got == size;
}

}  // namespace

bool FilesHaveSameBytes(const char* one, const char* other) {
  const FileHandle a(OpenForReading(one)), b(OpenForReading(other));
  LARGE_INTEGER sizeA{}, sizeB{};
  if (!a || !b || !GetFileSizeEx(a.get(), &sizeA) || !GetFileSizeEx(b.get(), &sizeB) ||
      sizeA.QuadPart != sizeB.QuadPart)
    return false;
  std::vector<unsigned char> bufferA(kReadChunk), bufferB(kReadChunk);
  for (LONGLONG left = sizeA.QuadPart; left > 0;) {
    // 70000 bytes are read as 65536 and then 4464; two empty files skip the loop and are the same.
    const DWORD want = left < kReadChunk ? static_cast<DWORD>(left) : kReadChunk;
    if (!ReadWhole(a.get(), bufferA.data(), want) || !ReadWhole(b.get(), bufferB.data(), want)) return false;
    if (memcmp(bufferA.data(), bufferB.data(), want) != 0) return false;
    left -= want;
  }
  return true;
}

std::string NumberedName(const std::string& name, int number) {
  if (number == 1) return name;
  // Only the last dot counts: "a.tar.gz" with 2 gives "a.tar (2).gz". Without a dot, substr takes
  // the whole name and the ending stays empty.
  const size_t dot = name.rfind('.');
  const std::string base = name.substr(0, dot), ending = dot == std::string::npos ? "" : name.substr(dot);
  return base + " (" + std::to_string(number) + ")" + ending;
}

std::string CopyUnderFreeName(const std::string& source, const std::string& folder, const std::string& name,
                              bool* made, const std::function<bool(const std::string& path)>& passOver) {
  if (made) *made = false;
  for (int number = 1; number < 1000; ++number) {
    const std::string target = folder + "\\" + NumberedName(name, number);
    if (passOver && passOver(target)) continue;
    if (PathExists(target)) {
      if (FilesHaveSameBytes(source.c_str(), target.c_str())) return target;
      continue;
    }
    // Refused when a file came meanwhile: that one is not written over.
    if (CopyWholeNewFile(source, target)) {
      if (made) *made = true;
      return target;
    }
    const DWORD error = GetLastError();
    // Only a taken name leads to the next number; another failure ends the search with its error.
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return std::string();
  }
  SetLastError(ERROR_FILE_EXISTS);
  return std::string();
}

std::vector<std::string> CopiesUnderFreeNames(const std::string& source, const std::string& folder,
                                              const std::string& name, DWORD* listing) {
  const size_t dot = name.rfind('.');
  const std::string base = name.substr(0, dot), ending = dot == std::string::npos ? "" : name.substr(dot);
  std::vector<std::string> names{name};
  const std::string pattern = folder + "\\" + base + " (*)" + ending;
  *listing = ListFolder(pattern.c_str(), [&](const WIN32_FIND_DATAA& found) {
    // Only "base (number)ending": the pattern takes more than that.
    const std::string candidate = found.cFileName;
    // The 3 is for " (" and ")"; a shorter name would make the unsigned length below wrap. For
    // "base (2).ext" that length is 12 - 4 - 4 - 3 = 1.
    if (candidate.size() < base.size() + ending.size() + 3) return true;
    const std::string number = candidate.substr(base.size() + 2, candidate.size() - base.size() - ending.size() - 3);
    if (!number.empty() && number.find_first_not_of("0123456789") == std::string::npos &&
        EqualNoCase((base + " (" + number + ")" + ending).c_str(), candidate.c_str()))
      names.push_back(candidate);
    return true;
  });
  // No folder holds no copies.
  if (*listing == ERROR_PATH_NOT_FOUND) *listing = ERROR_SUCCESS;
  std::vector<std::string> copies;
  for (const std::string& each : names) {
    const std::string path = folder + "\\" + each;
    // The plain name was added unlisted; if it is missing or unreadable, it drops out here.
    if (FilesHaveSameBytes(source.c_str(), path.c_str())) copies.push_back(path);
  }
  return copies;
}

}  // namespace tsl
