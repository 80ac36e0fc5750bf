// The example manual built with the print engine chosen, outside Word (as
// the console host does): Word makes print output, so the build writes no
// print document and no topic page of its own, and ends as failed, saying
// which document it did not write, as a build in Word does.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"

namespace {

TEST(PrintBuild, TheExampleBuiltOutsideWordEndsAsFailedNamingTheDocument) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual_print.tsl\"", logPath),
            1u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  const std::string document = tsltest::ExampleOutput(manual, "manual_print") + "\\default.doc";
  const std::string error =
      "ERROR: No print document was written: printer output is made by Word, where the kit has the documents "
      "saved as Rich Text for the print template, and a build outside Word, as this one, does not make \"" +
      document + "\".";
  EXPECT_NE(log.find(error), std::string::npos) << log;
  // That error alone: the build failed for it and for nothing else.
  EXPECT_EQ(log.find("ERROR: "), log.find(error)) << log;
  EXPECT_EQ(log.find("ERROR: ", log.find(error) + 1), std::string::npos) << log;
  EXPECT_NE(log.find("\n1 error(s), "), std::string::npos) << log;
  EXPECT_FALSE(tsltest::FileExists(document)) << log;
  // The engine leaves the pages to Word: no topic page is written.
  EXPECT_FALSE(tsltest::FileExists(tsltest::ExampleOutput(manual, "manual_print") + "\\Installing Tessaline.htm")) << log;
}

}  // namespace
