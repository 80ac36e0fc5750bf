// HtmlFileWriter: the one way into a topic page. It reflows the markup it
// is given into readable lines: block elements on lines of their own,
// indented two blanks per nesting level, text wrapped before 80 columns,
// and the content of script, style and pre elements and of "<?" and "<%"
// blocks kept line for line.
//
// The page is created anew at open and written through a 16 KB buffer. A
// page is never left half written: when a write or the close fails, or
// the writer is discarded, the file is deleted.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/files/buffered_file.h"
#include "convert/shared/conversion.h"

namespace tsl {
class PageWriteBehind;
}

constexpr int kHtmlLineBytes = 32768;
constexpr int kHtmlTokenBytes = 32768;
// Text is wrapped so that no line reaches this many characters.
constexpr int kHtmlWrapColumn = 80;
// Lines are indented by the nesting depth up to this many levels; deeper
// markup is written at this indentation.
constexpr int kHtmlIndentLevels = 32;
// Elements the writer keeps open to close what the document left open;
// deeper ones are written as they come.
constexpr int kHtmlOpenElements = 256;
constexpr int kHtmlElementNameBytes = 32;

struct HtmlFileWriter {
  BufferedFile file;
  int32_t depth;       // nesting depth of block elements
  int32_t lineLength;  // characters on the current line, indentation included
  char line[kHtmlLineBytes];
  char token[kHtmlTokenBytes];  // the word or tag being read
  int32_t tokenUsed;
  int32_t inTag;
  int32_t inQuote;  // inside a quoted attribute value of a tag
  int32_t pre;
  int32_t verbatim;  // inside script, style or pre: which one (HTML_VERBATIM_*)
  int32_t inComment;
  int32_t inProcessing;  // inside "<? ... ?>"
  int32_t inServer;      // inside "<% ... %>"
  char quote;
  char previous;
  int32_t lineUsed;  // bytes of line in use
  // The elements open on the page, outermost first: an end tag closes the
  // elements Word left open inside it, an end tag of nothing open is
  // dropped, and a block start ends an open paragraph, so that every page
  // is well-formed.
  char open[kHtmlOpenElements][kHtmlElementNameBytes];
  int32_t openCount;
  int32_t openBeyond;  // elements open beyond the kept ones
  // The build's writers a page new to its folder is handed to whole at
  // close (gathered in memory meanwhile); null: written at once.
  tsl::PageWriteBehind* behind;
};

enum : int32_t {
  HTML_VERBATIM_NONE = 0,
  HTML_VERBATIM_SCRIPT = 1,
  HTML_VERBATIM_STYLE = 2,
  HTML_VERBATIM_PRE = 3,
};

// The writer of a new page at path (folders must exist), or null when the
// file cannot be created. With `behind`, a page its folder does not hold
// yet is gathered in memory and handed to those writers at close: its
// failure is theirs to keep until the build collects it. With a spare, the
// writer takes its kept block.
HtmlFileWriter* OpenHtmlFileWriter(const char* path, tsl::PageWriteBehind* behind = nullptr,
                                   SpareHtmlFileWriter* spare = nullptr);
// A writer that reflows and counts the page's bytes (file.position) but
// makes no file: the converter's own work measured apart from the disk's.
HtmlFileWriter* OpenCountingHtmlFileWriter(const char* path, SpareHtmlFileWriter* spare = nullptr);
// Writes what is pending and closes (or hands the page over). Returns 1 on
// success, 0 when anything failed to be written (the page is then
// deleted). A null writer is ignored (result 1). With a spare, the
// writer's block is kept there for the next page.
[[nodiscard]] int CloseHtmlFileWriter(HtmlFileWriter* writer, SpareHtmlFileWriter* spare = nullptr);
// Closes and deletes the page.
void DiscardHtmlFileWriter(HtmlFileWriter* writer, SpareHtmlFileWriter* spare = nullptr);

// Feeds length bytes of markup. *count receives the bytes taken, which is
// less than length only when the file could not be written. Returns 1.
int WriteFormattedHtml(HtmlFileWriter* writer, const char* text, int length, int* count);

// The pieces of the reflow, for the writer's own use and its tests.
void FlushToken(HtmlFileWriter* writer);
void FlushLine(HtmlFileWriter* writer);
void AppendTokenToLine(HtmlFileWriter* writer, const char* text, int length);
