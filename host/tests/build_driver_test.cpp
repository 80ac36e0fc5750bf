// The publishing build as the procs see it: a recording engine, footer and
// input reader (fixtures/fake_engine.cpp) log every message they get, and
// the tests compare the host's log line by line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/files/folder_clearing.h"
#include "common/files/temporary_file.h"
#include "common/settings/settings.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "common/tests/support/test_support.h"
#include "common/tests/support/folder_links.h"
#include "convert/index/word_chars.h"
#include "host/build_driver/locale_tables.h"
#include "host_binding.h"

namespace {

using Lines = std::vector<std::string>;

std::string Project(const std::string& global, const std::string& toc,
                    const std::string& engine = "module=\"30\" item=\"1\"") {
  return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
         "<tessaline-file build=\"1\">\r\n"
         "  <global-settings>\r\n" +
         global +
         "  </global-settings>\r\n"
         "  <toc-layout>\r\n    <table-of-contents>\r\n" +
         toc +
         "    </table-of-contents>\r\n  </toc-layout>\r\n"
         "  <engine-module " +
         engine +
         ">\r\n    <frame-layout />\r\n"
         "  </engine-module>\r\n"
         "</tessaline-file>\r\n";
}

std::string Global(const std::string& attributes = "module=\"30\" item=\"1\"") {
  return "    <global-properties " + attributes + " />\r\n";
}

std::string Item(const std::string& title, const std::string& src, const std::string& inner = "",
                 const char* proc = "module=\"30\" item=\"3\"") {
  const std::string start = "      <toc-item title=\"" + title + "\" " + proc + " src=\"" + src + "\"";
  if (inner.empty()) return start + " />\r\n";
  return start + ">\r\n" + inner + "      </toc-item>\r\n";
}

class BuildDriver : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string modbase = hosttest::CopyModbase(folder_.path(), {"modfakeengine.dll"});
    ASSERT_EQ(host_.Bind(modbase), 1);
    host_.LoadModules();
    for (const char* name : {"one.fake", "child.fake", "two.fake", "written.fake"})
      ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file(name), "<html></html>"));
  }

  // Writes the project into the test folder and reads it.
  void Load(const std::string& text) {
    EXPECT_TRUE(tsltest::WriteFileBytes(Path(), text));
    EXPECT_EQ(host_.ReadProject(Path()), 1) << (host_.log.empty() ? "" : host_.log.back());
  }
  // Builds the project read last; returns the log of the build.
  Lines Run() {
    host_.log.clear();
    host_.ClearErrors();
    const std::string path = Path();
    host_.Internal(EXTM_BUILD, 0, reinterpret_cast<LPARAM>(path.c_str()));
    return host_.log;
  }
  Lines Build(const std::string& text) {
    Load(text);
    return Run();
  }

  std::string Path() const { return folder_.file("help.tsl"); }

  std::string Output() const { return folder_.file("Output files"); }
  // What the engine sees of the settings at EXTM_SETUP, with the defaults.
  std::string SetupLine(const std::string& page = "default.htm", int size = 256) const {
    return "engine EXTM_SETUP services filled output " + Output() + "\\ page " + page + " size " +
           std::to_string(size);
  }

  tsltest::TempDir folder_;
  hosttest::HostBinding host_;
};

TEST_F(BuildDriver, SendsEveryMessageOfABuildInOrder) {
  const std::string toc =
      Item("One", "%base%\\one.fake", Item("Child", "%base%\\child.fake")) +
      Item("written", "%base%\\written.fake") +
      "      <toc-item title=\"Site\" module=\"0\" item=\"0\" />\r\n"
      "      <properties>\r\n        <url src=\"http://example.com/\" />\r\n      </properties>\r\n" +
      Item("Two", "%base%\\two.fake");
  Load(Project(Global(), toc));
  const uint32_t itemsBefore = host_.LiveItems();

  const Lines log = Run();

  const Lines expected = {
      "input EXTM_COLLECTINPUT One",
      "input EXTM_COLLECTINPUT Child",
      "input EXTM_COLLECTINPUT written",
      "input EXTM_COLLECTINPUT Two",
      SetupLine(),
      "engine EXTM_PREPARE",
      "footer EXTM_PREPARE",
      "input EXTM_BUILD One",
      "engine EXTM_WRITETOPICS pass 1 One",
      "input EXTM_BUILD Child",
      "engine EXTM_WRITETOPICS pass 1 Child",
      "input EXTM_BUILD written",
      "input EXTM_BUILD Two",
      "engine EXTM_WRITETOPICS pass 1 Two",
      "engine EXTM_ADDDEFAULTCSS",
      "input EXTM_BUILD One",
      "engine EXTM_WRITETOPICS pass 2 One",
      "input EXTM_BUILD Child",
      "engine EXTM_WRITETOPICS pass 2 Child",
      "input EXTM_BUILD written",
      "input EXTM_BUILD Two",
      "engine EXTM_WRITETOPICS pass 2 Two",
      "footer EXTM_FINISH",
      "engine EXTM_FINISH contents One(Child) Site<http://example.com/> Two",
  };
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(tsltest::FileExists(Output()));
  // Everything the build allocated went back to the pool.
  EXPECT_EQ(host_.LiveItems(), itemsBefore);
}

