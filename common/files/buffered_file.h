// BufferedFile: the one file object of the suite. It reads a file (or a
// zero-ended text in a global memory block) byte by byte through a 16 KB
// buffer, writes bytes, lines and XML elements, can count bytes without
// writing them (the first pass of two-pass writers), and replaces an
// existing file safely through a ".$$$" file beside it.
//
// The object crosses module boundaries (plug-ins write into files the host
// opened), so its layout is fixed: keep the field order.
#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "interfaces/records.h"

constexpr int kBufferedFileBytes = 16384;
constexpr int kBufferedFilePathBytes = MAX_PATH + 1;  // 261
constexpr int kXmlElementDepth = 64;
// A memory-mode block grows by this many zero-filled bytes at a time.
constexpr int kMemoryBlockStep = 1024;

struct BufferedFile {
  char path[kBufferedFilePathBytes];      // the file named at open
  char tempPath[kBufferedFilePathBytes];  // replace mode: the ".$$$" file written instead
  HANDLE handle;
  int32_t indent;     // blanks in front of every indented line
  uint32_t position;  // bytes consumed / produced (or counted) since open or seek
  uint32_t mode;      // GENERIC_READ, GENERIC_WRITE or GENERIC_ALL (replace)
  int32_t fill;       // reading: valid bytes in buffer; writing: bytes of the last buffer write
  int32_t index;      // reading: offset of the byte last returned; writing: bytes waiting
  unsigned char buffer[kBufferedFileBytes];
  int32_t readFailed;                // a read of the file failed (as opposed to its end)
  int32_t done;                      // reading: end of data reached; writing: a write failed
  int32_t depth;                     // open XML elements (may exceed kXmlElementDepth, see OpenXmlElement)
  char* elements[kXmlElementDepth];  // names of the open elements, outermost first
  HGLOBAL memory;                    // when set, read from / write into this movable block
  char* memoryPointer;               // next byte in the locked block
  int32_t memoryCapacity;            // writing into memory: the block's size in bytes
  char pushedBack;                   // returned first by the next read; 0 for none
  int32_t countOnly;                 // 1: count bytes in position, write nothing
  int32_t wideText;                  // the file began with FF FE: 16-bit text
};

static_assert(offsetof(BufferedFile, tempPath) == 261);
static_assert(offsetof(BufferedFile, handle) == 522 + (sizeof(void*) == 8 ? 6 : 2));
#if !defined(_WIN64)
static_assert(offsetof(BufferedFile, indent) == 528);
static_assert(offsetof(BufferedFile, buffer) == 548);
static_assert(offsetof(BufferedFile, readFailed) == 548 + 16384);
static_assert(offsetof(BufferedFile, elements) == 548 + 16384 + 12);
static_assert(offsetof(BufferedFile, memory) == 548 + 16384 + 12 + 256);
static_assert(sizeof(BufferedFile) == 548 + 16384 + 12 + 256 + 24);
#endif

// The mode of a build's pages: written into a new file in the staging
// folder beside them (tsl::CreateTemporaryInStaging) and moved over the
// path at close, so that a reader, an interrupted build or a full disk
// finds the page whole in its old or its new form, never cut or missing.
// A failed write or close removes the new file and leaves the old page.
constexpr DWORD kWriteWholePage = GENERIC_WRITE | GENERIC_EXECUTE;

