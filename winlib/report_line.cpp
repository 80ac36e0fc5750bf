#include "winlib/report_line.h"

#include <cstdio>
#include <string>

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
