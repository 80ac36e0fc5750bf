#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "common/text/report_line.h"

namespace {

// One line as a module's report reaches the host: a format text (no
// module) and its three arguments, 0 where the module has none to give.
std::string Line(const char* format, ...) {
  ReportTally tally;
  va_list args;
  va_start(args, format);
  std::string line = FormatReportLine(tally, nullptr, 0, nullptr, format, args);
  va_end(args);
  return line;
}

// Every argument the module passed is printed, a 0 among them (a number
// read as 0, a count of none), wherever it stands; a text given with
// none keeps its percent signs.
TEST(ReportLine, EveryArgumentIsPrintedWhateverItsValue) {
  const LPARAM name = reinterpret_cast<LPARAM>("toc-item");
  const LPARAM value = reinterpret_cast<LPARAM>("symbol=\"0x10\"");
  EXPECT_EQ(Line("<%s> holds %s, read as %u.", name, value, LPARAM{0}),
            "<toc-item> holds symbol=\"0x10\", read as 0.\r\n");
  EXPECT_EQ(Line("<%s> holds %s, read as %u.", name, value, LPARAM{16}),
            "<toc-item> holds symbol=\"0x10\", read as 16.\r\n");
  EXPECT_EQ(Line("%u of %u pages of %s", LPARAM{0}, LPARAM{0}, name), "0 of 0 pages of toc-item\r\n");
  EXPECT_EQ(Line("%s: %u, %u", name, LPARAM{0}, LPARAM{0}), "toc-item: 0, 0\r\n");
  EXPECT_EQ(Line("100% done", LPARAM{0}, LPARAM{0}, LPARAM{0}), "100% done\r\n");
}

}  // namespace
