#include "common/text/report_line.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/resource_ids.h"
#include "interfaces/modbase.h"

void FormatReportLine(char* line, size_t size, ReportTally& tally, HINSTANCE prefixes, int level, HINSTANCE module,
                      LPCSTR text, va_list args) {
  if (!line || size < 3) return;
  line[0] = 0;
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
  std::vector<char> format(size, '\0');
  const int formatSize = static_cast<int>(size > INT32_MAX ? INT32_MAX : size);
  if (module && text && IS_INTRESOURCE(text)) {
    LoadStringA(module, static_cast<UINT>(reinterpret_cast<uintptr_t>(text)), format.data(), formatSize);
  } else if (text && !IS_INTRESOURCE(text)) {
    lstrcpynA(format.data(), text, formatSize);
  }
  // The prefix takes at most 31 characters and leaves room for CR LF.
  int length = prefixId && prefixes ? LoadStringA(prefixes, prefixId, line, static_cast<int>(size < 32 ? size - 2 : 32))
                                    : 0;
  const void* a1 = va_arg(args, const void*);
  const void* a2 = va_arg(args, const void*);
  const void* a3 = va_arg(args, const void*);
  const size_t room = size - static_cast<size_t>(length) - 2;
  char* out = line + length;
  // An argument of 0 (a number read as 0, a count of none) is an argument
  // all the same: the format gets all three, so that a conversion after it
  // never prints whatever the stack holds. Only a text with no argument at
  // all is copied as it is, so that a percent sign in it stays.
  if (a1 || a2 || a3) snprintf(out, room, format.data(), a1, a2, a3);
  else lstrcpynA(out, format.data(), static_cast<int>(room));
  const size_t end = strlen(line);
  line[end] = '\r';
  line[end + 1] = '\n';
  line[end + 2] = 0;
}
