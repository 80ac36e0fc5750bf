// The example manual built as a JavaHelp help set with the console host, as
// tools/run.sh builds it: the help set, map, contents and index files match
// the golden files, the JavaHelp indexer (started through java.exe) leaves
// the search database and its configuration and log are removed. The
// output goes to the artifacts folder, where javahelp_example_check reads
// it with JavaHelp's own classes.
#include <gtest/gtest.h>

#include <string>

#include "common/settings/settings.h"
#include "common/files/folder_clearing.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/example_build.h"
#include "common/tests/support/program_folder.h"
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
  ASSERT_TRUE(tsl::MarkBuildOutput(output.c_str()));
  ASSERT_TRUE(CreateDirectoryA((output + "\\JavaHelpSearch").c_str(), nullptr));
  tsltest::WriteFileBytes(output + "\\JavaHelpSearch\\stale", "from an older build");

  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\manual_javahelp.tsl\"",
                               logPath),
            0u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  for (const char* line : {"Creating \"manual_javahelp.hs\" project file ...",
                           "Creating \"manual_javahelp.jhm\" map file ...",
                           "Creating \"manual_javahelpTOC.xml\" contents file ...",
                           "Creating \"manual_javahelpIndex.xml\" index file ...",
                           "Creating \"JavaHelpSearch\" search files ..."})
    EXPECT_NE(log.find(line), std::string::npos) << line << "\n"
                                                 << log;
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
  ASSERT_TRUE(tsltest::RemoveArtifacts(site)) << site;
  EXPECT_EQ(CopyDirectory(output.c_str(), site.c_str()), 0);
}

// The kit example's master built as a JavaHelp help set: its tabbed
// topic, which the contents and the map name, is a page of the set (pages
// without script list the tabs as links), and the tabs' pages are there.
TEST(JavaHelpBuild, AKitMastersTabbedTopicIsAPageOfTheHelpSet) {
  tsltest::TempDir folder;
  const std::string manual = tsltest::CopyExampleManual(folder);
  tsltest::SetKitCompilers(
      manual + "\\kit\\manual.zep",
      "<zepcompilers module=\"8\" item=\"1\" name=\"default\" ext=\".htm\" size=\"128\">\r\n"
      "  <zepcompiler module=\"8\" item=\"1\">\r\n"
      "    <javahelp-window type=\"47\" percent=\"33\" />\r\n"
      "    <properties>\r\n"
      "      <jhtabs attrib=\"#00000007\" contents=\"Table of contents\" index=\"Index\" "
      "search=\"Search\" />\r\n"
      "    </properties>\r\n"
      "    <javahelp-window type=\"46\" percent=\"67\" />\r\n"
      "    <properties>\r\n"
      "      <watermark color=\"#80000000\" tile=\"3\" />\r\n"
      "    </properties>\r\n"
      "  </zepcompiler>\r\n"
      "</zepcompilers>");
  const std::string logPath = folder.file("build.log");
  EXPECT_EQ(tsltest::RunLogged(tsltest::ConsoleHost() + " --build \"" + manual + "\\kit\\manual.zep\"", logPath), 0u);
  const std::string log = tsltest::ReadFileBytes(logPath);
  EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
  // The tabs cannot switch without script, and the build says so.
  EXPECT_NE(log.find("(TOP00000007) - Tabbed topics require JavaScript support to work"),
            std::string::npos)
      << log;
  const std::string output = manual + "\\kit\\Output files";
  EXPECT_NE(tsltest::ReadFileBytes(output + "\\manualTOC.xml")
                .find("<tocitem text=\"A quick tour\" target=\"Aquicktour\" />"),
            std::string::npos);
  EXPECT_NE(tsltest::ReadFileBytes(output + "\\manual.jhm")
                .find("<mapID target=\"Aquicktour\" url=\"A%20quick%20tour.htm\" />"),
            std::string::npos);
  const std::string page = tsltest::ReadFileBytes(output + "\\A quick tour.htm");
  ASSERT_FALSE(page.empty()) << log;
  EXPECT_EQ(page.rfind("<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<html>", 0), 0u)
      << page;
  EXPECT_EQ(page.find("<script"), std::string::npos) << page;
  for (const char* tab : {"Installing%20Tessaline.htm", "Your%20first%20project.htm",
                          "./Execute/help_window.png"}) {
    EXPECT_NE(page.find(std::string("<a href=\"") + tab + "\">"), std::string::npos) << tab << "\n"
                                                                                     << page;
  }
  EXPECT_TRUE(tsltest::FileExists(output + "\\Installing Tessaline.htm"));
  EXPECT_TRUE(tsltest::FileExists(output + "\\Execute\\help_window.png"));
}

}  // namespace
