#include "winlib/report_line.h"

#include <cstdio>
#include <string>

#include "interfaces/modbase.h"

void FormatReportLine(HINSTANCE module, LPCSTR text, va_list arguments, char* line, size_t size) {
  if (!line || size < 3) return;
  std::string format(16384, '\0');
  if (module && IS_INTRESOURCE(text)) {
    LoadStringA(module, static_cast<UINT>(reinterpret_cast<UINT_PTR>(text)), format.data(),
                static_cast<int>(format.size()));
  } else if (text) {
    lstrcpynA(format.data(), text, static_cast<int>(format.size()));
  }
  vsnprintf(line, size - 2, format.c_str(), arguments);
  lstrcatA(line, "\r\n");
}

int LogBuildReport(BuildLog& log, UINT message, int level, HINSTANCE module, LPCSTR text, va_list arguments) {
  if (!module && !text) return log.failed;
  if (level == REPORT_INFO) log.information += 1;
  if (level == REPORT_WARNING) log.warnings += 1;
  if (level == REPORT_ERROR) {
    log.errors += 1;
    log.failed = 1;
  }
  char line[16384];
  FormatReportLine(module, text, arguments, line, sizeof(line));
  if (log.window && IsWindow(log.window)) SendMessageA(log.window, message, level, reinterpret_cast<LPARAM>(line));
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
