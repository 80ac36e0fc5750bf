// The line a report through a host's ReportMessage stands for, as the
// tests' stand-in hosts keep it: the text (a string of the reporting
// module when it comes as a string id) with its arguments put in.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>

namespace tsltest {

inline std::string ReportText(HINSTANCE module, LPCSTR text, va_list args) {
  char format[1024] = "";
  if (text && (reinterpret_cast<uintptr_t>(text) >> 16) == 0) {
    LoadStringA(module, LOWORD(reinterpret_cast<uintptr_t>(text)), format, sizeof(format));
  } else if (text) {
    lstrcpynA(format, text, sizeof(format));
  }
  char line[2048];
  vsnprintf(line, sizeof(line), format, args);
  return line;
}

}  // namespace tsltest
