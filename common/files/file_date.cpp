// Whether a generated file must be made again from its source.
#include "common/files/buffered_file.h"
#include "common/text/text_encoding.h"
#include "common/files/utf8_files.h"
#include "common/win/handles.h"

namespace {

// Opened with no sharing, so a file already open elsewhere for reading or writing gives no time,
// just like a missing one.
bool LastWriteTime(const char* path, FILETIME* time) {
  const tsl::FileHandle handle(
      tsl::OpenFileHandle(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return handle && GetFileTime(handle.get(), nullptr, nullptr, time) != 0;
}

}  // namespace

int TSL_API IsFileOutOfDate(const char* source, const char* target) {
  FILETIME targetTime;
  FILETIME sourceTime;
  // With either time unknown, the source's included, the answer is 1.
  if (!LastWriteTime(target, &targetTime) || !LastWriteTime(source, &sourceTime)) return 1;
  // Equal times count as up to date: only a target strictly older than its source gives 1.
  return CompareFileTime(&targetTime, &sourceTime) < 0 ? 1 : 0;
}
