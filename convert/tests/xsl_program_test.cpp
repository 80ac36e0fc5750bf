/*
 * Checks how command lines for outside programs are built, split and run. The quoting and
 * splitting tests compare strings alone, each quoted argument going back through the splitter to
 * show that the two agree. The run tests start real programs and read the result in stages:
 * whether it started, whether the time limit ended it, and whether an exit code is known. The
 * fixture looks up xsltproc before each of its tests and gives each a temporary folder.
 */
#include "convert/xsl/xsl_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/tests/support/test_support.h"
#include "convert/xsl/xsl_program.h"

namespace {

struct QuoteCase {
  std::string text;
  std::string quoted;
};

TEST(QuoteCommandArgument, ComesBackWholeThroughTheSplitter) {
  // Backslashes double only where a quote follows. The one ending "ends\" is doubled, or it would
  // escape the closing quote; the two before the inner quote become four, plus one to escape that
  // quote. Those in the Program Files path stay single.
  const QuoteCase cases[] = {
      {"C:\\Program Files\\x.exe", "\"C:\\Program Files\\x.exe\""},
      {"", "\"\""},
      {"a\"b", "\"a\\\"b\""},
      {"ends\\", "\"ends\\\\\""},
      {"two\\\\\"q", "\"two\\\\\\\\\\\"q\""},
      {"it's & $HOME `x`", "\"it's & $HOME `x`\""},
  };
  for (const QuoteCase& c : cases) {
    EXPECT_EQ(QuoteCommandArgument(c.text), c.quoted) << c.text;
    EXPECT_EQ(SplitCommandLine(c.quoted.c_str()), std::vector<std::string>{c.text}) << c.quoted;
  }
}

TEST(SplitCommandLine, BlanksOutsideQuotesSeparate) {
  // Quotes group without ending an argument, so x"y z"w is the one argument "xy zw", while a bare
  // "" still counts as an empty argument. The backslash in c\d is kept since no quote follows it.
  EXPECT_EQ(SplitCommandLine("  -o \"a b\"  c\\d \"\" x\"y z\"w"),
            (std::vector<std::string>{"-o", "a b", "c\\d", "", "xy zw"}));
  EXPECT_TRUE(SplitCommandLine("   ").empty());
}

TEST(ExpandXslArguments, QuotesThePathsAndKeepsTheRest) {
  // The paths are passed as input, output, sheet, for %1, %2 and %3. %% gives one percent sign,
  // and %4, which has no path, stays as written.
  EXPECT_EQ(ExpandXslArguments("-o %2 %3 %1 100%% %4", "C:\\in put.xml", "C:\\t.htm", "s.xsl"),
            "-o \"C:\\t.htm\" \"s.xsl\" \"C:\\in put.xml\" 100% %4");
  EXPECT_EQ(ExpandXslArguments("", "a", "b", "c"), "");
}

// The host system's programs are there only under Wine.
class HostProgramTest : public testing::Test {
 protected:
  void SetUp() override {
    xsltproc_ = HostSystemFile("/usr/bin/xsltproc");
    // A fatal failure in SetUp keeps the test body from running, so no test starts an empty path.
    ASSERT_FALSE(xsltproc_.empty()) << "xsltproc is missing (tools/setup.sh installs it)";
  }
  std::string xsltproc_;
  tsltest::TempDir dir_;
};

// The files are named in letters beyond the system's code page, as an
// output folder or a page may be.
TEST_F(HostProgramTest, RunsXsltprocAndWaitsForItsResult) {
  ASSERT_TRUE(IsHostSystemProgram(xsltproc_.c_str()));
  const std::string input = dir_.file("in put \xD0\x98\xD0\xB3\xD1\x80\xD1\x8B.xml");
  const std::string sheet = dir_.file("sheet.xsl");
  const std::string output = dir_.file("caf\xC3\xA9.htm");
  tsltest::WriteFileBytes(input, "<topic><title>T &amp; U</title></topic>");
  // Text output writes the ampersand unescaped, so &amp; in the input comes back as a plain &.
  tsltest::WriteFileBytes(
      sheet,
      "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
      "<xsl:output method=\"text\"/><xsl:template match=\"/\">[<xsl:value-of "
      "select=\"topic/title\"/>]</xsl:template></xsl:stylesheet>");
  const std::string arguments =
      ExpandXslArguments(kDefaultXsltArguments, ProgramPath(input.c_str(), true),
                         ProgramPath(output.c_str(), true), ProgramPath(sheet.c_str(), true));
  const ProgramRun run = RunOutsideProgram(xsltproc_.c_str(), arguments.c_str(), 20000);
  EXPECT_GT(run.started, 32);
  EXPECT_FALSE(run.timedOut);
  EXPECT_TRUE(run.exitKnown);
  EXPECT_EQ(run.exitCode, 0u);
  EXPECT_EQ(tsltest::ReadFileBytes(output), "[T & U]");
}

TEST_F(HostProgramTest, ReportsTheExitStatusOfAFailure) {
  const std::string missing = ProgramPath(dir_.file("missing.xml").c_str(), true);
  // The same missing path serves as both arguments, so the program starts but must fail.
  const ProgramRun run = RunOutsideProgram(
      xsltproc_.c_str(), (QuoteCommandArgument(missing) + " " + QuoteCommandArgument(missing)).c_str(),
      20000);
  EXPECT_GT(run.started, 32);
  EXPECT_TRUE(run.exitKnown);
  EXPECT_NE(run.exitCode, 0u);
}

TEST_F(HostProgramTest, StopsAProgramAtTheTimeLimit) {
  const std::string sleep = HostSystemFile("/bin/sleep");
  ASSERT_FALSE(sleep.empty());
  // The program sleeps far longer than the test may run: only the limit
  // ends it, however busy the machine.
  const ULONGLONG start = GetTickCount64();
  const ProgramRun run = RunOutsideProgram(sleep.c_str(), "3600", 1000);
  EXPECT_GT(run.started, 32);
  EXPECT_TRUE(run.timedOut);
  // Two minutes leaves room for a slow machine yet stays far below the hour the program would
  // sleep.
  EXPECT_LT(GetTickCount64() - start, 120000u);
}

TEST(RunOutsideProgram, WaitsForAWindowsProgramAndItsExitCode) {
  char system[MAX_PATH];
  GetSystemDirectoryA(system, MAX_PATH);
  const std::string cmd = std::string(system) + "\\cmd.exe";
  const ProgramRun run = RunOutsideProgram(cmd.c_str(), "/c exit 3", 20000);
  EXPECT_GT(run.started, 32);
  EXPECT_FALSE(run.timedOut);
  EXPECT_TRUE(run.exitKnown);
  EXPECT_EQ(run.exitCode, 3u);
}

TEST(RunOutsideProgram, AMissingProgramIsNotStarted) {
  tsltest::TempDir dir;
  const ProgramRun run = RunOutsideProgram(dir.file("none.exe").c_str(), "", 1000);
  EXPECT_LE(run.started, 32);
  // With no process there is no exit status, so exitKnown has to be checked before exitCode is
  // used.
  EXPECT_FALSE(run.exitKnown);
}

}  // namespace
