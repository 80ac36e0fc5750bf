// Reading a page as UTF-8: the whole file is decoded from its own code page
// once, and the reader then takes its bytes from memory.
#include <algorithm>
#include <cstring>
#include <string>

#include "common/files/buffered_file.h"
#include "common/text/text_encoding.h"

namespace {

constexpr size_t kWholeFile = static_cast<size_t>(-1);

// The file from its current position, at most limit bytes of it (*cut set
// when it held more); false when a read failed.
bool ReadWholeFile(HANDLE handle, std::string* bytes, size_t limit = kWholeFile, bool* cut = nullptr) {
  // Room for the size the file has now, so the text is not copied again
  // each time it outgrows its room; a file that grows meanwhile is still
  // read to its end.
  LARGE_INTEGER size;
  constexpr LONGLONG kLargestReserved = 1 << 30;
  if (GetFileSizeEx(handle, &size) && size.QuadPart > 0 && size.QuadPart < kLargestReserved)
    bytes->reserve(std::min(static_cast<size_t>(size.QuadPart), limit));
  if (cut) *cut = false;
  char chunk[kBufferedFileBytes];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(handle, chunk, sizeof chunk, &got, nullptr)) return false;
    if (got == 0) return true;
    if (got > limit - bytes->size()) {
      bytes->append(chunk, limit - bytes->size());
      if (cut) *cut = true;
      return true;
    }
    bytes->append(chunk, got);
  }
}

}  // namespace

namespace {

// A bounded read (limit not kWholeFile) also refuses a device or a pipe:
// one may never end, another never answer.
bool OpenDecoded(BufferedFile* file, const char* path, std::string (*decode)(std::string_view),
                 bool dropZeroBytes, size_t limit = kWholeFile, bool* cut = nullptr) {
  if (!OpenBufferedFile(file, path, GENERIC_READ)) return false;
  if (limit != kWholeFile && GetFileType(file->handle) != FILE_TYPE_DISK) {
    CloseReadBufferedFile(file);
    SetLastError(ERROR_BAD_FILE_TYPE);
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(file->handle, &bytes, limit, cut)) {
    CloseReadBufferedFile(file);
    return false;
  }
  if (!dropZeroBytes) {
    // A project file is read whole or not at all: 16-bit text with a stray
    // byte or half a character pair would be read as other characters.
    size_t mark = 0;
    const UINT codePage = tsl::DetectPageCodePage(bytes, &mark);
    if ((codePage == 1200 || codePage == 1201) && !tsl::IsWholeUtf16(std::string_view(bytes).substr(mark), codePage)) {
      CloseReadBufferedFile(file);
      SetLastError(ERROR_INVALID_DATA);
      return false;
    }
  }
  std::string text = decode(bytes);
  // The reader stops at a zero byte. No page text holds one, so a stray
  // one is dropped rather than ending the page; in a project file it is
  // damage and is kept, so the read ends there and the project's reader
  // finds its file cut short instead of accepting changed bytes.
  if (dropZeroBytes) text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  char* base = block ? static_cast<char*>(GlobalLock(block)) : nullptr;
  if (!base) {
    if (block) GlobalFree(block);
    CloseReadBufferedFile(file);
    return false;
  }
  memcpy(base, text.c_str(), text.size() + 1);
  file->memory = block;
  file->memoryPointer = base;
  file->memoryCapacity = static_cast<int32_t>(text.size() + 1);
  return true;
}

}  // namespace

bool OpenDecodedPage(BufferedFile* file, const char* path) {
  return OpenDecoded(file, path, tsl::DecodePageToUtf8, true);
}

bool OpenDecodedText(BufferedFile* file, const char* path, uint32_t maxBytes, bool* cut) {
  bool more = false;
  if (!OpenDecoded(file, path, tsl::DecodePageToUtf8, true, maxBytes, &more)) return false;
  if (cut) *cut = more;
  return true;
}

bool OpenDecodedProjectFile(BufferedFile* file, const char* path) {
  return OpenDecoded(file, path, tsl::DecodeProjectFileToUtf8, false);
}

void CloseDecodedPage(BufferedFile* file) {
  CloseReadBufferedFile(file);
  if (file->memory) {
    GlobalUnlock(file->memory);
    GlobalFree(file->memory);
  }
  file->memory = nullptr;
  file->memoryPointer = nullptr;
}
