// Writes a topic page with a date selector as a build would, with
// moddates.dll: the calendar's markup, its script and button pictures in
// the artifacts folder, where the browser check opens the page in headless
// Chromium (moddates_site_browser.js).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "plugins/navigation/modtoc/tests/modtoc_double.h"
#include "plugins/navigation/moddates/moddates.h"
#include "common/win/handles.h"

namespace {

TEST(ModdatesSite, ACalendarInATopicPage) {
  const std::string folder = tsltest::ArtifactPath("moddates_site");
  ASSERT_TRUE(CreatePath(folder.c_str()));
  modtoctest::BuildDouble build(folder);
  const tsl::LibraryHandle module(LoadLibraryA("moddates.dll"));
  ASSERT_TRUE(module) << "moddates.dll beside the test";
  using Initialize = int(TSL_API*)(int, ModuleEntry*);
  auto initialize = reinterpret_cast<Initialize>(reinterpret_cast<void*>(GetProcAddress(module.get(), "ExtInitialize")));
  ASSERT_NE(initialize, nullptr);
  ModuleEntry entry{};
  initialize(0, &entry);
  ASSERT_EQ(entry.moduleNumber, MODULE_MODDATES);
  PluginProc proc = entry.proc;
  proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(&build.table), 0);
  RecordNode* owner = build.Frame("Topic");
  proc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(owner), 0);
  auto* date = RecordData<AddDateData>(build.table.FindProperty(owner, REC_ADD_DATE));
  date->attr = DATE_DAILY_SELECTION;
  date->sy = 2005;
  date->sm = 1;  // February 2005 starts on a Tuesday and has 28 days
  snprintf(date->onday, sizeof date->onday, "onPickDay");
  snprintf(date->onmonth, sizeof date->onmonth, "onPickMonth");
  proc(0, EXTM_WRITEBODY, reinterpret_cast<WPARAM>(owner), reinterpret_cast<LPARAM>(build.context));
  // The page writer turns the calendar's "tx" cells into "td" cells.
  std::string body = build.page;
  for (size_t at = 0; (at = body.find("<tx", at)) != std::string::npos;) body.replace(at, 3, "<td");
  for (size_t at = 0; (at = body.find("</tx>", at)) != std::string::npos;) body.replace(at, 5, "</td>");
  std::string css;
  for (const auto& [selector, declarations] : build.rules) css += selector + " {" + declarations + "}\r\n";
  ASSERT_TRUE(tsltest::WriteFileBytes(
      build.folder + "calendar.htm",
      "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>Calendar</title>\r\n"
      "<style>\r\n" +
          css + "</style>\r\n<script>\r\nvar aPicked = [];\r\n"
                "function onPickDay(oDate) { aPicked.push('day ' + oDate.getFullYear() + '-' + (oDate.getMonth() + 1) + '-' + oDate.getDate()); }\r\n"
                "function onPickMonth(oDate) { aPicked.push('month ' + oDate.getFullYear() + '-' + (oDate.getMonth() + 1)); }\r\n"
                "</script>\r\n</head>\r\n<body>\r\n<h1>Calendar</h1>\r\n" +
          body + "\r\n</body>\r\n</html>\r\n"));
  for (const std::string& report : build.reports) EXPECT_EQ(report.rfind("1:", 0), 0u) << report;
}

}  // namespace
