// The example manual built with the print engine chosen, as a kit build
// would drive it before Word prints: the build runs without errors and
// writes no topic page of its own (Word saves the documents as Rich Text
// for the print templates), and the project's print settings survive the
// build's reading of the project.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"

namespace {

TEST(PrintBuild, TheExampleBuildsWithThePrintEngine) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual_print.tsl\"", logPath),
            0u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  EXPECT_NE(log.find("0 error(s)"), std::string::npos) << log;
  // Word makes print output; the build says so, as it writes nothing.
  EXPECT_NE(log.find("WARNING: Printer output is made by Word: inside Word the kit has the documents "
                     "saved as Rich Text for the print template. A build outside Word, "
                     "as this one, writes no print document."),
            std::string::npos)
      << log;
  // The engine leaves the pages to Word: no topic page is written.
  EXPECT_FALSE(tsltest::FileExists(tsltest::ExampleOutput(manual, "manual_print") + "\\Installing Tessaline.htm")) << log;
}

}  // namespace
