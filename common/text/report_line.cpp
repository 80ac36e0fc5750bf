#include "common/text/report_line.h"

#include <cstdint>

#include "common/resource_ids.h"
#include "common/text/printf_text.h"
#include "common/text/string_resource.h"
#include "interfaces/modbase.h"

namespace {

std::string PrintArguments(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = WholePrintfText(format, args);
  va_end(args);
  return text;
}

}  // namespace

std::string FormatReportLine(ReportTally& tally, HINSTANCE prefixes, int level, HINSTANCE module, LPCSTR text,
                             va_list args) {
  UINT prefixId = 0;
  switch (level) {
    case REPORT_INFO:
      ++tally.infos;
      prefixId = IDS_REPORT_INFO;
      break;
    case REPORT_WARNING:
      ++tally.warnings;
      prefixId = IDS_REPORT_WARNING;
      break;
    case REPORT_ERROR:
      ++tally.errors;
      prefixId = IDS_REPORT_ERROR;
      break;
    default: break;
  }
  std::string format;
  if (module && text && IS_INTRESOURCE(text)) {
    format = LoadStringResource(module, static_cast<UINT>(reinterpret_cast<uintptr_t>(text)));
  } else if (text && !IS_INTRESOURCE(text)) {
    format = text;
  }
  std::string line = prefixId && prefixes ? LoadStringResource(prefixes, prefixId) : std::string();
  const void* a1 = va_arg(args, const void*);
  const void* a2 = va_arg(args, const void*);
  const void* a3 = va_arg(args, const void*);
  // An argument of 0 (a number read as 0, a count of none) is an argument
  // all the same: the format gets all three, so that a conversion after it
  // never prints whatever the stack holds. Only a text with no argument at
  // all is copied as it is, so that a percent sign in it stays.
  if (a1 || a2 || a3) line += PrintArguments(format.c_str(), a1, a2, a3);
  else line += format;
  return line + "\r\n";
}
