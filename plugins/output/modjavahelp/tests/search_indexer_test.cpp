// The search step: the indexer's configuration names the build's pages,
// the JavaHelp indexer runs in the output folder through java.exe, an old
// search database goes first, and a missing indexer is a warning.
#include <gtest/gtest.h>

#include <string>

#include "common/files/temporary_file.h"
#include "common/settings/settings.h"
#include "common/tests/support/names_made.h"
#include "common/text/system_error_text.h"
#include "plugins/output/modjavahelp/tests/help_set_double.h"

namespace {

using namespace modjavahelp;
using jhtest::HelpSetDouble;

constexpr uint32_t kKeepIntermediateFiles = 4;

// The program folder the step finds the indexer in: ProgramDir in a
// private registry.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& folder) {
    EXPECT_TRUE(registry_.active());
    EXPECT_TRUE(WriteOption(folder.c_str(), "ProgramDir")) << folder;
  }

 private:
  tsltest::PrivateUserRegistry registry_;
};

std::string BinFolder() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, sizeof path);
  std::string folder = path;
  return folder.substr(0, folder.find_last_of('\\'));
}

void AddPages(HelpSetDouble& help) {
  const std::string output = help.build().output();
  tsltest::WriteFileBytes(output + "Zebra page.htm",
                          "<html><body><p>The striped zebra grazes.</p></body></html>");
  CreateDirectoryA((output + "sub").c_str(), nullptr);
  tsltest::WriteFileBytes(output + "sub\\lion.htm",
                          "<html><body><p>A lion sleeps.</p></body></html>");
  // Chinese, which the indexer reads through a search copy.
  tsltest::WriteFileBytes(output + "sub\\\xE6\x96\x91\xE9\xA9\xAC.htm",
                          "<html><body><p>\xE6\x96\x91\xE9\xA9\xAC\xE5\x90\x83\xE8\x8D\x89</p></body></html>");
  help.AddOutputFile("Zebra page.htm");
  help.AddOutputFile("sub\\lion.htm");
  help.AddOutputFile("sub\\\xE6\x96\x91\xE9\xA9\xAC.htm");
  help.AddOutputFile("Images/toolbar.png");
  help.AddOutputFile("manual.css");
}

TEST(SearchIndexer, WithoutTheIndexerTheOldDatabaseIsGoneAndAWarningSaysSo) {
  HelpSetDouble help;
  ASSERT_TRUE(help.ok());
  tsltest::TempDir program;
  ProgramFolder folder(program.path());
  AddPages(help);
  const std::string output = help.build().output();
  CreateDirectoryA((output + "JavaHelpSearch").c_str(), nullptr);
  tsltest::WriteFileBytes(output + "JavaHelpSearch\\DOCS", "old");
  ASSERT_TRUE(tsltest::WriteFileBytes(output + "JavaHelpSearch.cfg", "File old.htm\r\n"));

  const tsltest::NamesMade made = tsltest::NamesMadeDuring(output.substr(0, output.size() - 1),
                                                           [&] { RunJavaHelpIndexer(help.context()); });
  EXPECT_EQ(help.build().host().Lines("WARNING: "),
            std::vector<std::string>{"WARNING: Can't find the JavaHelp indexer (jhindexer.jar)"});
  EXPECT_FALSE(tsltest::FileExists(output + "JavaHelpSearch"));
  // The earlier run's configuration was replaced by one written whole in
  // the output's staging folder: no unfinished file ever stood among the
  // output's (where a build stopped while it wrote would have left it).
  ASSERT_TRUE(made.watched);
  for (const std::string& name : made.names) EXPECT_EQ(name.find(".$$$"), std::string::npos) << name;
  EXPECT_FALSE(tsltest::FileExists(output + tsl::kStagingFolderName));

  // The folder without its drive, "/" between folders; the pages alone.
  std::string folderLine = output.substr(2);
  for (char& c : folderLine)
    if (c == '\\') c = '/';
  EXPECT_EQ(help.Read("JavaHelpSearch.cfg"),
            "IndexRemove " + folderLine +
                "\r\nIndexRemove JavaHelpSearch/pages/\r\nFile Zebra page.htm\r\nFile sub/lion.htm\r\n"
                "File JavaHelpSearch/pages/sub/\xE6\x96\x91\xE9\xA9\xAC.htm\r\n");
}

// A configuration of an earlier run that cannot be replaced (it is marked
// read-only) stays as it was, the step says which file and why, and the
// indexer does not run on it: the old search stays too.
TEST(SearchIndexer, AConfigurationThatCannotBeReplacedStopsTheStep) {
  HelpSetDouble help;
  ASSERT_TRUE(help.ok());
  ProgramFolder folder(BinFolder());
  AddPages(help);
  const std::string output = help.build().output();
  const std::string configuration = output + "JavaHelpSearch.cfg";
  ASSERT_TRUE(tsltest::WriteFileBytes(configuration, "File old.htm\r\n"));
  ASSERT_TRUE(SetFileAttributesA(configuration.c_str(), FILE_ATTRIBUTE_READONLY));
  CreateDirectoryA((output + "JavaHelpSearch").c_str(), nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(output + "JavaHelpSearch\\DOCS", "old"));

  RunJavaHelpIndexer(help.context());
  EXPECT_EQ(help.build().host().Lines("ERROR: "),
            std::vector<std::string>{"ERROR: Can't create \"" + configuration +
                                     "\": " + std::string(tsl::kFileReadOnlyText)});
  EXPECT_EQ(help.Read("JavaHelpSearch.cfg"), "File old.htm\r\n");
  EXPECT_EQ(help.Read("JavaHelpSearch\\DOCS"), "old");
  ASSERT_TRUE(SetFileAttributesA(configuration.c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST(SearchIndexer, TheIndexerBuildsTheDatabaseOfThePages) {
  struct Case {
    uint32_t attr;
    bool keepsFiles;
  } cases[] = {{0, false}, {kKeepIntermediateFiles, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attr);
    HelpSetDouble help;
    ASSERT_TRUE(help.ok());
    ProgramFolder folder(BinFolder());
    RecordData<GlobalPropertiesData>(help.build().global())->attr = c.attr;
    AddPages(help);
    char before[MAX_PATH];
    GetCurrentDirectoryA(sizeof before, before);

    RunJavaHelpIndexer(help.context());
    EXPECT_TRUE(help.build().host().Lines("WARNING: ").empty())
        << help.build().host().Lines("WARNING: ")[0];
    const std::string output = help.build().output();
    for (const char* part : {"DOCS", "OFFSETS", "POSITIONS", "SCHEMA", "TMAP"})
      EXPECT_TRUE(tsltest::FileExists(output + "JavaHelpSearch\\" + part)) << part;
    EXPECT_EQ(tsltest::FileExists(output + "JavaHelpSearch.cfg"), c.keepsFiles);
    // The search copy served the indexer only.
    EXPECT_EQ(tsltest::FileExists(output + "JavaHelpSearch\\pages\\sub\\\xE6\x96\x91\xE9\xA9\xAC.htm"),
              c.keepsFiles);
    EXPECT_EQ(tsltest::FileExists(output + "JavaHelpSearch.log"), c.keepsFiles);
    if (c.keepsFiles) {
      const std::string log = help.Read("JavaHelpSearch.log");
      EXPECT_NE(log.find("Zebra page.htm"), std::string::npos) << log;
      EXPECT_NE(log.find("sub/lion.htm"), std::string::npos) << log;
    }
    char after[MAX_PATH];
    GetCurrentDirectoryA(sizeof after, after);
    EXPECT_STREQ(after, before);
  }
}

}  // namespace
