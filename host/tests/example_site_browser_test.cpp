// Writes the example project's help sites for the browser checks: the
// project is copied into the artifacts folder and built there with the
// console host, as tools/run.sh builds it, so that Chromium then reads the
// very pages a reader would get. manual.tsl gives the single-frame site
// (example_site_browser_check); manual_contents.tsl, the same chapters in a
// frame set with DeftTOC's contents, index and search beside the topics
// (example_contents_browser_check).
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

// Builds project (a .tsl of the example) in a copy of the example under
// the artifacts folder and gives the site's folder.
std::string BuildExampleCopy(const char* copy, const char* project) {
  const char* examples = getenv("TSL_EXAMPLES");
  EXPECT_NE(examples, nullptr);
  if (!examples) return {};
  // A site left by an earlier run would pass for this one's.
  const std::string folder = tsltest::ArtifactPath(copy);
  DeleteDirectory(folder.c_str());
  EXPECT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), folder.c_str()), 0);

  const std::string arguments = "--build " + QuoteCommandArgument(folder + "\\" + project);
  const ProgramRun run =
      RunOutsideProgram((ProgramFolder() + "\\tslhost.exe").c_str(), arguments.c_str(), 120000);
  EXPECT_TRUE(run.exitKnown && run.exitCode == 0) << project << " exit " << run.exitCode;
  return folder + "\\Output files\\";
}

TEST(ExampleSite, IsBuiltIntoTheArtifactsFolder) {
  const std::string output = BuildExampleCopy("example_site_project", "manual.tsl");
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
  // The runtime comes from the program folder, byte for byte.
  EXPECT_EQ(tsltest::ReadFileBytes(output + "Tessaline.js"),
            tsltest::ReadFileBytes(ProgramFolder() + "\\Tessaline.js"));
}

TEST(ExampleSite, IsBuiltWithTheDeftTocContentsFrame) {
  const std::string output = BuildExampleCopy("example_contents_project", "manual_contents.tsl");
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
  EXPECT_TRUE(tsltest::FileExists(output + "toc\\TslToolbar.htm"));
}

}  // namespace
