// The kit's report-message host slot: every line a module reports during a
// build goes into the Build page's message list with the prefix of its
// level and is counted. The test-page build reports quietly: it shows
// nothing and only remembers whether an error was reported.
#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "common/text/report_line.h"
#include "common/text/text_format.h"
#include "kit/kit_internal.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"

namespace kit {

namespace {

void AppendToList(const char* line) {
  HWND page = PanelPage(IDD_BUILD_PAGE);
  HWND list = page ? GetDlgItem(page, IDC_BUILD_MESSAGES) : nullptr;
  if (!list) return;
  const int end = GetWindowTextLengthA(list);
  SendMessageA(list, EM_SETSEL, end, end);
  SendMessageA(list, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line));
}

}  // namespace

void ResetBuildReports() { Kit().buildReports = BuildReports{}; }

BuildCounts CurrentBuildCounts() {
  return {Kit().buildReports.errors, Kit().buildReports.warnings, Kit().buildReports.infos, Kit().buildReports.errorFlag};
}

void SetBuildErrorFlag(int flag) { Kit().buildReports.errorFlag = flag; }
void SetQuietReports(bool quiet) { Kit().buildReports.quiet = quiet; }
void ResetBuildCounters() { Kit().buildReports.errors = Kit().buildReports.warnings = Kit().buildReports.infos = 0; }

int __cdecl ReportMessage(int level, HINSTANCE module, LPCSTR text, ...) {
  if (Kit().buildReports.quiet) {
    if (level == REPORT_ERROR && (module || text)) Kit().buildReports.errorFlag = 1;
    return Kit().buildReports.errorFlag;
  }
  if (!module && !text) return Kit().buildReports.errorFlag;
  ReportTally tally{Kit().buildReports.errors, Kit().buildReports.warnings, Kit().buildReports.infos};
  va_list args;
  va_start(args, text);
  const std::string line = FormatReportLine(tally, g_instance, level, module, text, args);
  va_end(args);
  Kit().buildReports.errors = tally.errors;
  Kit().buildReports.warnings = tally.warnings;
  Kit().buildReports.infos = tally.infos;
  AppendToList(line.c_str());
  PumpMessages(nullptr);
  Kit().buildReports.errorFlag = Kit().buildReports.errorFlag || Kit().buildReports.errors > 0;
  return Kit().buildReports.errorFlag;
}

}  // namespace kit
