// XML output through a BufferedFile: escaped text, elements with an
// element stack, and the fixed beginning of an XHTML or HTML page.
#include <cstring>
#include <string>

#include <shlwapi.h>

#include "common/files/buffered_file.h"
#include "common/helpdata/html_prologue.h"
#include "common/files/xml_element_names.h"
#include "common/files/xml_escape.h"

namespace {

// Written in place of the closing tag of an element that has no name on
// the stack (opened beyond the stack's depth), so the fault shows.
constexpr char kOverflowCloseLine[] = "</overflow>";

// Ends a line begun with WriteIndentedText.
void WriteEnding(BufferedFile* file, const char* ending) {
  WriteBufferedString(file, ending);
  WriteBufferedLine(file, nullptr);
}

void WriteTagLine(BufferedFile* file, const char* name, const char* attributes,
                  const char* ending) {
  WriteIndentedText(file, "<");
  WriteBufferedString(file, name);
  if (attributes && *attributes) {
    WriteBufferedByte(file, ' ');
    WriteBufferedLines(file, attributes);
  }
  WriteEnding(file, ending);
}

}  // namespace

char* CopyXmlElementName(const char* name) {
  size_t size = strlen(name) + 1;
  char* copy = static_cast<char*>(HeapAlloc(GetProcessHeap(), 0, size));
  if (copy) memcpy(copy, name, size);
  return copy;
}

void FreeXmlElementName(char* name) {
  if (name) HeapFree(GetProcessHeap(), 0, name);
}

void FreeXmlElementNames(BufferedFile* file) {
  for (char*& name : file->elements) {
    FreeXmlElementName(name);
    name = nullptr;
  }
  file->depth = 0;
}

void TSL_API WriteXmlText(BufferedFile* file, const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (!IsXmlReferencedByte(*p)) {
      WriteBufferedByte(file, static_cast<char>(*p));
      continue;
    }
    char digits[8];
    NumberToText(digits, *p, 10, 0);
    WriteBufferedString(file, "&#");
    WriteBufferedString(file, digits);
    WriteBufferedByte(file, ';');
  }
}

void TSL_API OpenXmlElement(BufferedFile* file, const char* name, const char* attributes) {
  WriteTagLine(file, name, attributes, ">");
  file->indent += 2;
  char* copy = nullptr;
  if (file->depth >= 0 && file->depth < kXmlElementDepth) {
    copy = CopyXmlElementName(name);
    file->elements[file->depth] = copy;
  }
  if (!copy) {
    // Deeper than the stack (or no memory for the name): the element is
    // still counted so that closes stay balanced, but its closing tag
    // cannot be written, so the output is failed rather than passed off
    // as whole: a file write stops and its close reports the failure.
    file->done = 1;
  }
  ++file->depth;
}

void TSL_API CloseXmlElement(BufferedFile* file) {
  if (file->depth <= 0) {
    WriteBufferedLine(file, "</negative>");
    return;
  }
  --file->depth;
  file->indent -= 2;
  char* name = file->depth < kXmlElementDepth ? file->elements[file->depth] : nullptr;
  if (!name) {
    WriteBufferedLine(file, kOverflowCloseLine);
    return;
  }
  file->elements[file->depth] = nullptr;
  WriteIndentedText(file, "</");
  WriteBufferedString(file, name);
  WriteEnding(file, ">");
  FreeXmlElementName(name);
}

void TSL_API WriteXmlTag(BufferedFile* file, const char* name, const char* attributes, int empty) {
  WriteTagLine(file, name, attributes, empty ? " />" : ">");
}

void TSL_API WriteHtmlHead(BufferedFile* file, const char* pagePath, int xhtml, int withHead) {
  if (xhtml) {
    WriteBufferedLine(file, kXmlDeclaration);
    WriteBufferedLine(file, kXhtmlDoctype);
    WriteBufferedLine(file, kXhtmlStart);
  } else {
    WriteBufferedLine(file, kHtml32Doctype);
    WriteBufferedLine(file, kHtml32Start);
  }
  if (!withHead) return;

  // The page's style sheet is its base name with ".css", beside it.
  const char* name = PathFindFileNameA(pagePath);
  std::string styleSheet(name, static_cast<size_t>(PathFindExtensionA(name) - name));
  styleSheet += ".css";

  WriteBufferedLine(file, "<head>");
  file->indent += 2;
  WriteBufferedLine(file, CharsetMeta(xhtml ? " />" : ">").c_str());
  WriteIndentedText(file, "<link rel=\"StyleSheet\" type=\"text/css\" href=\"");
  WriteXmlText(file, styleSheet.c_str());
  WriteEnding(file, xhtml ? "\" />" : "\">");
  file->indent -= 2;
  WriteBufferedLine(file, "</head>");
}