TEST_F(BuildDriver, AProjectThatCannotBeBuiltGivesOneErrorAndNoOutput) {
  const struct {
    std::string global;
    const char* error;
  } cases[] = {
      {"", "ERROR: No compiler selected"},
      {Global("module=\"31\" item=\"1\""), "ERROR: Compiler module not installed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const std::string engine = "module=\"31\" item=\"1\"";
    EXPECT_EQ(Build(Project(c.global, Item("One", "%base%\\one.fake"), engine)), Lines{c.error});
    EXPECT_FALSE(tsltest::FileExists(Output()));
  }
}

TEST_F(BuildDriver, AProjectWithoutEngineSettingsIsRefused) {
  std::string text = Project(Global(), Item("One", "%base%\\one.fake"));
  text.erase(text.find("  <engine-module"), text.find("</tessaline-file>") - text.find("  <engine-module"));
  EXPECT_EQ(Build(text),
            Lines{"ERROR: No configuration information in tessaline template for selected compiler"});
}

TEST_F(BuildDriver, AProjectIncludingItselfIsReportedOnceAndTheBuildGoesOn) {
  // The include names the project by a detour, as a user might.
  CreateDirectoryA(folder_.file("sub").c_str(), nullptr);
  const std::string toc = Item("One", "%base%\\one.fake") +
                          Item("Again", "%base%\\sub\\..\\help.tsl", "", "module=\"1\" item=\"6\"");
  const Lines log = Build(Project(Global(), toc));

  int warnings = 0;
  for (const std::string& line : log) {
    if (line.rfind("WARNING: Tessaline file", 0) == 0) {
      ++warnings;
      EXPECT_NE(line.find("help.tsl can't be included due to its recursive nature."), std::string::npos)
          << line;
    }
  }
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(log.back(), "engine EXTM_FINISH contents One");
}

TEST_F(BuildDriver, AMissingDocumentIsAnErrorThatEndsThePass) {
  const Lines log = Build(Project(Global(), Item("Gone", "%base%\\gone.fake")));
  const Lines expected = {
      "input EXTM_COLLECTINPUT Gone",
      SetupLine(),
      "engine EXTM_PREPARE",
      "footer EXTM_PREPARE",
      "ERROR: The document \"" + folder_.file("gone.fake") + "\" does not exist.",
  };
  EXPECT_EQ(log, expected);
}

TEST_F(BuildDriver, ClearingTheOutputSparesEveryNameOfTheProjectsAndDocumentsFolders) {
  // The document lives in a folder of its own; canaries stand in the
  // project's folder and the document's.
  ASSERT_TRUE(CreateDirectoryA(folder_.file("docs").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("docs\\doc.fake"), "<html></html>"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("docs\\canary.txt"), "keep"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("canary.txt"), "keep"));
  // The project's own folder is no drive root (until a drive is mapped onto
  // it below): the report says what clearing would destroy.
  for (const std::string& output : {folder_.path(), folder_.file("docs")}) {
    const Lines log = Build(Project(Global("module=\"30\" item=\"1\" attr=\"#2\" src=\"" + output + "\" "),
                                    Item("Doc", "%base%\\docs\\doc.fake")));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("it is or holds"), std::string::npos) << log.back();
  }
  tsltest::FolderLink link(folder_.file("alias"), folder_.path());
  ASSERT_TRUE(link.ok());
  tsltest::MappedDrive mapped(folder_.path());
  ASSERT_FALSE(mapped.drive().empty());
  const std::string drive = mapped.drive();

  const std::string outputs[] = {
      folder_.path(),
      "\\\\?\\" + folder_.path(),
      folder_.file("docs\\..\\"),
      folder_.file("docs"),
      folder_.file("alias"),
      folder_.file("alias\\docs"),
      drive + "\\",
      drive + "\\docs",
      drive,
  };
  for (const std::string& output : outputs) {
    SCOPED_TRACE(output);
    const Lines log = Build(Project(Global("module=\"30\" item=\"1\" attr=\"#2\" src=\"" + output + "\" "),
                                    Item("Doc", "%base%\\docs\\doc.fake")));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind("ERROR: The output directory \"", 0), 0u) << log.back();
    EXPECT_NE(log.back().find("is not cleared"), std::string::npos) << log.back();
    EXPECT_EQ(host_.Lines("engine ").size(), 0u);
    EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("canary.txt")), "keep");
    EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("docs\\canary.txt")), "keep");
    EXPECT_TRUE(tsltest::FileExists(folder_.file("help.tsl")));
    EXPECT_TRUE(tsltest::FileExists(folder_.file("docs\\doc.fake")));
  }
  // Folders the contents layout does not name itself: the documents of an
  // included project, and documents named through a drive mapped onto a
  // folder inside the output (whose parents the system may spell through
  // that drive).
  for (const char* name : {"inc", "incdocs", "built", "built\\docs"})
    ASSERT_TRUE(CreateDirectoryA(folder_.file(name).c_str(), nullptr));
  for (const char* name : {"incdocs\\doc.fake", "built\\docs\\doc.fake"})
    ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file(name), "<html></html>"));
  ASSERT_TRUE(tsltest::WriteFileBytes(
      folder_.file("inc\\part.tsl"),
      Project(Global(), Item("Part", folder_.file("incdocs\\doc.fake")))));
  tsltest::MappedDrive docsDrive(folder_.file("built\\docs"));
  ASSERT_FALSE(docsDrive.drive().empty());
  const struct {
    std::string output;
    std::string item;
    std::string document;
  } hidden[] = {
      {folder_.file("incdocs"),
       Item("Part", folder_.file("inc\\part.tsl"), "", "module=\"1\" item=\"6\""),
       folder_.file("incdocs\\doc.fake")},
      {folder_.file("built"), Item("Doc", docsDrive.drive() + "\\doc.fake"),
       folder_.file("built\\docs\\doc.fake")},
  };
  for (const auto& c : hidden) {
    SCOPED_TRACE(c.output);
    const Lines log =
        Build(Project(Global("module=\"30\" item=\"1\" attr=\"#2\" src=\"" + c.output + "\" "), c.item));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().rfind("ERROR: The output directory \"", 0), 0u) << log.back();
    EXPECT_NE(log.back().find("is not cleared"), std::string::npos) << log.back();
    EXPECT_TRUE(tsltest::FileExists(c.document));
  }

  // A folder of its own, made by an earlier build, is cleared, also when
  // it is named through the link.
  const std::string out = folder_.file("out");
  Build(Project(Global("module=\"30\" item=\"1\" src=\"" + out + "\" "),
                Item("Doc", "%base%\\docs\\doc.fake")));
  ASSERT_TRUE(tsltest::WriteFileBytes(out + "\\stale.htm", "old"));
  const Lines log = Build(Project(Global("module=\"30\" item=\"1\" attr=\"#2\" src=\"" +
                                         folder_.file("alias\\out") + "\" "),
                                  Item("Doc", "%base%\\docs\\doc.fake")));
  EXPECT_TRUE(host_.Lines("ERROR: ").empty()) << log.back();
  EXPECT_FALSE(tsltest::FileExists(out + "\\stale.htm"));
  EXPECT_TRUE(tsltest::FileExists(out));
}

