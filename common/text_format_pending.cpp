// Entry points whose bodies are still being written: they fail cleanly so
// callers link and see a failure result.
#include "common/buffered_file.h"
#include "common/text_format.h"

// Clears the whole structure before reporting failure, so a caller that looks at it finds zeros,
// not leftover memory.
int TSL_API OpenBufferedFile(BufferedFile* file, const char*, DWORD) {
  ZeroMemory(file, sizeof(*file));
  return 0;
}
int TSL_API CloseBufferedFile(BufferedFile*) { return 0; }
int TSL_API SeekBufferedFile(BufferedFile*, uint32_t) { return 0; }
// Stores a zero even though it fails, so the caller's variable has a defined value.
int TSL_API ReadBufferedByte(BufferedFile*, char* out) {
  *out = 0;
  return 0;
}
// Leaves an empty line in the buffer. The size is not consulted, so there must be room for at
// least one character.
int TSL_API ReadBufferedLine(BufferedFile*, char* out, int) {
  *out = 0;
  return 0;
}
// This and the writers below discard their arguments and return nothing, so a caller gets no sign
// that no output was made.
void TSL_API WriteBufferedByte(BufferedFile*, char) {}
void TSL_API WriteBufferedBytes(BufferedFile*, const void*, uint32_t) {}
void TSL_API WriteBufferedWord(BufferedFile*, uint16_t) {}
void TSL_API WriteBufferedString(BufferedFile*, const char*) {}
void TSL_API WriteBufferedLines(BufferedFile*, const char*) {}
void TSL_API WriteIndentedText(BufferedFile*, const char*) {}
void TSL_API WriteBufferedLine(BufferedFile*, const char*) {}
void TSL_API WriteXmlText(BufferedFile*, const char*) {}
void TSL_API OpenXmlElement(BufferedFile*, const char*, const char*) {}
void TSL_API CloseXmlElement(BufferedFile*) {}
void TSL_API WriteXmlTag(BufferedFile*, const char*, const char*, int) {}
void TSL_API WriteHtmlHead(BufferedFile*, const char*, int, int) {}
// Answers 1 whatever the two names are, without looking at either file.
int TSL_API IsFileOutOfDate(const char*, const char*) { return 1; }

// The result is an empty text and 0; a zero size leaves the buffer untouched.
int __cdecl FormatXmlAttributes(char* out, size_t size, const char*, ...) {
  if (size) out[0] = 0;
  return 0;
}
int __cdecl FormatResourceText(char* out, size_t size, HINSTANCE, const char*, ...) {
  if (size) out[0] = 0;
  return 0;
}
// Returns the caller's buffer, not null, so with a nonzero size the result reads as an empty
// string.
const char* ResolveResourceText(HINSTANCE, const char*, char* buffer, int size) {
  if (size) buffer[0] = 0;
  return buffer;
}
void __cdecl ShowWarningBox(HWND, HINSTANCE, const char*, const char*, ...) {}
// A resource number passed in place of a pointer must not be read as text, so such a text becomes
// empty and such a caption null. The instance and the fourth argument are ignored.
int TSL_API ShowMessageBox(HWND owner, HINSTANCE, const char* text, const char*,
                           const char* caption, UINT type) {
  return DisplayMessageBox(owner, IS_INTRESOURCE(text) ? "" : text,
                           IS_INTRESOURCE(caption) ? nullptr : caption, type);
}
void TSL_API CenterWindow(HWND) {}
void TSL_API CenterWindowInWorkArea(HWND) {}
