// The console test host: binds modbase, reads a project, writes it back,
// and prints report messages with their level prefixes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "common/tests/support/console_run.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/test_support.h"
#include "host/tests/unreadable_publishing_projects.h"
#include "common/tests/support/unreadable_kit_projects.h"

namespace {

using RunResult = tsltest::ConsoleRun;

// Runs the command line from the bin folder and collects its output.
RunResult RunHost(const std::string& commandLine) { return tsltest::RunConsoleProgram(commandLine, 60000); }

// The target name is 42 characters long, the alphabet and then "a" to "p". That is longer than the
// 32 characters the first test expects to find in the written file, so reading this project has to
// shorten a value and report it.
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
  // A shortened value is only a warning, so the run still counts as a success.
  EXPECT_EQ(run.exitCode, 0u) << run.output;
  EXPECT_NE(run.output.find("WARNING: A value of the element <target> was too long"),
            std::string::npos)
      << run.output;
  const std::string written = tsltest::ReadFileBytes(folder.file("out.tsl"));
  // The closing quote right after the second "abcdef" pins the length: of the 42 characters
  // exactly 26 + 6 = 32 remain, and a name cut one character later or earlier isn't found.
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
    // Had the option been taken for the path of a project, the host would complain that it can't
    // read it.
    EXPECT_EQ(run.output.find("can't read"), std::string::npos) << run.output;
  }
}