// The folder the program works in says nothing about the project: a
// relative output folder lies beside the project file. Clearing it there
// empties only what a build made.
TEST_F(BuildDriver, ARelativeOutputFolderLiesBesideTheProject) {
  const std::string user = folder_.file("user");
  ASSERT_TRUE(CreateDirectoryA(user.c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(user + "\\letter.txt", "keep"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("canary.txt"), "keep"));
  char started[MAX_PATH] = "";
  ASSERT_NE(GetCurrentDirectoryA(sizeof(started), started), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA(user.c_str()));
  auto settings = [](const char* src, bool clear) {
    return Global(std::string("module=\"30\" item=\"1\" ") + (clear ? "attr=\"#2\" " : "") +
                  "src=\"" + src + "\" ");
  };
  const std::string document = Item("Doc", "%base%\\one.fake");

  Lines log = Build(Project(settings("site", false), document));
  EXPECT_TRUE(host_.Lines("ERROR: ").empty()) << log.back();
  std::string setup = SetupLine();
  setup.replace(setup.find(Output()), Output().size(), folder_.file("site"));
  EXPECT_NE(std::find(log.begin(), log.end(), setup), log.end()) << setup;
  EXPECT_FALSE(tsltest::FileExists(user + "\\site"));

  // The build made that folder: clearing it takes what is left there.
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("site\\stale.htm"), "old"));
  log = Build(Project(settings(".\\site\\", true), document));
  EXPECT_TRUE(host_.Lines("ERROR: ").empty()) << log.back();
  EXPECT_FALSE(tsltest::FileExists(folder_.file("site\\stale.htm")));

  const struct {
    const char* src;
    const char* refusal;
  } refused[] = {
      {".", "it is or holds"},    // the project's folder
      {"user", "no build made"},  // the user's folder, the current one
      {"user\\..", "it is or holds"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.src);
    log = Build(Project(settings(c.src, true), document));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find(c.refusal), std::string::npos) << log.back();
    EXPECT_EQ(host_.Lines("engine ").size(), 0u);
  }
  SetCurrentDirectoryA(started);
  EXPECT_EQ(tsltest::ReadFileBytes(user + "\\letter.txt"), "keep");
  EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("canary.txt")), "keep");
  EXPECT_TRUE(tsltest::FileExists(Path()));
}

// A project so deep in its folders that its output folder, "%base%" and
// a name, would be too long filled in: reading it says so and keeps the
// folder as written, and the build stops before it makes anything, rather
// than making a folder named "%base%" beside the project.
TEST_F(BuildDriver, AnOutputFolderTooLongWithItsProjectsFolderBuildsNothing) {
  const std::string deep = folder_.path() + "\\" + std::string(230 - folder_.path().size(), 'd');
  ASSERT_TRUE(CreateDirectoryA(deep.c_str(), nullptr)) << deep;
  const std::string project = deep + "\\help.tsl";
  const std::string src = "%base%\\" + std::string(40, 's');
  for (bool clear : {false, true}) {
    SCOPED_TRACE(clear ? "clearing the output first" : "writing into the output");
    ASSERT_TRUE(tsltest::WriteFileBytes(
        project, Project(Global(std::string("module=\"30\" item=\"1\" ") + (clear ? "attr=\"#2\" " : "") +
                                "src=\"" + src + "\" "),
                         Item("Doc", folder_.file("one.fake")))));
    host_.log.clear();
    ASSERT_EQ(host_.ReadProject(project), 1);
    const Lines warnings = host_.Lines("WARNING: ");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("<global-properties> would be too long"), std::string::npos) << warnings[0];

    host_.log.clear();
    host_.ClearErrors();
    host_.Internal(EXTM_BUILD, 0, reinterpret_cast<LPARAM>(project.c_str()));
    const Lines errors = host_.Lines("ERROR: ");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"" + src + "\" still holds %base%"), std::string::npos) << errors[0];
    EXPECT_EQ(host_.Lines("engine ").size(), 0u);
    EXPECT_FALSE(tsltest::FileExists(deep + "\\%base%"));
    EXPECT_EQ(tsltest::ReadFileBytes(folder_.file("one.fake")), "<html></html>");
  }
}

