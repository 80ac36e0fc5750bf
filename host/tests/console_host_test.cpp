// The console test host: binds modbase, reads a project, writes it back,
// and prints report messages with their level prefixes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/tests/support/console_run.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"

namespace {

using RunResult = tsltest::ConsoleRun;

// Runs the command line from the bin folder and collects its output.
RunResult RunHost(const std::string& commandLine) { return tsltest::RunConsoleProgram(commandLine, 60000); }

const char kProject[] =
    "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
    "<tessaline-file build=\"1\">\r\n"
    "  <global-settings>\r\n"
    "    <global-properties module=\"1\" item=\"7\" />\r\n"
    "    <target name=\""
    "abcdefghijklmnopqrstuvwxyzabcdefghijklmnop"
    "\" />\r\n"
    "  </global-settings>\r\n"
    "</tessaline-file>\r\n";

TEST(ConsoleHost, ReadsAndWritesAProjectAndPrintsItsReports) {
  tsltest::TempDir folder;
  ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("in.tsl"), kProject));
  const RunResult run =
      RunHost(tsltest::ConsoleHost() + " \"" + folder.file("in.tsl") + "\" \"" + folder.file("out.tsl") + "\"");
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  EXPECT_NE(run.output.find("WARNING: A value of the element <target> was too long"),
            std::string::npos)
      << run.output;
  const std::string written = tsltest::ReadFileBytes(folder.file("out.tsl"));
  EXPECT_NE(written.find("<target name=\"abcdefghijklmnopqrstuvwxyzabcdef\" />"),
            std::string::npos)
      << written;
}

TEST(ConsoleHost, HelpPrintsTheUsage) {
  for (const char* option : {"--help", "-h", "/?"}) {
    const RunResult run = RunHost(tsltest::ConsoleHost() + " " + option);
    EXPECT_EQ(run.exitCode, 0u) << option;
    EXPECT_NE(run.output.find("usage: tslhost"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--build project.tsl"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("can't read"), std::string::npos) << run.output;
  }
}

TEST(ConsoleHost, ANewerProjectIsRefusedWithItsMessage) {
  tsltest::TempDir folder;
  ASSERT_TRUE(tsltest::WriteFileBytes(
      folder.file("new.tsl"),
      "<tessaline-file generator=\"Tessaline 9.0\" build=\"4000000000\"></tessaline-file>"));
  const RunResult run = RunHost(tsltest::ConsoleHost() + " \"" + folder.file("new.tsl") + "\"");
  EXPECT_EQ(run.exitCode, 1u);
  EXPECT_NE(run.output.find("ERROR: Can't read \"" + folder.file("new.tsl") +
                            "\", it was saved using Tessaline 9.0. You will need to upgrade"),
            std::string::npos)
      << run.output;
}

TEST(ConsoleHost, BuildsAProjectAndEndsWithTheCountsAndTheExitCode) {
  tsltest::TempDir folder;
  ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("page.htm"), "<html><body><h1>A</h1></body></html>"));
  const char kGlobal[] = "<global-properties module=\"1\" item=\"7\" />";
  const struct {
    const char* global;
    const char* document;
    DWORD exitCode;
    const char* lines;
  } cases[] = {
      {kGlobal, "page.htm", 0,
       "Parsing \"page.htm\" ...\nTessifying \"page.htm\" ...\n"
       "0 error(s), 0 warning(s), 0 information message(s); "},
      {kGlobal, "gone.htm", 1,
       "ERROR: The document \"%s\\gone.htm\" does not exist.\n"
       "1 error(s), 0 warning(s), 0 information message(s); "},
      {"", "page.htm", 1,
       "WARNING: The project file's settings of engine module 1, item 7 do not belong to the "
       "engine chosen in its global properties and were dropped.\n"
       "ERROR: No compiler selected\n1 error(s), 1 warning(s), 0 information message(s); "},
      // What reading the project reported is counted with the build.
      {"<global-properties module=\"1\" item=\"7\" />"
       "<target name=\"abcdefghijklmnopqrstuvwxyzabcdefghijklmnop\" />",
       "page.htm", 0,
       "WARNING: A value of the element <target> was too long and has been shortened.\n"
       "Parsing \"page.htm\" ...\nTessifying \"page.htm\" ...\n"
       "0 error(s), 1 warning(s), 0 information message(s); "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.global);
    const std::string project = folder.file("help.tsl");
    ASSERT_TRUE(tsltest::WriteFileBytes(
        project, std::string("<?xml version=\"1.0\"?>\r\n<tessaline-file build=\"1\">\r\n"
                             "  <global-settings>\r\n    ") +
                     c.global + "\r\n  </global-settings>\r\n" +
                     "  <toc-layout>\r\n    <table-of-contents>\r\n      <toc-item title=\"A\" "
                     "module=\"1\" item=\"5\" src=\"%base%\\" +
                     c.document + "\" />\r\n    </table-of-contents>\r\n  </toc-layout>\r\n" +
                     "  <engine-module module=\"1\" item=\"7\">\r\n"
                     "    <frame name=\"main\" module=\"1\" item=\"2\" />\r\n"
                     "  </engine-module>\r\n</tessaline-file>\r\n"));
    const RunResult run = RunHost(tsltest::ConsoleHost() + " --build \"" + project + "\"");
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    char expected[512];
    snprintf(expected, sizeof(expected), c.lines, folder.path().c_str());
    std::string output = run.output;
    for (size_t cr; (cr = output.find('\r')) != std::string::npos;) output.erase(cr, 1);
    EXPECT_EQ(output.rfind(expected, 0), 0u) << output;
    EXPECT_NE(output.find(" seconds\n"), std::string::npos) << output;
  }
}

// A path that names no project is answered with what is wrong with it, and
// an option without its project with the usage, never with "can't read"
// of the option.
TEST(ConsoleHost, SaysWhyAPathIsNoProjectAndWhatAnOptionLacks) {
  tsltest::TempDir folder;
  const std::string gone = folder.file("gone.tsl");
  const std::string here = folder.path();
  const struct {
    std::string arguments;
    DWORD exitCode;
    std::string says;
  } cases[] = {
      {"\"" + gone + "\"", 1, "ERROR: can't read " + gone + ": there is no such file\n"},
      {"--build \"" + gone + "\"", 1, "ERROR: can't read " + gone + ": there is no such file\n"},
      {"\"" + here + "\"", 1, "ERROR: can't read " + here + ": it is a folder, not a project file\n"},
      {"--build \"" + here + "\"", 1,
       "ERROR: can't read " + here + ": it is a folder, not a project file\n"},
      {"--build", 2, "ERROR: --build needs the project to build.\nusage: tslhost"},
      {"--bulid \"" + gone + "\"", 2, "ERROR: unknown option --bulid\nusage: tslhost"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const RunResult run = RunHost(tsltest::ConsoleHost() + " " + c.arguments);
    std::string output = run.output;
    for (size_t cr; (cr = output.find('\r')) != std::string::npos;) output.erase(cr, 1);
    EXPECT_EQ(run.exitCode, c.exitCode) << output;
    EXPECT_EQ(output.rfind(c.says, 0), 0u) << output;
    EXPECT_EQ(output.find("can't read --"), std::string::npos) << output;
  }
}

}  // namespace
