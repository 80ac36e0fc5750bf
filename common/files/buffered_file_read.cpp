// Reading a BufferedFile byte by byte (from a file or a zero-ended text in
// memory) and settings-style lines.
#include "common/files/buffered_file.h"
#include "common/files/buffered_file_rest.h"

namespace {

// Loads the next buffer. At the very start, a file that begins with the
// bytes FF FE is 16-bit text: the marker is skipped.
bool LoadBuffer(BufferedFile* file) {
  DWORD got = 0;
  if (!ReadFile(file->handle, file->buffer, kBufferedFileBytes, &got, nullptr)) {
    file->readFailed = 1;
    got = 0;
  }
  file->fill = static_cast<int32_t>(got);
  file->index = 0;
  if (got == 0) {
    file->done = 1;
    return false;
  }
  if (file->position == 0 && got > 2 && file->buffer[0] == 0xFF && file->buffer[1] == 0xFE) {
    file->wideText = 1;
    file->index = 2;
    file->position = 2;
  }
  return true;
}

// One 16-bit character as a byte of the suite's 8-bit text. Characters up
// to 255 are their low byte, as always. Taking only the low byte of the
// others would turn quotation marks into control bytes and other scripts
// into markup ('<' from U+0A3C), so they go through the system code page
// without best-fit guesses, and become '?' when it has no single byte.
char NarrowCharacter(unsigned char low, unsigned char high) {
  if (high == 0) return static_cast<char>(low);
  wchar_t wide = static_cast<wchar_t>(low | (high << 8));
  char narrow[4];
  BOOL usedDefault = FALSE;
  int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, &wide, 1, narrow,
                                   sizeof(narrow), "?", &usedDefault);
  if (length != 1 || usedDefault) return '?';
  return narrow[0];
}

char ReadFromFile(BufferedFile* file) {
  if (file->done || file->fill == 0) {
    file->done = 1;
    return 0;
  }
  if (++file->index >= file->fill && !LoadBuffer(file)) return 0;
  unsigned char low = file->buffer[file->index];
  ++file->position;
  if (!file->wideText) return static_cast<char>(low);
  // The high byte: in the same buffer, except after an odd final byte.
  unsigned char high = 0;
  if (file->index + 1 < file->fill) {
    high = file->buffer[++file->index];
    ++file->position;
  }
  return NarrowCharacter(low, high);
}

}  // namespace

int TSL_API ReadBufferedByte(BufferedFile* file, char* out) {
  char byte;
  if (file->pushedBack) {
    // A byte a reader handed back is data, even when it was the last one.
    byte = file->pushedBack;
    file->pushedBack = 0;
    *out = byte;
    return 1;
  }
  if (file->memory) {
    byte = *file->memoryPointer;
    if (byte) {
      ++file->memoryPointer;
      ++file->position;
    } else {
      file->done = 1;
    }
  } else {
    byte = ReadFromFile(file);
  }
  *out = file->done ? 0 : byte;
  return file->done ? 0 : 1;
}

bool RestHoldsMoreThanBlanks(BufferedFile* file) {
  char c = 0;
  while (ReadBufferedByte(file, &c)) {
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != 0) return true;
  }
  return false;
}

int TSL_API ReadBufferedLine(BufferedFile* file, char* out, int max) {
  if (max < 0) max = 0;
  int length = 0;
  // The previous stored character; a line starts as if after a blank, so
  // leading blanks are dropped.
  auto previous = [&] { return length > 0 ? out[length - 1] : ' '; };
  char c;
  while (ReadBufferedByte(file, &c)) {
    if (c == '\t') c = ' ';
    if (c == '\r') continue;
    if (c == '\n') {
      if (length > 0) {
        out[length] = '\0';
        return 1;
      }
      continue;  // empty lines are skipped
    }
    if (c == ' ' && (previous() == ' ' || previous() == '=')) continue;
    if (c == '=' && length > 0 && previous() == ' ') --length;
    if (length < max) out[length++] = c;
    // Characters beyond max are dropped; the rest of the line is consumed.
  }
  out[length] = '\0';
  return length > 0 ? 1 : 0;
}