// An output folder too deep for its pages, or for the home page's name:
// the build stops before it makes anything, with an error that names the
// folder, rather than cut the pages' paths and link to pages that are not
// there.
TEST_F(BuildDriver, AnOutputFolderTooDeepForItsPagesBuildsNothing) {
  const std::string base = folder_.path();
  const struct {
    const char* name;
    std::string src;
    std::string attributes;
  } cases[] = {
      {"a deep output folder", base + "\\" + std::string(229 - base.size(), 'o'), ""},
      {"a long home page name", base + "\\out", "name=\"" + std::string(220, 'h') + "\" "},
  };
  for (const auto& c : cases) {
    for (bool clear : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (clear ? ", clearing the output first" : ""));
      Build(Project(Global(std::string("module=\"30\" item=\"1\" ") + (clear ? "attr=\"#2\" " : "") + "src=\"" +
                           c.src + "\" " + c.attributes),
                    Item("Doc", "%base%\\one.fake")));
      const Lines errors = host_.Lines("ERROR: ");
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0].find("ERROR: The output directory \"" + c.src + "\" is too deep for the pages"), 0u)
          << errors[0];
      EXPECT_EQ(host_.Lines("engine ").size(), 0u);
      EXPECT_FALSE(tsltest::FileExists(c.src));
      EXPECT_FALSE(tsltest::FileExists(c.src + ".tessaline-new"));
    }
  }
}

// The program's own folder (where modbase lies, and the one the Options
// name) is never an output folder to clear, however it is spelled.
TEST_F(BuildDriver, TheProgramsFolderIsNeverCleared) {
  tsltest::PrivateUserRegistry registry;
  ASSERT_TRUE(registry.active());
  const std::string program = folder_.file("program");
  ASSERT_TRUE(CreateDirectoryA(program.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((program + "\\runtime").c_str(), nullptr));
  ASSERT_TRUE(tsltest::WriteFileBytes(program + "\\modfake.dll", "keep"));
  ASSERT_TRUE(tsltest::WriteFileBytes(program + "\\runtime\\script.js", "keep"));
  ASSERT_EQ(WriteOption((program + "\\").c_str(), "ProgramDir"), 1);
  // Even where a build once left its mark.
  ASSERT_TRUE(tsl::MarkBuildOutput(program.c_str()));
  for (const std::string& output : {program, program + "\\runtime\\..", "\\\\?\\" + program}) {
    SCOPED_TRACE(output);
    const Lines log = Build(Project(
        Global("module=\"30\" item=\"1\" attr=\"#2\" src=\"" + output + "\" "), Item("Doc", "%base%\\one.fake")));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find("it is or holds \"" + program), std::string::npos) << log.back();
    EXPECT_EQ(tsltest::ReadFileBytes(program + "\\modfake.dll"), "keep");
    EXPECT_EQ(tsltest::ReadFileBytes(program + "\\runtime\\script.js"), "keep");
  }
}

