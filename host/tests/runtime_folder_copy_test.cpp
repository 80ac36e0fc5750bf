// An engine's runtime folder copied into the output, run in the test
// program itself with the build's reports recorded: the system stopping
// midway through the folder is met here as a share that drops.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdarg>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/tests/support/listing_stops_short.h"
#include "common/tests/support/report_text.h"
#include "common/tests/support/test_support.h"
#include "common/text/system_error_text.h"
#include "host/build_driver/page_services.h"
#include "host/modbase_internal.h"
#include "host/tests/modbase_stand_in.h"
#include "interfaces/record_types.h"

namespace {

std::vector<std::string> g_reports;

int __cdecl RecordReport(int level, HINSTANCE module, LPCSTR text, ...) {
  va_list args;
  va_start(args, text);
  if (level != 0) g_reports.push_back(std::to_string(level) + ": " + tsltest::ReportText(module, text, args));
  va_end(args);
  return 0;
}

// A runtime folder the system stops listing midway: the output would lack
// the files beyond, which the pages need, so the copy fails with an error
// naming the folder and the reason.
TEST(RuntimeFolderCopy, AFolderNotListedToItsEndIsAnError) {
  tsltest::TempDir temp;
  const std::string runtime = temp.file("runtime");
  const std::string output = temp.file("out");
  ASSERT_TRUE(CreateDirectoryA(runtime.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA(output.c_str(), nullptr));
  for (const char* name : {"a.js", "unlisted.doc", "zeta.js"})
    ASSERT_TRUE(tsltest::WriteFileBytes(runtime + "\\" + name, name));

  CallbackTable table{};
  table.ReportMessage = RecordReport;
  modbase::g_table = &table;
  modbase::g_instance = GetModuleHandleA(nullptr);
  std::vector<char> global(sizeof(RecordNode) + sizeof(GlobalPropertiesData));
  auto* settings = reinterpret_cast<RecordNode*>(global.data());
  settings->type = REC_GLOBAL_PROPERTIES;
  lstrcpyA(RecordData<GlobalPropertiesData>(settings)->src, (output + "\\").c_str());
  BuildContext context{};
  context.globalProperties = settings;

  int copied = 1;
  {
    const tsltest::ListingStopsShort stops;
    copied = CopyDirectoryToOutput(&context, runtime.c_str(), "toc");
  }
  modbase::g_table = nullptr;
  EXPECT_EQ(copied, 0);
  bool reported = false;
  for (const std::string& report : g_reports)
    reported |= report.rfind(std::to_string(REPORT_ERROR) + ": ", 0) == 0 &&
                report.find("\"" + runtime + "\"") != std::string::npos &&
                report.find(tsl::SystemErrorText(tsltest::kListingFault)) != std::string::npos;
  EXPECT_TRUE(reported) << ::testing::PrintToString(g_reports);
}

}  // namespace

// No module is installed.
extern "C" ModuleEntry* TSL_API GetModulePntr(int, int) { return nullptr; }
