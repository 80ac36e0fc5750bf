// Files a project names (style sheets, scripts, programs, documents) are
// found with their folder macros filled in from the project's folder; one
// that would be too long with its folder filled in names no file of the
// author's and is an error naming it, never a file in a folder "%base%".
#include <gtest/gtest.h>

#include <string>

#include "convert/convert_string_ids.h"
#include "convert/tests/convert_test_support.h"
#include "convert/shared/topic_page.h"

namespace {

using converttest::BuildContextDouble;
using converttest::Report;
using converttest::ReportLog;

TEST(ProjectFilePath, AFolderMacroIsFilledInOrThePathIsRefused) {
  // A project whose folder takes 280 characters: with it, a name of 250
  // characters no longer fits a path.
  const std::string deepFolder = "C:\\" + std::string(276, 'p');
  const std::string deepProject = deepFolder + "\\Manual.tsl";
  const std::string longName = std::string(250, 'n') + ".css";
  const struct {
    const char* name;
    std::string project;
    std::string path;
    std::string expected;  // empty: refused
  } cases[] = {
      {"the project's folder", "C:\\Projects\\Manual.tsl", "%base%\\styles\\site.css",
       "C:\\Projects\\styles\\site.css"},
      {"a deep project's short name", deepProject, "%base%\\a.css", deepFolder + "\\a.css"},
      {"too long with the folder filled in", deepProject, "%base%\\" + longName, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReportLog log;
    BuildContextDouble build(log);
    build.get()->projectPath = c.project.c_str();
    EXPECT_EQ(ProjectFilePath(build.get(), c.path.c_str()), c.expected);
    if (c.expected.empty()) {
      EXPECT_EQ(log.reports(), (std::vector<Report>{{REPORT_ERROR, IDS_CONVERT_MACRO_NOT_FILLED, c.path}}));
    } else {
      EXPECT_TRUE(log.reports().empty());
    }
  }
}

}  // namespace