// An output folder the build clears but cannot mark as its own (a folder
// of the mark's name is in the way) is said in the build's messages: a
// later build that clears it first would refuse it without a word why.
TEST_F(BuildDriver, AnOutputTheBuildCannotMarkAsItsOwnIsReported) {
  const std::string out = folder_.file("out");
  ASSERT_TRUE(CreateDirectoryA(out.c_str(), nullptr));
  ASSERT_TRUE(CreateDirectoryA((out + "\\" + tsl::kBuildOutputMarkName).c_str(), nullptr));
  Build(Project(Global("module=\"30\" item=\"1\" attr=\"#2\" src=\"" + out + "\" "), Item("Doc", "%base%\\one.fake")));
  const Lines warnings = host_.Lines("WARNING: Can't mark \"" + out + "\" as a folder the build made: ");
  EXPECT_EQ(warnings.size(), 1u) << testing::PrintToString(host_.log);
  EXPECT_TRUE(host_.Lines("ERROR: ").empty()) << testing::PrintToString(host_.log);
  EXPECT_FALSE(host_.Lines("engine ").empty());
  // The folder of the mark's name is the author's: it is carried into the
  // new output, and no old output stays beside it to stop the next build.
  const DWORD authors = GetFileAttributesA((out + "\\" + tsl::kBuildOutputMarkName).c_str());
  EXPECT_TRUE(authors != INVALID_FILE_ATTRIBUTES && (authors & FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_FALSE(tsltest::FileExists(out + ".tessaline-old"));
}

// A locale file beside the project that cannot be read (another program
// holds it) is a warning naming it and the reason, once; the build goes on
// with the standard stop words or word characters.
TEST_F(BuildDriver, ALocaleFileThatCannotBeReadIsAWarningNamingIt) {
  const struct {
    const char* extension;
    std::string warning;  // before the path
    std::string after;    // after the reason
  } cases[] = {
      {".stp", "WARNING: Can't read the stop-word file \"", ". The full-text search lists every word of the pages."},
      {".dlm", "WARNING: Can't read the word-character file \"",
       ". The full-text search splits words at the standard characters."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extension);
    const std::string locale = folder_.file(std::string("help") + c.extension);
    ASSERT_TRUE(tsltest::WriteFileBytes(locale, "2D=0\r\nthe\r\n"));
    tsl::FileHandle held(
        CreateFileA(locale.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    Build(Project(Global(), Item("Doc", "%base%\\one.fake")));
    held.reset();
    ASSERT_TRUE(DeleteFileA(locale.c_str()));
    const std::string expected =
        c.warning + locale + "\": " + tsl::SystemErrorText(ERROR_SHARING_VIOLATION) + c.after;
    EXPECT_EQ(host_.Lines(c.warning), Lines{expected}) << testing::PrintToString(host_.log);
    EXPECT_TRUE(host_.Lines("ERROR: ").empty()) << testing::PrintToString(host_.log);
    EXPECT_FALSE(host_.Lines("engine ").empty());
  }
}

TEST_F(BuildDriver, AnInputThatWritesItsDocumentKeepsItFromTheEngine) {
  const Lines log = Build(Project(Global(), Item("written", "%base%\\written.fake")));
  for (const std::string& line : log) EXPECT_EQ(line.find("engine EXTM_WRITETOPICS"), std::string::npos) << line;
  EXPECT_EQ(log.back(), "engine EXTM_FINISH contents ");
}

TEST_F(BuildDriver, DocumentsNestUnderTheLastLevelOneTopicUnlessLevelsContinue) {
  const struct {
    const char* attr;
    const char* contents;
  } cases[] = {
      // The second document continues the levels of the first: its child
      // document's headings go where the second document left them.
      {"#0", "engine EXTM_FINISH contents One Two Child"},
      {"#1", "engine EXTM_FINISH contents One Two(Child)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attr);
    const std::string two = "      <toc-item title=\"Two\" attr=\"" + std::string(c.attr) +
                            "\" module=\"30\" item=\"3\" src=\"%base%\\two.fake\">\r\n" +
                            Item("Child", "%base%\\child.fake") + "      </toc-item>\r\n";
    const Lines log = Build(Project(Global(), Item("One", "%base%\\one.fake") + two));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), c.contents);
  }
}

TEST_F(BuildDriver, LinkedFilesAndBaggageTravelWithTheOutput) {
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("manual.pdf"), "%PDF"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("logo.gif"), "GIF89a"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("evil.gif"), "GIF89a"));
  // file:///C|/folder/manual.pdf, as a browser writes a local file.
  std::string url = "file:///" + folder_.file("manual.pdf");
  for (char& ch : url) {
    if (ch == '\\') ch = '/';
  }
  url.replace(url.find(':', 5), 1, "|");
  const std::string toc =
      "      <toc-item title=\"Manual\" module=\"0\" item=\"0\" />\r\n"
      "      <properties>\r\n        <url src=\"" +
      url +
      "\" />\r\n      </properties>\r\n" +
      Item("One", "%base%\\one.fake");
  const std::string global =
      "    <global-properties module=\"30\" item=\"1\">\r\n      <baggage-files>\r\n"
      "        <baggage-file src=\"%base%\\logo.gif\" dst=\"Images\" />\r\n"
      "        <baggage-file src=\"%base%\\missing.gif\" />\r\n"
      "        <baggage-file src=\"%base%\\evil.gif\" dst=\"..\\outside\" />\r\n"
      "      </baggage-files>\r\n    </global-properties>\r\n";
  std::string pdf = folder_.file("manual.pdf");
  for (char& ch : pdf) {
    if (ch == '\\') ch = '/';
  }

  const Lines log = Build(Project(global, toc));

  const Lines expected = {
      "input EXTM_COLLECTINPUT One",
      SetupLine(),
      "engine EXTM_PREPARE",
      "footer EXTM_PREPARE",
      "copy " + pdf + " to Execute",
      "engine EXTM_FILECOPIED Execute/manual.pdf",
      "input EXTM_BUILD One",
      "engine EXTM_WRITETOPICS pass 1 One",
      "engine EXTM_ADDDEFAULTCSS",
      "input EXTM_BUILD One",
      "engine EXTM_WRITETOPICS pass 2 One",
      "footer EXTM_FINISH",
      "output file ./Images/logo.gif",
      "WARNING: The output subfolder \"..\\outside\" lies outside the output directory; \"" +
          folder_.file("evil.gif") + "\" is not copied.",
      "engine EXTM_FINISH contents Manual<Execute/manual.pdf> One",
  };
  EXPECT_EQ(log, expected);
  EXPECT_EQ(tsltest::ReadFileBytes(Output() + "\\Images\\logo.gif"), "GIF89a");
  EXPECT_FALSE(tsltest::FileExists(folder_.file("outside")));

  // A copy newer than its source is kept, and still listed.
  ASSERT_TRUE(tsltest::WriteFileBytes(Output() + "\\Images\\logo.gif", "newer"));
  {
    const tsl::FileHandle source(CreateFileA(folder_.file("logo.gif").c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                             OPEN_EXISTING, 0, nullptr));
    FILETIME old{};
    old.dwHighDateTime = 0x01000000;
    SetFileTime(source.get(), nullptr, nullptr, &old);
  }
  const Lines again = Run();
  EXPECT_NE(std::find(again.begin(), again.end(), "output file ./Images/logo.gif"), again.end());
  EXPECT_EQ(tsltest::ReadFileBytes(Output() + "\\Images\\logo.gif"), "newer");
}

// The project's extra files pass the judgement every file a build copies
// passes: a file of the system, reached by any spelling or through a link
// inside the project's folder, and a device are never copied, and a file
// from outside the project's folders is copied with a warning naming it.
TEST_F(BuildDriver, BaggageFilesPassTheJudgementOfEveryCopiedFile) {
  tsltest::TempDir elsewhere;
  ASSERT_TRUE(tsltest::WriteFileBytes(elsewhere.file("notes.txt"), "the author's notes"));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("logo.gif"), "GIF89a"));
  const tsltest::FolderLink system(folder_.file("settings"), "Z:\\etc");
  ASSERT_TRUE(system.ok());
  const struct {
    std::string source;
    const char* subfolder;
    const char* said;  // what the warning naming the file says; null: none
    bool copied;
  } cases[] = {
      {"Z:\\etc\\passwd", "Images", "is one of the system's", false},
      {"Z:\\etc\\group", "", "is one of the system's", false},
      {"C:\\windows\\win.ini", "Images", "is one of the system's", false},
      {folder_.file("settings") + "\\hostname", "Images", "is one of the system's", false},
      {folder_.file("aux.txt"), "", "is a device, not a file", false},
      {"Z:\\dev\\zero", "", "is one of the system's", false},
      {elsewhere.file("notes.txt"), "Docs", "lies outside the folders", true},
      {folder_.file("logo.gif"), "Images", nullptr, true},
  };
  std::string files;
  for (const auto& c : cases)
    files += "        <baggage-file src=\"" + c.source + "\" dst=\"" + c.subfolder + "\" />\r\n";
  const std::string global = "    <global-properties module=\"30\" item=\"1\">\r\n      <baggage-files>\r\n" +
                             files + "      </baggage-files>\r\n    </global-properties>\r\n";

  Build(Project(global, Item("One", "%base%\\one.fake")));

  const Lines warnings = host_.Lines("WARNING: ");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    const std::string name = c.source.substr(c.source.rfind('\\') + 1);
    // Listed, not asked for by name: a device's name is there in every
    // folder.
    const std::vector<std::string> there =
        tsltest::ListFolder(Output() + (*c.subfolder ? "\\" + std::string(c.subfolder) : ""));
    EXPECT_EQ(std::find(there.begin(), there.end(), name) != there.end(), c.copied);
    const bool named = std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
      return line.find("\"" + c.source + "\"") != std::string::npos;
    });
    EXPECT_EQ(named, c.said != nullptr);
    if (c.said) {
      EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
        return line.find("\"" + c.source + "\"") != std::string::npos && line.find(c.said) != std::string::npos &&
               line.find("help.tsl") != std::string::npos;
      }));
    }
  }
  EXPECT_EQ(tsltest::ReadFileBytes(Output() + "\\Docs\\notes.txt"), "the author's notes");
}

