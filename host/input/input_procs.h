// modbase's input readers: what they share and the parts the tests and the
// other readers reach.
#pragma once

#include <string>

#include "interfaces/modbase.h"

namespace modbase {

// A text of modbase's string table into a host's buffer of size bytes.
LRESULT AnswerText(UINT stringId, WPARAM size, LPARAM buffer);
// What the HTML and the Word readers answer alike: their name, filter and
// extensions, the note (the source path), one document per toc-item, and
// the style-sheet cache emptied at EXTM_INIT and EXTM_UNLOAD.
struct PageReader {
  UINT nameId;
  UINT filterId;
  const char* const* extensions;
};
// True when the message is one of those; *answer then holds the answer.
bool AnswerPageReader(const PageReader& reader, UINT message, WPARAM p1, LPARAM p2,
                      LRESULT* answer);

// Whether the extension (with its dot) is one of the list, any case.
bool IsExtensionIn(const char* extension, const char* const* list);
// The extension of a path with its dot, or "".
const char* ExtensionOf(const char* path);

// The Word input: converts the document to Word HTML beside it ("<name>.htm")
// through Word and the macro document. Returns 1 when the HTML file is
// there; with a context every failure is reported.
[[nodiscard]] int ConvertWordDocument(const char* document, char* html, size_t htmlSize, BuildContext* context);
// The major version of a program's file version, 0 without version data.
int GetFileMajorVersion(const char* path);
// A visible Word main window exists.
bool IsWordRunning();
// Word's program path from the ".doc" open command, empty when not found.
std::string FindWordProgram();

// The first file of the folder some input proc accepts: its full path and
// the proc (the last in the module list that accepts it). False when none;
// a folder the system stopped listing before one is reported as a warning
// naming the folder and the reason.
bool FindFirstAcceptedFile(const char* folder, std::string* path, ModuleEntry** proc);

// Why a style scan found nothing: the file (the page or a sheet it links)
// and the system's reason; reason ERROR_SUCCESS when the scan went well.
struct ScanFailure {
  std::string path;
  DWORD reason = ERROR_SUCCESS;
};
// The style scan of an HTML file for EXTM_SCANINPUT: class records (tag,
// class, Word style name, outline level in the header's order) and the
// Word subdocuments the page links to. A page that is not there has none.
// A page or sheet that could not be read whole, or records memory ran out
// for, add nothing: the failure is answered for the caller to report.
[[nodiscard]] ScanFailure ExtractStylesFromHtml(const char* path, RecordNode** classes, RecordNode** subdocuments);
// Reports a failed scan as an error with the file and the reason.
void ReportScanFailure(const ScanFailure& failure);
// Forgets the style sheets read so far.
void ClearStyleSheetCache();

}  // namespace modbase
