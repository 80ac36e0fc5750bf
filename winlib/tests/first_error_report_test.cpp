// The reason a write through modbase failed, kept for the box that says
// the save failed.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdarg>
#include <string>
#include <utility>
#include <vector>

#include "interfaces/modbase.h"
#include "winlib/first_error_report.h"
#include "winlib/tests/test_strings.h"

namespace {

// What the host's own report service received: level and line.
std::vector<std::pair<int, std::string>> g_passed;

int __cdecl HostReport(int level, HINSTANCE, LPCSTR text, ...) {
  if (!text) return 0;
  va_list arguments;
  va_start(arguments, text);
  // The lines are passed on as "%s" and the line.
  g_passed.emplace_back(level, va_arg(arguments, const char*));
  va_end(arguments);
  return 0;
}

// A line longer than any fixed buffer of the report writers: the path of
// a project deep in folders, say. The box and the log show it whole.
TEST(FirstErrorReport, TheFirstErrorAndEveryLinePassedOnAreWhole) {
  const std::string path = "C:\\" + std::string(20000, 'p') + "\\project.tsl";
  HINSTANCE self = GetModuleHandleA(nullptr);
  const struct {
    const char* name;
    HINSTANCE module;
    LPCSTR text;
    std::string line;
  } cases[] = {
      {"a format", self, "<%s> cannot be written: %s", "<" + path + "> cannot be written: too long"},
      {"a string id", self, MAKEINTRESOURCEA(IDS_TEST_CANNOT_SAVE), "Cannot save " + path + ": too long."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g_passed.clear();
    CallbackTable table{};
    table.ReportMessage = HostReport;
    {
      FirstErrorReport reasons(table);
      table.ReportMessage(REPORT_WARNING, self, "a warning first");
      table.ReportMessage(REPORT_ERROR, c.module, c.text, path.c_str(), "too long");
      table.ReportMessage(REPORT_ERROR, self, "a later error");
      EXPECT_EQ(reasons.text(), c.line);
    }
    EXPECT_EQ(table.ReportMessage, HostReport);
    const std::vector<std::pair<int, std::string>> passed = {
        {REPORT_WARNING, "a warning first"}, {REPORT_ERROR, c.line}, {REPORT_ERROR, "a later error"}};
    EXPECT_EQ(g_passed, passed);
  }
}

}  // namespace