// The project's stop-word and word-character files are read up to their
// bounds; one longer is cut there with a warning naming it, and the build
// goes on with what was read.
TEST_F(BuildDriver, LocaleFilesLongerThanTheirBoundAreCutWithAWarningNamingThem) {
  const struct {
    std::string path;
    uint32_t bound;
  } cases[] = {{folder_.file("help.stp"), kStopWordFileBytes}, {folder_.file("help.dlm"), kWordCharFileBytes}};
  for (const auto& c : cases) ASSERT_TRUE(tsltest::WriteFileBytes(c.path, std::string(c.bound + 1, ' ')));

  Build(Project(Global(), Item("One", "%base%\\one.fake")));

  const Lines warnings = host_.Lines("WARNING: ");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
      return line.find("\"" + c.path + "\" is longer than") != std::string::npos &&
             line.find(std::to_string(c.bound) + " bytes") != std::string::npos;
    }));
  }
}

TEST_F(BuildDriver, AFoldersDocumentsShareItsLayoutWhichStaysTheProjects) {
  const std::string docs = folder_.file("docs");
  CreateDirectoryA(docs.c_str(), nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(docs + "\\a.fake", "<html></html>"));
  const std::string toc =
      "      <toc-item title=\"Folder\" module=\"1\" item=\"4\" src=\"%base%\\docs\" />\r\n"
      "      <file-layout>\r\n        <page-styles>\r\n"
      "          <class tag=\"h1\" style=\"heading 1\" />\r\n"
      "        </page-styles>\r\n      </file-layout>\r\n";

  const Lines log = Build(Project(Global(), toc));

  EXPECT_NE(std::find(log.begin(), log.end(), "engine EXTM_WRITETOPICS pass 2 "), log.end());
  // Both builds and the project written afterwards still find the layout.
  EXPECT_EQ(Run(), log);
  ASSERT_EQ(host_.WriteProject(folder_.file("copy.tsl")), 1);
  EXPECT_NE(tsltest::ReadFileBytes(folder_.file("copy.tsl")).find("<class tag=\"h1\" style=\"heading 1\""),
            std::string::npos);
}

TEST_F(BuildDriver, TheStandardEngineLeavesNothingInThePoolAfterABuild) {
  ASSERT_TRUE(tsltest::WriteFileBytes(
      folder_.file("page.htm"),
      "<html><head><style>h1 {mso-outline-level:1;}</style></head><body>"
      "<h1>One</h1><p class=MsoNormal>Text <a href=\"#x\">link</a></p>"
      "<h1>Two</h1><p>More</p></body></html>"));
  std::string text = Project(Global("module=\"1\" item=\"7\""),
                             Item("Page", "%base%\\page.htm", "", "module=\"1\" item=\"5\""),
                             "module=\"1\" item=\"7\"");
  text.replace(text.find("<frame-layout />"), 16, "<frame name=\"main\" module=\"1\" item=\"2\" />");
  Load(text);
  const uint32_t itemsOfTheProject = host_.LiveItems();
  Run();
  EXPECT_EQ(host_.LiveItems(), itemsOfTheProject);

  const Lines log = Run();

  EXPECT_EQ(host_.LiveItems(), itemsOfTheProject);
  EXPECT_TRUE(host_.Lines("ERROR: ").empty()) << (log.empty() ? "" : log.back());
}

