// The example manual built as a JavaHelp help set with the console host, as
// tools/run.sh builds it: the help set, map, contents and index files match
// the golden files, the JavaHelp indexer (started through java.exe) leaves
// the search database and its configuration and log are removed. The
// output goes to the artifacts folder, where javahelp_example_check reads
// it with JavaHelp's own classes.
#include <gtest/gtest.h>

#include <string>

#include "common/settings/settings.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/test_support.h"

namespace {

void ExpectGolden(const std::string& output, const std::string& name) {
  const std::string golden =
      tsltest::ReadFileBytes(std::string(MODJAVAHELP_TESTS_DIR) + "/golden/" + name);
  ASSERT_FALSE(golden.empty()) << "golden file missing: " << name;
  EXPECT_EQ(tsltest::ReadFileBytes(output + "\\" + name), golden) << name;
}

TEST(JavaHelpBuild, BuildsTheExampleHelpSetWithItsSearchDatabase) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  const std::string output = tsltest::ExampleOutput(manual, "manual_javahelp");
  // A search database of an earlier build is replaced, not added to.
  ASSERT_TRUE(CreateDirectoryA(output.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((output + "\\JavaHelpSearch").c_str(), nullptr));
  tsltest::WriteFileBytes(output + "\\JavaHelpSearch\\stale", "from an older build");

  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged("tslhost.exe --build \"" + manual + "\\manual_javahelp.tsl\"",
                               logPath),
            0u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  for (const char* line : {"Creating \"manual_javahelp.hs\" project file ...",
                           "Creating \"manual_javahelp.jhm\" map file ...",
                           "Creating \"manual_javahelpTOC.xml\" contents file ...",
                           "Creating \"manual_javahelpIndex.xml\" index file ...",
                           "Creating \"JavaHelpSearch\" search files ..."})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  for (const char* warning : {"JavaHelp indexer", "Java runtime"})
    EXPECT_EQ(log.find(warning), std::string::npos) << log;

  for (const char* name : {"manual_javahelp.hs", "manual_javahelp.jhm", "manual_javahelpTOC.xml",
                           "manual_javahelpIndex.xml"})
    ExpectGolden(output, name);
  for (const char* part : {"DOCS", "DOCS.TAB", "OFFSETS", "POSITIONS", "SCHEMA", "TMAP"})
    EXPECT_TRUE(tsltest::FileExists(output + "\\JavaHelpSearch\\" + part)) << part;
  EXPECT_FALSE(tsltest::FileExists(output + "\\JavaHelpSearch\\stale"));
  EXPECT_FALSE(tsltest::FileExists(output + "\\JavaHelpSearch.cfg"));
  EXPECT_FALSE(tsltest::FileExists(output + "\\JavaHelpSearch.log"));
  EXPECT_TRUE(tsltest::FileExists(output + "\\Images\\toplevelfolder.gif"));

  // Topic pages are HTML 3.2 without script.
  const std::string page = tsltest::ReadFileBytes(output + "\\Installing Tessaline.htm");
  EXPECT_EQ(page.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<html>", 0), 0u)
      << page;
  EXPECT_EQ(page.find("<script"), std::string::npos) << page;
  EXPECT_EQ(page.find(" />"), std::string::npos) << page;

  const std::string site = tsltest::ArtifactPath("javahelp_example");
  DeleteDirectory(site.c_str());
  EXPECT_EQ(CopyDirectory(output.c_str(), site.c_str()), 0);
}

}  // namespace
