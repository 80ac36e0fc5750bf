/*
 * Swaps a static hook into the table's ReportMessage slot for the length of one project write, so
 * that a failure can be told by its first reported error. The slot holds a plain function pointer,
 * so the hook finds its object through g_active.
 */
#include "winlib/first_error_report.h"

#include <cstdarg>
#include <utility>

#include "common/text/system_error_text.h"
#include "winlib/report_line.h"

namespace {

FirstErrorReport* g_active = nullptr;

}  // namespace

FirstErrorReport::FirstErrorReport(CallbackTable& table)
    : table_(table), kept_(std::exchange(table.ReportMessage, Keep)) {
  g_active = this;
}

FirstErrorReport::~FirstErrorReport() {
  table_.ReportMessage = kept_;
  g_active = nullptr;
}

int __cdecl FirstErrorReport::Keep(int level, HINSTANCE module, LPCSTR text, ...) {
  FirstErrorReport* self = g_active;
  if (!self) return 0;
  // A call without module and text only asks whether an error was reported.
  if (!module && !text) return self->kept_ ? self->kept_(level, nullptr, nullptr) : 0;
  va_list arguments;
  va_start(arguments, text);
  std::string shown = FormatReportLine(module, text, arguments);
  va_end(arguments);
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r')) shown.pop_back();
  // Errors "A" then "B" leave "A"; a line empty after trimming leaves the place open for the next
  // error.
  if (level == REPORT_ERROR && self->first_.empty()) self->first_ = shown;
  // Passed as an argument, so a percent sign in the finished line is not read as a format.
  return self->kept_ ? self->kept_(level, nullptr, "%s", shown.c_str()) : 0;
}

bool WriteProjectTellingWhy(CallbackTable& table, const char* path, std::string* reason) {
  FirstErrorReport reasons(table);
  // A code left by an earlier call would otherwise pass for this write's; still 0 afterwards, it
  // becomes ERROR_WRITE_FAULT.
  SetLastError(0);
  ModuleEntry* base = table.GetModulePntr ? table.GetModulePntr(MODULE_MODBASE, 1) : nullptr;
  if (base && base->proc(0, EXTM_WRITEPROJECT, 0, reinterpret_cast<LPARAM>(path))) return true;
  const DWORD error = GetLastError();
  *reason = reasons.text().empty() ? tsl::SystemErrorText(error ? error : ERROR_WRITE_FAULT) : reasons.text();
  return false;
}