// The publishing program builds one project again and again in one
// process: the marks of a build (a footer's style rule made, a fixed file
// name given) sit on records of the property lists too, and must not carry
// over into the next build.
TEST_F(BuildDriver, TwoBuildsInOneProcessWriteTheSameOutput) {
  ASSERT_TRUE(tsltest::WriteFileBytes(
      folder_.file("page.htm"),
      "<html><head><style>h1 {mso-outline-level:1;}</style></head><body>"
      "<h1>One</h1><p>Text</p><h1>Two</h1><p>More</p></body></html>"));
  const std::string layout =
      "      <file-layout>\r\n        <page-styles>\r\n"
      "          <class tag=\"h1\" style=\"heading 1\">\r\n"
      "            <footers>\r\n              <headfoot module=\"1\" item=\"9\" />\r\n"
      "              <properties>\r\n                <css-rules>\r\n"
      "                  <css-rule name=\"color\" value=\"red\" />\r\n"
      "                </css-rules>\r\n              </properties>\r\n"
      "            </footers>\r\n"
      "            <page-properties />\r\n            <properties>\r\n"
      "              <output-filename type=\"2\" src=\"fixed\" ext=\".htm\" />\r\n"
      "            </properties>\r\n          </class>\r\n"
      "          <properties>\r\n            <action type=\"#00000005\" level=\"1\" />\r\n"
      "          </properties>\r\n"
      "        </page-styles>\r\n      </file-layout>\r\n";
  std::string text = Project(Global("module=\"1\" item=\"7\""),
                             Item("Page", "%base%\\page.htm", "", "module=\"1\" item=\"5\"") + layout,
                             "module=\"1\" item=\"7\"");
  text.replace(text.find("<frame-layout />"), 16, "<frame name=\"main\" module=\"1\" item=\"2\" />");
  Load(text);

  const auto snapshot = [&] {
    std::vector<std::pair<std::string, std::string>> files;
    WIN32_FIND_DATAA found;
    const tsl::FindHandle search(FindFirstFileA((Output() + "\\*").c_str(), &found));
    if (!search) return files;
    do {
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        files.emplace_back(found.cFileName, tsltest::ReadFileBytes(Output() + "\\" + found.cFileName));
    } while (FindNextFileA(search.get(), &found));
    std::sort(files.begin(), files.end());
    return files;
  };
  const Lines first = Run();
  const auto firstFiles = snapshot();
  ASSERT_TRUE(host_.Lines("ERROR: ").empty()) << (first.empty() ? "" : first.back());
  // The first topic is the home page; the second gets the fixed name.
  ASSERT_TRUE(tsltest::FileExists(Output() + "\\fixed.htm"));

  const Lines second = Run();
  EXPECT_EQ(second, first);
  EXPECT_EQ(snapshot(), firstFiles);
}

// What the build's progress shows while it reads the second document of
// its first pass: the first document is saved anew then.
struct SavedDuringTheBuild {
  std::string first, second, text;
  bool saved = false;
};
SavedDuringTheBuild* g_saved = nullptr;

void TSL_API SaveFirstWhileSecondIsRead(LPCSTR text, int, int, HINSTANCE module, UINT) {
  if (!g_saved || g_saved->saved || !module || !text || g_saved->second != text) return;
  g_saved->saved = tsltest::WriteFileBytes(g_saved->first, g_saved->text);
}

TEST_F(BuildDriver, ADocumentSavedDuringABuildIsConvertedFromWhatItsFirstPassRead) {
  // The first pass names the topics and makes the contents; the second
  // writes the pages: both read one text, whenever the author saves.
  const char* const kPage =
      "<html><head><style>h1 {mso-outline-level:1;}</style></head><body>"
      "<h1>%s</h1><p>%s</p></body></html>";
  const auto page = [&](const char* title, const char* words) {
    std::string text = kPage;
    text.replace(text.find("%s"), 2, title);
    text.replace(text.find("%s"), 2, words);
    return text;
  };
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("first.htm"), page("Harbour", "Original beacon words")));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("second.htm"), page("Anchor", "Windlass words")));
  std::string text = Project(Global("module=\"1\" item=\"7\""),
                             Item("First", "%base%\\first.htm", "", "module=\"1\" item=\"5\"") +
                                 Item("Second", "%base%\\second.htm", "", "module=\"1\" item=\"5\""),
                             "module=\"1\" item=\"7\"");
  text.replace(text.find("<frame-layout />"), 16, "<frame name=\"main\" module=\"1\" item=\"2\" />");
  Load(text);

  SavedDuringTheBuild saved{folder_.file("first.htm"), folder_.file("second.htm"),
                            page("Harbour", "Changed beacon words")};
  g_saved = &saved;
  host_.table.ShowProgress = SaveFirstWhileSecondIsRead;
  const Lines log = Run();
  g_saved = nullptr;
  ASSERT_TRUE(saved.saved) << "the second document's reading was never shown";
  ASSERT_TRUE(host_.Lines("ERROR: ").empty()) << (log.empty() ? "" : log.back());

  std::string pages;
  WIN32_FIND_DATAA found;
  const tsl::FindHandle search(FindFirstFileA((Output() + "\\*.htm").c_str(), &found));
  ASSERT_TRUE(search);
  do {
    pages += tsltest::ReadFileBytes(Output() + "\\" + found.cFileName);
  } while (FindNextFileA(search.get(), &found));
  EXPECT_NE(pages.find("Original beacon words"), std::string::npos);
  EXPECT_EQ(pages.find("Changed beacon words"), std::string::npos);
  EXPECT_NE(pages.find("Windlass words"), std::string::npos);
}

