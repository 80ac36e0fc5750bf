// The clock of the date selector's tests: a new record starts in March
// 2005, whatever the machine's date, so that goldens repeat.
#pragma once

#include <windows.h>

namespace datetest {

inline SYSTEMTIME March2005() {
  SYSTEMTIME time{};
  time.wYear = 2005;
  time.wMonth = 3;
  time.wDay = 14;
  return time;
}

}  // namespace datetest
