// The kit's report-message host slot: every line a module reports during a
// build goes into the Build page's message list with the prefix of its
// level and is counted. The test-page build reports quietly: it shows
// nothing and only remembers whether an error was reported.
#include <windows.h>

#include <cstdarg>
#include <cstdio>

#include "common/resource_ids.h"
#include "common/text/text_format.h"
#include "kit/kit_internal.h"
#include "kit/panel.h"
#include "kit/panel_resource.h"

namespace kit {

namespace {

constexpr int kReportBytes = 16384;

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
  UINT prefixId = 0;
  switch (level) {
    case REPORT_INFO: ++g_reports.infos; prefixId = IDS_REPORT_INFO; break;
    case REPORT_WARNING: ++g_reports.warnings; prefixId = IDS_REPORT_WARNING; break;
    case REPORT_ERROR: ++g_reports.errors; prefixId = IDS_REPORT_ERROR; break;
    default: break;
  }
  // Lines go through fixed buffers: bounded, whatever a module or a
  // document puts into them.
  static char format[kReportBytes];
  static char line[kReportBytes + 32];
  format[0] = 0;
  if (module && text && IS_INTRESOURCE(text)) {
    LoadStringA(module, static_cast<UINT>(reinterpret_cast<uintptr_t>(text)), format, kReportBytes);
  } else if (text && !IS_INTRESOURCE(text)) {
    lstrcpynA(format, text, kReportBytes);
  }
  int length = prefixId ? LoadStringA(g_instance, prefixId, line, 32) : 0;
  va_list args;
  va_start(args, text);
  const void* a1 = va_arg(args, const void*);
  const void* a2 = va_arg(args, const void*);
  const void* a3 = va_arg(args, const void*);
  va_end(args);
  const size_t room = sizeof(line) - static_cast<size_t>(length) - 3;
  if (a3) snprintf(line + length, room, format, a1, a2, a3);
  else if (a2) snprintf(line + length, room, format, a1, a2);
  else if (a1) snprintf(line + length, room, format, a1);
  else lstrcpynA(line + length, format, static_cast<int>(room));
  lstrcatA(line, "\r\n");
  AppendToList(line);
  PumpMessages(nullptr);
  g_reports.errorFlag = g_reports.errorFlag || g_reports.errors > 0;
  return g_reports.errorFlag;
}

}  // namespace kit
