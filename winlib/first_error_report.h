// The reason a host's write through modbase failed: while a project is
// written, modbase reports why it cannot be (an element whose values are
// too long to be written whole) through the host's report service only,
// and the box that says the save failed should say that reason.
#pragma once

#include <string>

#include "interfaces/modbase.h"

// While it lives, table's report service keeps the first error reported
// (its line, without CR LF) and passes every report on to the service it
// replaced, formatted as that service would show it. One at a time.
class FirstErrorReport {
 public:
  explicit FirstErrorReport(CallbackTable& table);
  ~FirstErrorReport();
  FirstErrorReport(const FirstErrorReport&) = delete;
  FirstErrorReport& operator=(const FirstErrorReport&) = delete;
  // Empty when no error was reported.
  const std::string& text() const { return first_; }

 private:
  static int __cdecl Keep(int level, HINSTANCE module, LPCSTR text, ...);
  CallbackTable& table_;
  decltype(CallbackTable::ReportMessage) kept_;
  std::string first_;
};

// Has the base module write the project in table's data slots to path.
// False when it is not written, with *reason the first error modbase
// reported while writing, else the system's reason; the file on disk is
// then as it was.
[[nodiscard]] bool WriteProjectTellingWhy(CallbackTable& table, const char* path, std::string* reason);
