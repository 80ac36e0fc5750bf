// Saving a file whole, for writers that hold the new content in memory or
// copy it from another file: the content goes into a new file beside the
// target (CreateTemporaryBeside), which replaces the target only once it
// is complete (ReplaceWithTemporary). A file marked read-only is refused
// before anything is written, and a failed write leaves the target as it
// was and nothing of the new content beside it.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tsl {

// Where the new content is written before it takes the target's name.
enum class TemporaryPlace {
  kBeside,  // beside the target (CreateTemporaryBeside)
  // In the staging folder of the target's folder (CreateTemporaryInStaging):
  // for a build's output, where a build stopped half way must leave no
  // unfinished file among the site's, and the build's end takes away what
  // an earlier one left there.
  kStaging,
  // As kStaging, but the staging folder stays for the writer's next file:
  // a writer of many files in one folder takes it away once after the last
  // (RemoveEmptyStaging) instead of making it anew for every file, which
  // under Wine reads the whole folder each time.
  kStagingKept,
};

// Takes away the staging folder of `folder` when it is empty, as a writer
// of kStagingKept files does after its last one; one still holding a file
// stays.
void RemoveEmptyStaging(const std::string& folder);

// Writes `bytes` as the whole of `path`; `attributes` are the new file's
// (FILE_ATTRIBUTE_HIDDEN for a marker), set before it takes the name, so it
// never shows without them. False, with the system's error kept for
// SystemErrorText (ERROR_FILE_READ_ONLY for a file marked read-only), when
// the file was not replaced or made.
[[nodiscard]] bool SaveWholeFile(const char* path, const void* bytes, size_t size,
                                 DWORD attributes = FILE_ATTRIBUTE_NORMAL,
                                 TemporaryPlace place = TemporaryPlace::kBeside);
[[nodiscard]] inline bool SaveWholeFile(const std::string& path, std::string_view bytes,
                                        DWORD attributes = FILE_ATTRIBUTE_NORMAL) {
  return SaveWholeFile(path.c_str(), bytes.data(), bytes.size(), attributes);
}

// Copies `from` as the whole of `to` the same way. The copy keeps the
// source's date and attributes but not its read-only mark: the copy is the
// suite's own file, which a later copy replaces. False, with the system's
// error kept, when `to` was not replaced or made; a source that cannot be
// read to its end is no copy: false with the refused read's error, or
// ERROR_HANDLE_EOF for one that ends before its size.
[[nodiscard]] bool CopyWholeFile(const char* from, const char* to, TemporaryPlace place = TemporaryPlace::kBeside);
[[nodiscard]] inline bool CopyWholeFile(const std::string& from, const std::string& to,
                                        TemporaryPlace place = TemporaryPlace::kBeside) {
  return CopyWholeFile(from.c_str(), to.c_str(), place);
}

// Copies `from` as a new file `to`: written beside it under a temporary
// name, it takes the name only once complete, so a copy stopped part way
// (a full disk, a source that cannot be read to its end, the program
// ended) never leaves a cut file under the name, which a later run would
// keep because it is there. A file standing at `to`, before the copy or
// come meanwhile, is never written over: false with ERROR_FILE_EXISTS or
// ERROR_ALREADY_EXISTS, and it keeps its bytes. Any other failure is false
// with the system's error kept, and leaves nothing.
[[nodiscard]] bool CopyWholeNewFile(const char* from, const char* to);
[[nodiscard]] inline bool CopyWholeNewFile(const std::string& from, const std::string& to) {
  return CopyWholeNewFile(from.c_str(), to.c_str());
}

}  // namespace tsl
