// A file's name taken by someone else while a writer of ours works, after
// it listed the folder: a folder of that name, or a file of theirs marked
// read-only. The writers' tests check that what holds the name stays.
// Header-only, so that only the tests that take names build it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "common/text/system_error_text.h"

namespace tsltest {

// What someone else's file holds, so that a test can see it kept.
inline constexpr char kSomeoneElsesBytes[] = "someone else's file";

// Takes `path`: a folder of that name, or someone else's file marked
// read-only.
[[nodiscard]] inline bool TakeName(const std::string& path, bool folder) {
  if (folder) return CreateDirectoryA(path.c_str(), nullptr) != 0;
  return WriteFileBytes(path, kSomeoneElsesBytes) && SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
}

// True when what TakeName put at `path` is still there as it was. A file's
// read-only mark is cleared, so that the scratch folder can be removed.
[[nodiscard]] inline bool NameStillTaken(const std::string& path, bool folder) {
  if (folder) {
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
  }
  const bool kept = ReadFileBytes(path) == kSomeoneElsesBytes;
  return SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL) && kept;
}

// The two ways TakeName takes a name, each with the reason a writer of
// ours gives when it finds the name taken as it closes its file.
struct TakenNameCase {
  const char* name;
  bool folder;
  std::string reason;
};

inline std::vector<TakenNameCase> TakenNameCases() {
  return {
      {"a file marked read-only", false, tsl::kFileReadOnlyText},
      {"a folder", true, tsl::SystemErrorText(ERROR_ACCESS_DENIED)},
  };
}

}  // namespace tsltest
