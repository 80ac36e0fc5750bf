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

struct Reports {
  int errors = 0, warnings = 0, infos = 0;
  int errorFlag = 0;
  bool quiet = false;
};
Reports g_reports;

void AppendToList(const char* line) {
  HWND page = PanelPage(IDD_BUILD_PAGE);
  HWND list = page ? GetDlgItem(page, IDC_BUILD_MESSAGES) : nullptr;
  if (!list) return;
  const int end = GetWindowTextLengthA(list);
  SendMessageA(list, EM_SETSEL, end, end);
  SendMessageA(list, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line));
}

}  // namespace

void ResetBuildReports() { g_reports = Reports{}; }

BuildCounts CurrentBuildCounts() {
  return {g_reports.errors, g_reports.warnings, g_reports.infos, g_reports.errorFlag};
}

void SetBuildErrorFlag(int flag) { g_reports.errorFlag = flag; }
void SetQuietReports(bool quiet) { g_reports.quiet = quiet; }
void ResetBuildCounters() { g_reports.errors = g_reports.warnings = g_reports.infos = 0; }

int __cdecl ReportMessage(int level, HINSTANCE module, LPCSTR text, ...) {
  if (g_reports.quiet) {
    if (level == REPORT_ERROR && (module || text)) g_reports.errorFlag = 1;
    return g_reports.errorFlag;
  }
  if (!module && !text) return g_reports.errorFlag;
  ReportTally tally{g_reports.errors, g_reports.warnings, g_reports.infos};
  va_list args;
  va_start(args, text);
  const std::string line = FormatReportLine(tally, g_instance, level, module, text, args);
  va_end(args);
  g_reports.errors = tally.errors;
  g_reports.warnings = tally.warnings;
  g_reports.infos = tally.infos;
  AppendToList(line.c_str());
  PumpMessages(nullptr);
  g_reports.errorFlag = g_reports.errorFlag || g_reports.errors > 0;
  return g_reports.errorFlag;
}

}  // namespace kit
