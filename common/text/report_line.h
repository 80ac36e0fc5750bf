// One line of a build's message list, as a module reports it through the
// report-message slot: the level's prefix, the text printed with its
// arguments, CR LF. Every program that lists build messages formats them
// here, so the kit's panel and the publishing program show the same lines.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>

struct ReportTally {
  int errors = 0, warnings = 0, infos = 0;
};

// Counts the line in the tally by its level (2 information, 3 warning,
// 4 error) and returns it: the prefix string of that level loaded from
// prefixes ("INFO: ", "WARNING: ", "ERROR: "; other levels have none),
// then the format -- a string id of module when module is given, else the
// text itself -- printed with the first three of args when any of them is
// non-null, else copied unchanged; then CR LF.
// The line is whole however long a module or a document makes it: a log
// that shows it cut names another file or hides the reason.
std::string FormatReportLine(ReportTally& tally, HINSTANCE prefixes, int level, HINSTANCE module, LPCSTR text,
                             va_list args);
