// The bytes of a page being converted, one at a time.
#pragma once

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
