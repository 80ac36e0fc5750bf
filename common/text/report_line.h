// One line of a build's message list, as a module reports it through the
// report-message slot: the level's prefix, the text printed with its
// arguments, CR LF. Every program that lists build messages formats them
// here, so the kit's panel and the publishing program show the same lines.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <cstddef>

struct ReportTally {
  int errors = 0, warnings = 0, infos = 0;
};

// Counts the line in the tally by its level (2 information, 3 warning,
// 4 error) and writes it into line (size bytes, always ended): the prefix
// string of that level loaded from prefixes ("INFO: ", "WARNING: ",
// "ERROR: "; other levels have none), then the format -- a string id of
// module when module is given, else the text itself -- printed with the
// first three of args when any of them is non-null, else copied
// unchanged; then CR LF.
// Fixed buffers bound the line, whatever a module or a document puts in it.
void FormatReportLine(char* line, size_t size, ReportTally& tally, HINSTANCE prefixes, int level, HINSTANCE module,
                      LPCSTR text, va_list args);
