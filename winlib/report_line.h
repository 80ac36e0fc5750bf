// A build report line as the hosts' log pages show it: the text (or a
// string of the module) formatted with its printf arguments and ended by
// CR LF.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>

// text is a string id of module (module given) or a printf format; the
// line is whole however long, CR LF included.
std::string FormatReportLine(HINSTANCE module, LPCSTR text, va_list arguments);

// The tally and the log window of a build that an add-in runs inside Word.
struct BuildLog {
  HWND window = nullptr;
  int information = 0;
  int warnings = 0;
  int errors = 0;
  int failed = 0;  // an error was reported: the build failed
};

// What an add-in's report service does with a report line: counts it by its
// level (an error fails the build), formats it and sends it to the log
// window, while there is one, as `message` (wParam the level, lParam the
// line). A call with neither module nor text only asks; every call answers
// whether the build failed.
int LogBuildReport(BuildLog& log, UINT message, int level, HINSTANCE module, LPCSTR text, va_list arguments);

// The add-in's own build log: each module linking this library has one,
// and its build page's log window receives the lines as kBuildLogMessage.
BuildLog& TheBuildLog();
constexpr UINT kBuildLogMessage = 2058;
// The add-in's report service (the ReportMessage slot of its callback
// table): LogBuildReport into TheBuildLog(). With module and text both
// null it only answers whether the build failed.
int __cdecl BuildLogMessage(int level, HINSTANCE module, LPCSTR text, ...);