TEST(ConsoleHost, ANewerProjectIsRefusedWithItsMessage) {
  tsltest::TempDir folder;
  // The build number 4000000000 is above the largest signed 32-bit value, 2147483647, but fits an
  // unsigned one. A reader that kept it in a signed int would see a negative number and take the
  // project for an old one. The generator text has to come back word for word in the message.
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
  // In each row `global` and `document` go into the project text, while `lines` is a printf format
  // for the start of the output. Only the row with the missing document uses its %s, for the
  // folder that %base% stands for; the others ignore the argument. A literal percent sign in
  // `lines` would have to be doubled.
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
    // The engine-module block is written for every row, also for the one whose `global` is empty.
    // There the settings belong to no chosen engine, which gives the warning, and the build then
    // finds no compiler, which gives the error: 1 error, 1 warning, exit code 1.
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
    // The expected texts end their lines with a bare \n, so each carriage return is taken out
    // before comparing.
    for (size_t cr; (cr = output.find('\r')) != std::string::npos;) output.erase(cr, 1);
    // With position 0, rfind can match only at the very start, so this checks that the output
    // begins with the expected text. Nothing may be printed before the first report or between the
    // lines.
    EXPECT_EQ(output.rfind(expected, 0), 0u) << output;
    // The time taken differs from run to run, so the expected text stops before it and only its
    // unit is looked for.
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
  // Exit code 1 stands for a path that can't be used, 2 for a command line that is wrong in
  // itself. The misspelled "--bulid" is intended: it has to be reported as an unknown option even
  // though a path follows it.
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

// Whether the output holds an error that names `path` and, in its text up
// to the next report, `fault`.
bool SaysError(const std::string& output, const std::string& path, const std::string& fault) {
  // Each error is looked at separately, so a path in one report and a fault in another don't add
  // up to a match. The search goes on at `at + 1`, or it would find the same marker again.
  for (size_t at = output.find("ERROR: "); at != std::string::npos; at = output.find("ERROR: ", at + 1)) {
    size_t end = std::string::npos;
    // npos is the largest size_t, so std::min drops the markers that aren't found and keeps the
    // nearest one that is. For "ERROR: a\nWARNING: b" the end is 9 and the report "ERROR: a\n";
    // with no marker after it, the report runs to the end of the output.
    for (const char* next : {"ERROR: ", "WARNING: ", "INFO: "}) end = std::min(end, output.find(next, at + 1));
    const std::string report = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (report.find(path) != std::string::npos && report.find(fault) != std::string::npos) return true;
  }
  return false;
}

// A project the host is given, or one a build reads besides it (a
// publishing project it includes, a kit project's slave or master), that
// is damaged, cut short or of a newer version: the run ends with an error
// naming that file and its fault and exit code 1, it builds nothing, an
// earlier build's output stays as it was, and the file keeps every byte.
TEST(ConsoleHost, AProjectThatCannotBeReadIsNamedWithItsFaultAndNothingIsBuilt) {
  const char* examples = getenv("TSL_EXAMPLES");
  ASSERT_NE(examples, nullptr);
  tsltest::TempDir folder;
  // The test overwrites the kit's projects, so it works on a copy in the temporary folder and
  // leaves the examples as they are.
  ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual\\kit").c_str(), folder.file("kit").c_str()), 0);
  ASSERT_TRUE(tsltest::WriteFileBytes(folder.file("page.htm"), "<html><body><h1>A</h1></body></html>"));
  auto project = [](const std::string& item) {
    return "<?xml version=\"1.0\"?>\r\n<tessaline-file build=\"1\">\r\n  <global-settings>\r\n"
           "    <global-properties module=\"1\" item=\"7\" />\r\n  </global-settings>\r\n"
           "  <toc-layout>\r\n    <table-of-contents>\r\n      " +
           item +
           "\r\n    </table-of-contents>\r\n  </toc-layout>\r\n"
           "  <engine-module module=\"1\" item=\"7\">\r\n    <frame name=\"main\" module=\"1\" item=\"2\" />\r\n"
           "  </engine-module>\r\n</tessaline-file>\r\n";
  };
  const std::string help = folder.file("help.tsl"), chapter = folder.file("chapter.tsl");
  const std::string good = project("<toc-item title=\"A\" module=\"1\" item=\"5\" src=\"%base%\\page.htm\" />");
  ASSERT_TRUE(tsltest::WriteFileBytes(chapter, good));
  const std::string including = project("<toc-item title=\"Chapter\" module=\"1\" item=\"6\" src=\"" + chapter + "\" />");
  const std::string manual = folder.file("kit\\manual.zep"), reference = folder.file("kit\\reference.zep");
  const std::string site = folder.file("Output files"), kitSite = folder.file("kit\\Output files");
  // The unreadable texts are all made while this table is built, before the loop below damages a
  // file. The rows for the slave and the master therefore start from the kit's intact projects.
  const struct {
    const char* what;
    std::string arguments;
    std::string unreadable;  // the file made unreadable
    std::string other;       // the text of the project given, when that is another one
    std::string output;      // where an earlier build's output lies
    std::vector<tsltest::UnreadableText> texts;
  } kinds[] = {
      {"a publishing project read", "\"" + help + "\"", help, "", site, hosttest::UnreadablePublishingProjectsFrom(good)},
      {"a publishing project built", "--build \"" + help + "\"", help, "", site,
       hosttest::UnreadablePublishingProjectsFrom(good)},
      {"a publishing project included", "--build \"" + help + "\"", chapter, including, site,
       hosttest::UnreadablePublishingProjectsFrom(good)},
      {"a kit project built", "--build \"" + manual + "\"", manual, "", kitSite,
       tsltest::UnreadableKitProjectsFrom(tsltest::ReadFileBytes(manual))},
      {"the slave of a kit project built", "--build \"" + manual + "\"", reference, "", kitSite,
       tsltest::UnreadableKitProjectsFrom(tsltest::ReadFileBytes(reference))},
      {"the master of a kit project built", "--build \"" + reference + "\"", manual, "", kitSite,
       tsltest::UnreadableKitProjectsFrom(tsltest::ReadFileBytes(manual))},
  };
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.what);
    // With an empty list the inner loop would check nothing and the row would pass.
    ASSERT_EQ(kind.texts.size(), 3u);
    const std::string whole = tsltest::ReadFileBytes(kind.unreadable);
    // Only the row with the included project needs this: the host is given help.tsl, while
    // chapter.tsl is the file that gets damaged.
    if (!kind.other.empty()) {
      ASSERT_TRUE(tsltest::WriteFileBytes(help, kind.other));
    }
    for (const auto& text : kind.texts) {
      SCOPED_TRACE(text.what);
      ASSERT_TRUE(tsltest::WriteFileBytes(kind.unreadable, text.text));
      // The folder is there already from the second text on, so that failure is accepted.
      // GetLastError is asked only when the call has failed, with no other call in between to
      // change it.
      ASSERT_TRUE(CreateDirectoryA(kind.output.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
      ASSERT_TRUE(tsltest::WriteFileBytes(kind.output + "\\default.htm", "an earlier build's page"));
      // Listed after the marker page is written and before the run, so that a file the host adds
      // or removes shows up as a difference. The page's text is compared separately, because a
      // list of names wouldn't show that it was overwritten.
      const std::vector<std::string> earlier = tsltest::ListFolder(kind.output);
      const RunResult run = RunHost(tsltest::ConsoleHost() + " " + kind.arguments);
      EXPECT_EQ(run.exitCode, 1u) << run.output;
      EXPECT_TRUE(SaysError(run.output, kind.unreadable, text.fault)) << run.output;
      EXPECT_EQ(tsltest::ReadFileBytes(kind.unreadable), text.text);
      EXPECT_EQ(tsltest::ListFolder(kind.output), earlier);
      EXPECT_EQ(tsltest::ReadFileBytes(kind.output + "\\default.htm"), "an earlier build's page");
    }
    // The kit rows share their two files: the slave's row builds manual.zep, which the row before
    // has damaged, and the master's row builds reference.zep. Without putting the text back, the
    // error could name the wrong file.
    ASSERT_TRUE(tsltest::WriteFileBytes(kind.unreadable, whole));
  }
}

}  // namespace
