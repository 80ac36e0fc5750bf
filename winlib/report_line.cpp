/*
 * Turns a report call into a finished line, adds it to the build's tally and hands it to the log
 * window. BuildLogMessage packs its variable arguments for LogBuildReport, which formats through
 * FormatReportLine. The tally lives in one static BuildLog, so a reported error keeps answering
 * "failed" until someone resets that log.
 */
#include "winlib/report_line.h"

#include <string>

#include "common/text/printf_text.h"
#include "common/text/string_resource.h"
#include "interfaces/modbase.h"

std::string FormatReportLine(HINSTANCE module, LPCSTR text, va_list arguments) {
  std::string format;
  // A small value in `text` is a string id, not a pointer; without a module it leaves the format
  // empty and only CR LF comes out.
  if (module && IS_INTRESOURCE(text)) {
    format = LoadStringResource(module, static_cast<UINT>(reinterpret_cast<UINT_PTR>(text)));
  } else if (text && !IS_INTRESOURCE(text)) {
    format = text;
  }
  return WholePrintfText(format.c_str(), arguments) + "\r\n";
}

int LogBuildReport(BuildLog& log, UINT message, int level, HINSTANCE module, LPCSTR text, va_list arguments) {
  if (!module && !text) return log.failed;
  if (level == REPORT_INFO) log.information += 1;
  if (level == REPORT_WARNING) log.warnings += 1;
  if (level == REPORT_ERROR) {
    log.errors += 1;
    log.failed = 1;
  }
  const std::string line = FormatReportLine(module, text, arguments);
  if (log.window && IsWindow(log.window))
    SendMessageA(log.window, message, level, reinterpret_cast<LPARAM>(line.c_str()));
  return log.failed;
}

BuildLog& TheBuildLog() {
  static BuildLog log;
  return log;
}

int __cdecl BuildLogMessage(int level, HINSTANCE module, LPCSTR text, ...) {
  va_list arguments;
  va_start(arguments, text);
  const int failed = LogBuildReport(TheBuildLog(), kBuildLogMessage, level, module, text, arguments);
  va_end(arguments);
  return failed;
}
