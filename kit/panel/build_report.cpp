// The kit's report-message host slot: every line a module reports during a
// build goes into the Build page's message list with the prefix of its
// level and is counted. The test-page build reports quietly: it shows
// nothing and only remembers whether an error was reported.
#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "common/text/text_encoding.h"
#include "common/text/report_line.h"
#include "common/text/text_format.h"
#include "kit/kit_internal.h"
#include "kit/panel/panel.h"
#include "kit/panel/panel_resource.h"

namespace kit {

namespace {

void AppendToList(KitContext& context, const char* line) {
  HWND page = PanelPage(context, IDD_BUILD_PAGE);
  HWND list = page ? GetDlgItem(page, IDC_BUILD_MESSAGES) : nullptr;
  if (!list) return;
  const int end = GetWindowTextLengthW(list);
  SendMessageW(list, EM_SETSEL, end, end);
  SendMessageW(list, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(tsl::Utf8ToWide(line).c_str()));
}

}  // namespace

void ResetBuildReports(KitContext& context) { context.buildReports = BuildReports{}; }

BuildCounts CurrentBuildCounts(const KitContext& context) {
  return {context.buildReports.errors, context.buildReports.warnings, context.buildReports.infos, context.buildReports.errorFlag};
}

void SetBuildErrorFlag(KitContext& context, int flag) { context.buildReports.errorFlag = flag; }
void SetQuietReports(KitContext& context, bool quiet) { context.buildReports.quiet = quiet; }
void ResetBuildCounters(KitContext& context) {
  context.buildReports.errors = context.buildReports.warnings = context.buildReports.infos = 0;
}

int __cdecl ReportMessage(int level, HINSTANCE module, LPCSTR text, ...) {
  KitContext& context = Kit();
  if (context.buildReports.quiet) {
    if (level == REPORT_ERROR && (module || text)) context.buildReports.errorFlag = 1;
    return context.buildReports.errorFlag;
  }
  if (!module && !text) return context.buildReports.errorFlag;
  ReportTally tally{context.buildReports.errors, context.buildReports.warnings, context.buildReports.infos};
  va_list args;
  va_start(args, text);
  const std::string line = FormatReportLine(tally, g_instance, level, module, text, args);
  va_end(args);
  context.buildReports.errors = tally.errors;
  context.buildReports.warnings = tally.warnings;
  context.buildReports.infos = tally.infos;
  AppendToList(context, line.c_str());
  PumpMessages(nullptr);
  context.buildReports.errorFlag = context.buildReports.errorFlag || context.buildReports.errors > 0;
  return context.buildReports.errorFlag;
}

}  // namespace kit
