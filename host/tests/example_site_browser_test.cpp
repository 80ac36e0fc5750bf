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
#include <vector>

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

// The pages of a site xmllint of the host system refuses (frame sets
// written for old browsers aside).
std::vector<std::string> IllFormedPages(const std::string& folder) {
  std::vector<std::string> refused;
  const std::string xmllint = HostSystemFile("/usr/bin/xmllint");
  EXPECT_FALSE(xmllint.empty()) << "xmllint is missing: run tools/setup.sh";
  if (xmllint.empty()) return refused;
  WIN32_FIND_DATAA found;
  for (const char* sub : {"", "toc\\"}) {
    HANDLE search = FindFirstFileA((folder + sub + "*.htm").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      const std::string page = folder + sub + found.cFileName;
      // DeftTOC's frame sets open their frameset from a script (a test for
      // old browsers) and close it in markup: HTML by design, not XML.
      if (tsltest::ReadFileBytes(page).find("document.write('<frameset") != std::string::npos)
        continue;
      const std::string arguments =
          "--noout --nonet " + QuoteCommandArgument(ProgramPath(page.c_str(), true));
      const ProgramRun run = RunOutsideProgram(xmllint.c_str(), arguments.c_str(), 60000);
      if (!run.exitKnown || run.exitCode != 0) refused.push_back(page);
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  return refused;
}

TEST(ExampleSite, IsBuiltIntoTheArtifactsFolder) {
  const std::string output = BuildExampleCopy("example_site_project", "manual.tsl");
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
  // The runtime comes from the program folder, byte for byte.
  EXPECT_EQ(tsltest::ReadFileBytes(output + "Tessaline.js"),
            tsltest::ReadFileBytes(ProgramFolder() + "\\Tessaline.js"));
  EXPECT_EQ(IllFormedPages(output), std::vector<std::string>{});
}

TEST(ExampleSite, IsBuiltWithTheDeftTocContentsFrame) {
  const std::string output = BuildExampleCopy("example_contents_project", "manual_contents.tsl");
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
  EXPECT_TRUE(tsltest::FileExists(output + "toc\\TslToolbar.htm"));
  // The contents' web link, with its title and address, in the script
  // array and in the script-free pages.
  const std::string script = tsltest::ReadFileBytes(output + "toc\\contents.js");
  EXPECT_NE(script.find("\"1|http://www.example.com/tessaline/|Tessaline on the web\";"),
            std::string::npos)
      << script;
  EXPECT_EQ(script.find("\"1||"), std::string::npos) << script;
  const std::string plain = tsltest::ReadFileBytes(output + "toc\\TslToc00001.htm");
  EXPECT_NE(plain.find("<a href=\"http://www.example.com/tessaline/\" target=\"_top\">"
                       "Tessaline on the web</a>"),
            std::string::npos)
      << plain;
  EXPECT_EQ(IllFormedPages(output), std::vector<std::string>{});
}

}  // namespace
