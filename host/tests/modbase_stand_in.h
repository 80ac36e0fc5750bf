// For a test program that runs modbase's own sources itself: the program
// stands in for modbase's binding state (no host), and keeps each report
// modbase makes with its first two arguments as texts. One source of the
// program includes it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "host/modbase_internal.h"

namespace hosttest {

struct Said {
  UINT id;
  std::string first;   // the report's first argument, a path for every report these tests meet
  std::string second;  // its second, the reason where it gives one
};
inline std::vector<Said> g_said;

}  // namespace hosttest

namespace modbase {
HINSTANCE g_instance = nullptr;
CallbackTable* g_table = nullptr;
int ReportInserts(int, UINT stringId, LPARAM a, LPARAM b, LPARAM) {
  hosttest::g_said.push_back(
      {stringId, a ? reinterpret_cast<const char*>(a) : "", b ? reinterpret_cast<const char*>(b) : ""});
  return 0;
}
}  // namespace modbase
