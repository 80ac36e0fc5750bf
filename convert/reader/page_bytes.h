// The bytes of a page being converted, one at a time.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/files/buffered_file.h"

// The next byte of the page, as ReadBufferedByte gives it. A decoded page
// is zero-ended text in memory, and the converter's readers take it a byte
// at a time: its bytes are taken here without that call; a byte handed
// back, a file, and the page's end go through it.
inline bool ReadPageByte(BufferedFile* file, char* c) {
  if (file->memory && !file->pushedBack && !file->done && *file->memoryPointer) {
    *c = *file->memoryPointer++;
    ++file->position;
    return true;
  }
  return ReadBufferedByte(file, c) != 0;
}

// The run of bytes at the reader's place that `plain` holds, at most `most`
// of them, taken at once where the page lies decoded in memory: a reader
// of long text asks once per run, not once per byte. Empty where the bytes
// come one at a time (a file, a byte handed back, the page's end), which
// the caller then reads with ReadPageByte as before.
template <typename Plain>
std::string_view TakePageRun(BufferedFile* file, Plain plain, size_t most) {
  if (!file->memory || file->pushedBack || file->done) return {};
  const char* from = file->memoryPointer;
  const char* at = from;
  while (static_cast<size_t>(at - from) < most && *at && plain(*at)) ++at;
  const size_t length = static_cast<size_t>(at - from);
  file->memoryPointer += length;
  file->position += static_cast<uint32_t>(length);
  return {from, length};
}