TEST_F(BuildDriver, AHomePageNameOrExtensionThatIsAPathIsReplacedAndNothingThereDeleted) {
  // The home page is written, and an old one replaced, where its name
  // says; each of these would reach out\victim.htm, beside the output
  // folder out\deep.
  const std::string out = folder_.file("out");
  CreateDirectoryA(out.c_str(), nullptr);
  const std::string victim = out + "\\victim.htm";
  const struct {
    std::string attributes;
    std::string warning;
    std::string page;
  } cases[] = {
      {"name=\"..\\victim\"",
       "WARNING: The home page name \"..\\victim\" is not a plain file name; \"default\" is used.",
       "default.htm"},
      {"name=\"victim\" ext=\"\\..\\..\\victim.htm\"",
       "WARNING: The page extension \"\\..\\..\\victim.htm\" is not a dot followed by letters or "
       "digits; \".htm\" is used.",
       "victim.htm"},
      {"ext=\".htm\\..\\..\\..\\victim.htm\"",
       "WARNING: The page extension \".htm\\..\\..\\..\\victim.htm\" is not a dot followed by "
       "letters or digits; \".htm\" is used.",
       "default.htm"},
      {"name=\"nul\"",
       "WARNING: The home page name \"nul\" is not a plain file name; \"default\" is used.",
       "default.htm"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    ASSERT_TRUE(tsltest::WriteFileBytes(victim, "keep"));
    const Lines log = Build(Project(Global("module=\"30\" item=\"1\" src=\"" + out + "\\deep\" " +
                                           c.attributes),
                                    Item("One", "%base%\\one.fake")));
    EXPECT_NE(std::find(log.begin(), log.end(), c.warning), log.end());
    EXPECT_EQ(tsltest::ReadFileBytes(victim), "keep");
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "engine EXTM_SETUP services filled output " + out + "\\deep\\ page " + c.page +
                            " size 256"),
              log.end());
    EXPECT_EQ(log.back(), "engine EXTM_FINISH contents One");
  }
}

TEST_F(BuildDriver, ABuildThatWritesNoTopicPageIsAnError) {
  const Lines log = Build(Project(Global(), Item("Heading only", "", "", "")));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(),
            "ERROR: The build wrote no topic page: the project names no document that could be "
            "converted.");
  EXPECT_TRUE(host_.Lines("engine EXTM_FINISH").empty());
}

TEST_F(BuildDriver, EmptyOrOutOfRangeSettingsGetTheirDefaults) {
  const struct {
    const char* attributes;
    const char* page;
    int size;
  } cases[] = {
      {"", "default.htm", 256},
      {"size=\"300\"", "default.htm", 256},
      {"size=\"5\"", "default.htm", 256},
      {"size=\"8\"", "default.htm", 8},
      {"size=\"256\" name=\"index\" ext=\".html\"", "index.html", 256},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attributes);
    const Lines log = Build(Project(Global("module=\"30\" item=\"1\" " + std::string(c.attributes)),
                                    Item("One", "%base%\\one.fake")));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1], SetupLine(c.page, c.size));
  }
}

}  // namespace

namespace {

// The build's own words for its warnings, without the engine's lines.
Lines Warnings(const Lines& log) {
  Lines warnings;
  for (const std::string& line : log)
    if (line.rfind("WARNING: ", 0) == 0 || line.rfind("ERROR: ", 0) == 0) warnings.push_back(line);
  return warnings;
}

}  // namespace

// A contents entry whose document reader is not installed (a plug-in
// removed, a damaged number) loses its document from the output; the build
// says so once and goes on with the other entries.
TEST_F(BuildDriver, AnEntryWhoseReaderIsNotInstalledIsReportedOnce) {
  const Lines log = Build(Project(Global(), Item("One", "%base%\\one.fake") +
                                                Item("Orphan", "%base%\\two.fake", "",
                                                     "module=\"65535\" item=\"0\"")));
  EXPECT_EQ(Warnings(log),
            Lines{"WARNING: The contents entry \"Orphan\" names a document reader that is not "
                  "installed (module 65535, item 0); its document is not in the output."});
  EXPECT_NE(std::find(log.begin(), log.end(), "engine EXTM_WRITETOPICS pass 2 One"), log.end());
}

// A page the build's writers could not put in place is an error naming the
// page and the reason, found before the build's end: the build fails, its
// engine finishes nothing and the earlier build's pages stay.
TEST_F(BuildDriver, APageItsWritersCouldNotPlaceFailsTheBuildNamingIt) {
  const std::string page =
      "<html><head><style>h1 {mso-outline-level:1;}</style></head><body>"
      "<h1>One</h1><p>Text</p></body></html>";
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("page.htm"), page));
  ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("later.htm"), page));
  const auto project = [&](const std::string& items) {
    std::string text = Project(Global("module=\"1\" item=\"7\""), items, "module=\"1\" item=\"7\"");
    text.replace(text.find("<frame-layout />"), 16, "<frame name=\"main\" module=\"1\" item=\"2\" />");
    return text;
  };
  const std::string first = Item("Page", "%base%\\page.htm", "", "module=\"1\" item=\"5\"");
  const std::string second = Item("Later", "%base%\\later.htm", "", "module=\"1\" item=\"5\"");
  Build(project(first));
  ASSERT_TRUE(host_.Lines("ERROR: ").empty());
  std::vector<std::string> before = tsltest::ListFolder(Output());

  // The next build's new page finds no staging folder to be written in:
  // a file of the author's stands in its place.
  const std::string blocking = Output() + "\\" + tsl::kStagingFolderName;
  ASSERT_TRUE(tsltest::WriteFileBytes(blocking, "the author's"));
  before.push_back(tsl::kStagingFolderName);
  std::sort(before.begin(), before.end());
  host_.ClearErrors();
  Build(project(first + second));
  const std::vector<std::string> errors = host_.Lines("ERROR: ");
  ASSERT_FALSE(errors.empty());
  const std::string failed = Output() + "\\Later.htm";
  EXPECT_NE(errors.front().find(failed), std::string::npos) << errors.front();
  EXPECT_NE(errors.front().find(tsl::SystemErrorText(ERROR_PATH_NOT_FOUND)), std::string::npos) << errors.front();
  EXPECT_TRUE(host_.Lines("engine EXTM_FINISH").empty());
  EXPECT_FALSE(tsltest::FileExists(failed));
  EXPECT_EQ(tsltest::ListFolder(Output()), before);
  EXPECT_EQ(tsltest::ReadFileBytes(blocking), "the author's");
}
