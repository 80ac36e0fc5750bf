// Writing bytes, texts and lines into a BufferedFile: a file through the
// buffer, a growing memory block, or only counted.
#include <cstring>

#include "common/files/buffered_file.h"
#include "common/files/buffered_file_whole_page.h"

void FlushBufferedBytes(BufferedFile* file) {
  if (IsComparingPage(file)) {
    if (BufferMatchesOldPage(file)) {
      file->fill = file->index;
      file->index = 0;
      return;
    }
    if (!SwitchToStagedPage(file)) {
      file->done = 1;
      file->index = 0;
      return;
    }
  }
  DWORD written = 0;
  if (!WriteFile(file->handle, file->buffer, static_cast<DWORD>(file->index), &written, nullptr) ||
      written != static_cast<DWORD>(file->index)) {
    file->done = 1;
  }
  file->fill = static_cast<int32_t>(written);
  file->index = 0;
}

namespace {

// Grows the memory block by one step one byte before it is full, so the
// text in it stays zero-ended. The caller's locked address moves with it.
bool GrowMemoryBlock(BufferedFile* file) {
  // GlobalLock of a locked block gives the address the caller holds.
  char* base = static_cast<char*>(GlobalLock(file->memory));
  GlobalUnlock(file->memory);
  size_t offset = static_cast<size_t>(file->memoryPointer - base);
  GlobalUnlock(file->memory);
  size_t capacity = static_cast<size_t>(file->memoryCapacity) + kMemoryBlockStep;
  HGLOBAL grown = GlobalReAlloc(file->memory, capacity, GMEM_MOVEABLE | GMEM_ZEROINIT);
  if (grown) file->memory = grown;
  base = static_cast<char*>(GlobalLock(file->memory));
  if (!grown || !base) {
    file->memoryPointer = base ? base + offset : nullptr;
    return false;
  }
  memset(base + file->memoryCapacity, 0, kMemoryBlockStep);
  file->memoryCapacity = static_cast<int32_t>(capacity);
  file->memoryPointer = base + offset;
  return true;
}

}  // namespace

void TSL_API WriteBufferedByte(BufferedFile* file, char byte) {
  ++file->position;
  if (file->countOnly) return;
  if (file->done) return;
  if (file->memory) {
    if (file->position >= static_cast<uint32_t>(file->memoryCapacity) &&
        !GrowMemoryBlock(file)) {
      file->done = 1;  // out of memory: the text stays whole up to here
      return;
    }
    *file->memoryPointer++ = byte;
    return;
  }
  file->buffer[file->index++] = static_cast<unsigned char>(byte);
  if (file->index == kBufferedFileBytes) FlushBufferedBytes(file);
}

void TSL_API WriteBufferedBytes(BufferedFile* file, const void* bytes, uint32_t count) {
  const char* p = static_cast<const char*>(bytes);
  for (uint32_t i = 0; i < count; ++i) WriteBufferedByte(file, p[i]);
}

void TSL_API WriteBufferedWord(BufferedFile* file, uint16_t value) {
  WriteBufferedByte(file, static_cast<char>(value & 0xFF));
  WriteBufferedByte(file, static_cast<char>(value >> 8));
}

void TSL_API WriteBufferedString(BufferedFile* file, const char* text) {
  while (*text) WriteBufferedByte(file, *text++);
}

void TSL_API WriteBufferedLines(BufferedFile* file, const char* text) {
  // Each CR LF ends a line; a final one is left to the caller. A lone CR is
  // an ordinary byte.
  for (const char* p = text; *p; ++p) {
    if (p[0] == '\r' && p[1] == '\n') {
      if (p[2] == '\0') return;
      WriteBufferedByte(file, '\r');
      WriteBufferedByte(file, '\n');
      ++p;
      continue;
    }
    WriteBufferedByte(file, *p);
  }
}

void TSL_API WriteIndentedText(BufferedFile* file, const char* text) {
  for (int32_t i = 0; i < file->indent; ++i) WriteBufferedByte(file, ' ');
  WriteBufferedLines(file, text);
}

void TSL_API WriteBufferedLine(BufferedFile* file, const char* text) {
  if (text) WriteIndentedText(file, text);
  WriteBufferedByte(file, '\r');
  WriteBufferedByte(file, '\n');
}