extern "C" {

// Opens for GENERIC_READ (existing file, shared with other readers only),
// GENERIC_WRITE (created anew) or
// GENERIC_ALL (replace mode: writes a new file "<drive, folder, base
// name>.$$$" -- "<base name>~1.$$$" and so on when that name is taken, so
// that no existing file is overwritten -- and moves it over the path at
// close), or kWriteWholePage (above). Zeroes the object first. A path that
// does not fit 260 characters is refused, and so is a file marked
// read-only in every writing mode (tsl::MayReplace: the error is
// ERROR_FILE_READ_ONLY). Returns 1 when open, else 0.
[[nodiscard]] int TSL_API OpenBufferedFile(BufferedFile* file, const char* path, DWORD mode);
// Flushes (writing modes), closes, and in replace mode moves the temporary
// file over the path. Returns 1 on success; 0 when a write, the close or
// the final move failed; then, in replace mode, the old file is untouched
// and the ".$$$" file is left.
[[nodiscard]] int TSL_API CloseBufferedFile(BufferedFile* file);
// Reading only: continue at offset bytes from the start. Returns 1 on
// success.
[[nodiscard]] int TSL_API SeekBufferedFile(BufferedFile* file, uint32_t offset);

// The next byte and 1, or 0 and a zero byte when the data is exhausted.
int TSL_API ReadBufferedByte(BufferedFile* file, char* out);
// One non-empty settings-style line (blanks folded, none around "=");
// out needs max + 1 bytes. Returns 1 when a line was read.
int TSL_API ReadBufferedLine(BufferedFile* file, char* out, int max);

void TSL_API WriteBufferedByte(BufferedFile* file, char byte);
void TSL_API WriteBufferedBytes(BufferedFile* file, const void* bytes, uint32_t count);
// A 16-bit value, low byte first.
void TSL_API WriteBufferedWord(BufferedFile* file, uint16_t value);
void TSL_API WriteBufferedString(BufferedFile* file, const char* text);
// The text with every CR LF taken as a line end; a final CR LF is not
// written. The text is not changed.
void TSL_API WriteBufferedLines(BufferedFile* file, const char* text);
// Indent blanks, then WriteBufferedLines (only the first line is indented).
void TSL_API WriteIndentedText(BufferedFile* file, const char* text);
// WriteIndentedText when text is non-null, then CR LF.
void TSL_API WriteBufferedLine(BufferedFile* file, const char* text);

// The text with bytes 0-31, '"', '&', '<', '>' and 160-255 as "&#N;".
void TSL_API WriteXmlText(BufferedFile* file, const char* text);
// "<name attributes>" on an indented line; raises the indent by 2 and
// pushes the name. Beyond kXmlElementDepth open elements the tag is still
// written and counted, but the output is marked failed (see the .cpp).
void TSL_API OpenXmlElement(BufferedFile* file, const char* name, const char* attributes);
// "</name>" of the innermost open element; "</negative>" when none is open.
void TSL_API CloseXmlElement(BufferedFile* file);
// "<name attributes>" or, when empty is non-zero, "<name attributes />".
void TSL_API WriteXmlTag(BufferedFile* file, const char* name, const char* attributes, int empty);
// The lines of a page's beginning up to (not including) <body>.
void TSL_API WriteHtmlHead(BufferedFile* file, const char* pagePath, int xhtml, int withHead);

// value in radix 2-36 (digits 0-9, A-Z), zero-filled to width, never cut.
// out needs max(width, 32) + 1 bytes. Returns the length; a radix outside
// 2-36 gives an empty text and 0.
int TSL_API NumberToText(char* out, uint32_t value, unsigned radix, unsigned width);
// Leading digits of text in radix ('0'-'9' always, then 'A'...); 0 for
// none; overflow wraps.
uint32_t TSL_API TextToNumber(const char* text, unsigned radix);
// 1 when either file cannot be opened or the target is older than the
// source; 0 when the target is as new or newer.
int TSL_API IsFileOutOfDate(const char* source, const char* target);

}  // extern "C"

// Closes a file opened for reading: nothing is pending in it, so a failure
// of the close loses nothing.
inline void CloseReadBufferedFile(BufferedFile* file) { (void)CloseBufferedFile(file); }
// Opens a page as kWriteWholePage does, for a page its folder's listing
// showed new when the build began it: its new file is made in the staging
// folder without the folder being asked again (where a file took its name
// since, the close still replaces it only after the same checks).
[[nodiscard]] bool OpenNewPageFile(BufferedFile* file, const char* path);

// Opens a page (HTML as Word or an editor saved it) for reading as UTF-8:
// the file is read whole, decoded from the code page its byte-order mark
// or its declaration names (else the system's ANSI code page), with the
// references of non-ASCII characters decoded, and read on from memory.
// The file's handle stays open for its times and size. False when the file
// cannot be opened or read.
[[nodiscard]] bool OpenDecodedPage(BufferedFile* file, const char* path);
// A short file of settings (a locale file) read as OpenDecodedPage reads a
// page, but at most maxBytes of it; *cut (when given) says whether the file
// held more. A device or a pipe is refused (ERROR_BAD_FILE_TYPE), as is
// what cannot be opened or read.
[[nodiscard]] bool OpenDecodedText(BufferedFile* file, const char* path, uint32_t maxBytes, bool* cut);
// A project file as UTF-8: one that declares UTF-8 is read as it is; an
// older one (declared iso-8859-1, written in the system's ANSI code page
// with references for bytes 160-255) has those references taken as its
// bytes and is decoded from the ANSI code page. A zero byte ends the text
// there (the file is damaged; its reader finds it cut short).
[[nodiscard]] bool OpenDecodedProjectFile(BufferedFile* file, const char* path);
// Closes a file opened by OpenDecodedPage or OpenDecodedProjectFile and
// frees its text.
void CloseDecodedPage(BufferedFile* file);

// A place in data being read, to come back to when a reader finds that
// what it took for one construct runs to the end of the data (an unclosed
// comment): the reader returns and reads the rest as something else.
struct BufferedFileMark {
  uint32_t position;
  char* memoryPointer;
  char pushedBack;
};
BufferedFileMark MarkBufferedFile(const BufferedFile* file);
// 1 when reading goes on from the mark; 0 when the data cannot be read
// from there again (the system's reason kept), and reading goes on where
// it was.
[[nodiscard]] int ReturnToBufferedMark(BufferedFile* file, const BufferedFileMark& mark);
