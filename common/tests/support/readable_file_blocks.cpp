/*
 * Builds a list of ways to block a file, each a pair of functions that put the block on and take
 * it off, and matches an error text against system codes.
 */
#include "common/tests/support/readable_file_blocks.h"

#include <memory>
#include <utility>

#include "common/text/system_error_text.h"

namespace tsltest {

std::vector<FileBlock> ReadableFileBlocks(const std::string& path) {
  // Both functions of the second block share this handle, which outlives the call; clear closes
  // what block opened and leaves the invalid value behind.
  auto held = std::make_shared<HANDLE>(INVALID_HANDLE_VALUE);
  return {
      {"a read-only file", [path] { return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY) != 0; }, [path] { return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL) != 0; }, {ERROR_FILE_READ_ONLY}},
      {"a file another program holds",
       [path, held] {
         *held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
         return *held != INVALID_HANDLE_VALUE;
       },
       [held] { return CloseHandle(std::exchange(*held, INVALID_HANDLE_VALUE)) != 0; },
       {ERROR_SHARING_VIOLATION, ERROR_ACCESS_DENIED}},
  };
}

bool IsOneOfReasons(const std::string& text, const std::vector<DWORD>& reasons) {
  // The whole text must equal a reason's words; an empty list gives false.
  for (DWORD reason : reasons)
    if (text == tsl::SystemErrorText(reason)) return true;
  return false;
}

}  // namespace tsltest
