// What a plug-in takes from the program folder (its runtime files, the
// program's stop words): the folder the options name, never the plug-in's
// own in place of one too long to be held whole. Without it the plug-in
// goes on without the file, and a warning names the file, the folder and
// the reason.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/test_support.h"
#include "plugins/shared/plugin_module.h"

namespace {

std::vector<std::string> g_warnings;

int __cdecl RecordReport(int level, HINSTANCE, LPCSTR text, ...) {
  if (!text) return 0;
  char line[2048];
  va_list args;
  va_start(args, text);
  vsnprintf(line, sizeof line, text, args);
  va_end(args);
  if (level == REPORT_WARNING) g_warnings.push_back(line);
  return 0;
}

TEST(PluginProgramFolder, TheNamedFolderWholeOrNothingAndAWarningSaysWhy) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  tsltest::TempDir scratch;
  const std::string named = scratch.path();
  const std::string tooLong = named + "\\" + std::string(MAX_PATH, 'p');
  const std::string said = "\" in the program folder \"" + tooLong +
                           "\": its path is longer than the 259 characters a path can hold";
  const struct {
    const char* what;
    std::string programDir;
    const char* name;
    std::string path;  // what the plug-in takes
    std::vector<std::string> warnings;
  } cases[] = {
      {"a folder named", named, "DhtmlTessaline", named + "\\DhtmlTessaline", {}},
      {"a file below a folder of it", named, "DhtmlToolbar\\TessalineToolbar.js", named + "\\DhtmlToolbar\\TessalineToolbar.js", {}},
      {"a folder too long to be held whole", tooLong, "DhtmlTessaline", "", {"Can't look for \"DhtmlTessaline" + said}},
      {"the stop words there", tooLong, "tessaline.stp", "", {"Can't look for \"tessaline.stp" + said}},
  };
  CallbackTable table{};
  table.ReportMessage = RecordReport;
  tslplugin::SetTable(&table);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(WriteOption(c.programDir.c_str(), "ProgramDir"), 1);
    g_warnings.clear();
    EXPECT_EQ(tslplugin::ProgramFile(c.name), c.path);
    EXPECT_EQ(g_warnings, c.warnings);
  }
  tslplugin::SetTable(nullptr);
}

}  // namespace
