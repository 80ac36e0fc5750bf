// Writes the example project's help site for the browser check
// (example_site_browser_check): the project is copied into the artifacts
// folder and built there with the console host, as tools/run.sh builds it,
// so that Chromium then reads the very pages a reader would get.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/settings.h"
#include "common/tests/support/test_support.h"
#include "convert/xsl_program.h"

namespace {

std::string ProgramFolder() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (char* slash = strrchr(path, '\\')) *slash = 0;
  return path;
}

TEST(ExampleSite, IsBuiltIntoTheArtifactsFolder) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  // A site left by an earlier run would pass for this one's.
  const std::string project = tsltest::ArtifactPath("example_site_project");
  DeleteDirectory(project.c_str());
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), project.c_str()), 0);

  const std::string arguments = "--build " + QuoteCommandArgument(project + "\\manual.tsl");
  const ProgramRun run =
      RunOutsideProgram((ProgramFolder() + "\\tslhost.exe").c_str(), arguments.c_str(), 120000);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << "exit " << run.exitCode;

  const std::string output = project + "\\Output files\\";
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
  // The runtime comes from the program folder, byte for byte.
  EXPECT_EQ(tsltest::ReadFileBytes(output + "Tessaline.js"),
            tsltest::ReadFileBytes(ProgramFolder() + "\\Tessaline.js"));
}

}  // namespace
