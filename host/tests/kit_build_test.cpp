// A kit project built in this process as the kit builds it inside Word:
// read through the kit's own reader, handed to modbase's internal proc.
// The example's kit projects (examples/manual/kit) are built in a copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "interfaces/record_types.h"
#include "common/helpdata/image_map_page.h"
#include "common/settings/settings.h"
#include "common/text/text_compare.h"
#include "common/tests/support/author_files.h"
#include "common/tests/support/program_folder.h"
#include "common/tests/support/held_file.h"
#include "common/tests/support/test_support.h"
#include "engine_context_double.h"
#include "host_binding.h"
#include "interfaces/tslzep.h"
#include "interfaces/record_flags.h"

namespace {

class KitBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    // The kit's pages link the runtime script of the program folder, as an
    // installation names it; the test's own registry says so whatever
    // another test left in the machine's.
    ASSERT_TRUE(registry_.active());
    ASSERT_EQ(WriteOption(tsltest::TestProgramFolder().c_str(), "ProgramDir"), 1);
    const char* examples = getenv("TSL_EXAMPLES");
    ASSERT_NE(examples, nullptr);
    copy_ = folder_.path() + "\\manual";
    ASSERT_EQ(CopyDirectory((std::string(examples) + "\\manual").c_str(), copy_.c_str()), 0);
    ASSERT_EQ(host_.Bind(), 1);
    host_.LoadModules();
    kit_ = LoadLibraryA(kTslZepFileName);
    ASSERT_NE(kit_, nullptr);
    const auto registerTypes = reinterpret_cast<ZepRegisterAllRecordHandlersProc>(
        reinterpret_cast<void*>(GetProcAddress(kit_, "ZepRegisterAllRecordHandlers")));
    ASSERT_NE(registerTypes, nullptr);
    registerTypes(&host_.table);
  }
  void TearDown() override {
    if (project_) host_.table.DeleteAllFromLinkedList(&project_);
  }
  RecordNode* Read(const std::string& path) {
    const auto read = reinterpret_cast<ZepReadProjectProc>(
        reinterpret_cast<void*>(GetProcAddress(kit_, "ZepReadProject")));
    if (!read || !read(&host_.table, &project_, path.c_str())) return nullptr;
    return project_;
  }
  void Build(const std::string& path) {
    host_.Internal(EXTM_BUILD, reinterpret_cast<WPARAM>(project_),
                   reinterpret_cast<LPARAM>(path.c_str()));
  }
  ZepCompilersData* OutputSettings() {
    return RecordData<ZepCompilersData>(RecordData<ZepProjectData>(project_)->compilers);
  }
  // Replaces the first occurrence of from in the copied project file.
  void EditProject(const char* name, const std::string& from, const std::string& to) {
    const std::string path = copy_ + "\\kit\\" + name;
    std::string text = tsltest::ReadFileBytes(path);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    ASSERT_TRUE(tsltest::WriteFileBytes(path, text));
  }
  // Reads the project whose file has one text replaced; the file itself
  // stays as it was.
  RecordNode* ReadEdited(const char* name, const std::string& from, const std::string& to) {
    if (project_) host_.table.DeleteAllFromLinkedList(&project_);
    EditProject(name, from, to);
    RecordNode* read = Read(copy_ + "\\kit\\" + name);
    EditProject(name, to, from);
    host_.log.clear();
    host_.ClearErrors();
    return read;
  }
  // The master's project file with "clear the output folder first" set, as
  // the author sets it on the output page.
  void SetMasterClearsOutput() {
    EditProject("manual.zep", "<zepcompilers module=\"1\"", "<zepcompilers attr=\"#00000002\" module=\"1\"");
  }
  std::vector<int32_t> LinkIds() {
    std::vector<int32_t> ids;
    RecordNode* links = RecordData<ZepProjectData>(project_)->links;
    for (RecordNode* link = links ? links->child : nullptr; link; link = link->next)
      ids.push_back(RecordData<ZepLinkData>(link)->id);
    return ids;
  }

  tsltest::PrivateUserRegistry registry_;
  tsltest::TempDir folder_;
  std::string copy_;
  hosttest::HostBinding host_;
  HMODULE kit_ = nullptr;
  RecordNode* project_ = nullptr;
};

TEST_F(KitBuild, AFullBuildWritesTheTopicsAndDropsTheLinksNoPageUsed) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  ASSERT_EQ(LinkIds(), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  Build(path);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  // The first topic of the contents is the start page of a site without
  // frames; the others are named after their titles.
  const std::string output = copy_ + "\\kit\\Output files\\";
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
  EXPECT_TRUE(tsltest::FileExists(output + "Installing Tessaline.htm"));
  EXPECT_FALSE(tsltest::FileExists(output + "Getting started.htm"));
  // Link 5 is in no document: gone, and its id free again.
  EXPECT_EQ(LinkIds(), (std::vector<int32_t>{1, 2, 3, 4, 6, 7}));
  EXPECT_EQ(RecordData<ZepProjectData>(project_)->lnk, 7);
  // Every topic was met in its document.
  RecordNode* first = RecordData<ZepProjectData>(project_)->inToc->child;
  EXPECT_NE(RecordData<ZepTopicData>(first)->document, nullptr);
  EXPECT_NE(first->flags & RECORD_USED, 0u);
}

// A build that cannot convert a document keeps the pages an earlier build
// made of it: a page goes only when a build that completes did not write
// it again.
TEST_F(KitBuild, ABuildThatCannotConvertADocumentKeepsItsEarlierPages) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  Build(path);
  ASSERT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  const std::string output = copy_ + "\\kit\\Output files\\";
  const std::vector<std::string> pages = {"Working with projects.htm", "Building the help site.htm",
                                          "Testing the output.htm"};
  std::vector<std::string> earlier;
  for (const std::string& page : pages) {
    earlier.push_back(tsltest::ReadFileBytes(output + page));
    ASSERT_NE(earlier.back(), "") << page;
  }
  // The author moved the document those pages come from away.
  const std::string document = copy_ + "\\kit\\Documents\\working_with_projects.htm";
  const std::string moved = copy_ + "\\working_with_projects.htm";
  ASSERT_TRUE(MoveFileA(document.c_str(), moved.c_str()));
  host_.log.clear();
  host_.ClearErrors();
  Build(path);
  const std::vector<std::string> errors = host_.Lines("ERROR: ");
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("working_with_projects.htm"), std::string::npos) << errors[0];
  for (size_t i = 0; i < pages.size(); ++i)
    EXPECT_TRUE(tsltest::ReadFileBytes(output + pages[i]) == earlier[i]) << pages[i] << " is gone or changed";
  // With the document back the build completes and writes them again.
  ASSERT_TRUE(MoveFileA(moved.c_str(), document.c_str()));
  host_.log.clear();
  host_.ClearErrors();
  Build(path);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  for (const std::string& page : pages) EXPECT_TRUE(tsltest::FileExists(output + page)) << page;
}

// A picture no page uses goes, and so does the map page beside its image;
// an image named relative to the project has its map page in the
// project's folder, whatever folder the process happens to be in. A page
// of that name that is not the editor's map page is the author's and
// stays.
TEST_F(KitBuild, AnUnusedPicturesMapPageIsFoundBesideItsImageInTheProject) {
  EditProject("manual.zep", "</zeppictures>",
              "<zeppicture id=\"9\" target=\"1\" file=\"shot.png\" />"
              "<zeppicture id=\"10\" target=\"1\" file=\"photo.png\" /></zeppictures>");
  const std::string kit = copy_ + "\\kit\\";
  ASSERT_EQ(WriteImageMapFile((kit + "shot.htm").c_str(), (kit + "shot.png").c_str(), nullptr), 1);
  const std::string own = "<html><body><img src=\"photo.png\"><p>My photo</p></body></html>";
  ASSERT_TRUE(tsltest::WriteFileBytes(kit + "photo.htm", own));
  ASSERT_TRUE(tsltest::WriteFileBytes(kit + "Documents\\shot.htm", "an author's page"));
  // The author's other files in the project's folder, some named like
  // pictures' pages and the suite's temporary files, are none of the
  // tidy's business.
  const tsltest::AuthorFiles authors(copy_ + "\\kit", {"Images\\logo.htm", "photo.htm.bak", "shot.htm.old"});
  ASSERT_TRUE(authors.written());
  const std::string path = kit + "manual.zep";
  ASSERT_NE(Read(path), nullptr);
  char current[MAX_PATH] = "";
  GetCurrentDirectoryA(MAX_PATH, current);
  ASSERT_TRUE(SetCurrentDirectoryA((kit + "Documents").c_str()));
  Build(path);
  SetCurrentDirectoryA(current);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  std::vector<int32_t> pictures;
  for (RecordNode* r = RecordData<ZepProjectData>(project_)->pictures->child; r; r = r->next)
    pictures.push_back(RecordData<ZepPictureData>(r)->id);
  EXPECT_EQ(pictures, std::vector<int32_t>{1});
  EXPECT_FALSE(tsltest::FileExists(kit + "shot.htm"));
  EXPECT_EQ(tsltest::ReadFileBytes(kit + "Documents\\shot.htm"), "an author's page");
  EXPECT_EQ(tsltest::ReadFileBytes(kit + "photo.htm"), own);
  EXPECT_EQ(authors.Lost(), std::vector<std::string>{});
}

TEST_F(KitBuild, TheSlaveBuildsIntoTheMastersOutputWithTheMastersSettings) {
  const std::string path = copy_ + "\\kit\\reference.zep";
  ASSERT_NE(Read(path), nullptr);
  Build(path);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  const std::string output = copy_ + "\\kit\\Output files\\reference\\";
  EXPECT_TRUE(tsltest::FileExists(output + "Reference.htm"));
  EXPECT_TRUE(tsltest::FileExists(output + "Keyboard shortcuts.htm"));
  // The master names its first topic the start page; the slave's link to
  // it says so.
  const std::string page = tsltest::ReadFileBytes(output + "Reference.htm");
  EXPECT_NE(page.find("../default.htm\">Getting"), std::string::npos) << page;
}

TEST_F(KitBuild, AMissingKitProjectFieldIsReportedWithItsLocator) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  // The button's record is gone from the project: its field is reported.
  RecordNode* buttons = RecordData<ZepProjectData>(project_)->buttons;
  host_.table.DeleteAllFromLinkedList(&buttons->child);
  Build(path);
  const std::vector<std::string> warnings = host_.Lines("WARNING: ");
  EXPECT_NE(std::find(warnings.begin(), warnings.end(),
                      "WARNING: (BTN00000001) - Button not in project"),
            warnings.end());
}

// What an earlier build, the slave projects and the author left in the
// output folder, and whether a build that clears the folder keeps it.
struct LeftOver {
  const char* path;  // relative to the output folder; a trailing '\\' makes a folder
  bool kept;
};

void Plant(const std::string& root, const std::vector<LeftOver>& entries) {
  for (const LeftOver& entry : entries) {
    const std::string path = root + entry.path;
    if (path.back() == '\\') {
      ASSERT_TRUE(CreatePath(path.c_str()));
      ASSERT_TRUE(tsltest::WriteFileBytes(path + "inside.htm", "old"));
    } else {
      ASSERT_TRUE(CreatePath(path.substr(0, path.find_last_of('\\')).c_str()));
      ASSERT_TRUE(tsltest::WriteFileBytes(path, "old"));
    }
  }
}

void ExpectKept(const std::string& root, const std::vector<LeftOver>& entries) {
  for (const LeftOver& entry : entries) {
    const std::string path = root + entry.path;
    const bool there = path.back() == '\\' ? tsltest::FileExists(path + "inside.htm")
                                           : tsltest::FileExists(path);
    EXPECT_EQ(there, entry.kept) << entry.path;
  }
}

TEST_F(KitBuild, ClearingAMastersOutputKeepsWhatItsSlavesBuiltThere) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  // An earlier build made the output folder.
  Build(path);
  OutputSettings()->attr |= GLOBAL_CLEAR_OUTPUT;
  const std::string output = copy_ + "\\kit\\Output files\\";
  const std::vector<LeftOver> entries = {
      {"Reference\\", true},         // the slave's folder, its name in any case
      {"REFERENCE.CHM", true},       // the slave's compiled help
      {"Execute\\", true},           // files that links run
      {".svn\\", true},              // a folder whose name begins with '.'
      {"Removed topic.htm", false},  // a page of an earlier build
      {"reference.htm", false},      // only the slave's .chm file is kept
      {"Old pictures\\", false},
      {"Old pictures\\nested\\", false},
  };
  Plant(output, entries);
  Build(path);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  ExpectKept(output, entries);
  EXPECT_TRUE(tsltest::FileExists(output + "default.htm"));
}

// When a file of the new output cannot take its place (the start page
// held open by a viewer), the old output stays whole: the held page keeps
// its old form, nothing the new output lacks goes (neither what is kept,
// the slaves' output and "Execute", nor what would have gone), and the new
// output's folder goes. A file named like the folder an earlier version
// moved the old output aside to is no concern of the build's.
TEST_F(KitBuild, AFileThatCannotBeReplacedLeavesTheOldOutputWhole) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  Build(path);
  OutputSettings()->attr |= GLOBAL_CLEAR_OUTPUT;
  const std::string folder = copy_ + "\\kit\\Output files";
  const std::vector<LeftOver> entries = {
      {"Reference\\", true},
      {"REFERENCE.CHM", true},
      {"Execute\\", true},
      {".svn\\", true},
      {"Removed topic.htm", true},
      {"Old pictures\\nested\\", true},
  };
  Plant(folder + "\\", entries);
  const std::string beside = folder + ".tessaline-old";
  ASSERT_TRUE(tsltest::WriteFileBytes(beside, "someone's file"));
  const std::string start = folder + "\\default.htm";
  const std::string oldStart = tsltest::ReadFileBytes(start);
  ASSERT_NE(oldStart, "");
  host_.log.clear();
  host_.ClearErrors();
  {
    tsltest::HeldFile held(start);
    ASSERT_TRUE(held.held());
    Build(path);
  }
  const std::vector<std::string> errors = host_.Lines("ERROR: ");
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_NE(errors[0].find("\"" + start + "\""), std::string::npos) << errors[0];
  for (const LeftOver& entry : entries) {
    const std::string planted = folder + "\\" + entry.path;
    EXPECT_EQ(tsltest::ReadFileBytes(planted.back() == '\\' ? planted + "inside.htm" : planted), "old")
        << entry.path;
  }
  EXPECT_EQ(tsltest::ReadFileBytes(start), oldStart);
  EXPECT_FALSE(tsltest::FileExists(folder + ".tessaline-new"));
  EXPECT_EQ(tsltest::ReadFileBytes(beside), "someone's file");
}

TEST_F(KitBuild, ClearingASlavesOutputKeepsOnlyDotFoldersAndExecute) {
  SetMasterClearsOutput();
  const std::string path = copy_ + "\\kit\\reference.zep";
  ASSERT_NE(Read(path), nullptr);
  // The slave takes the master's settings, its "clear" flag among them.
  EXPECT_EQ(OutputSettings()->attr & GLOBAL_CLEAR_OUTPUT, 0u);
  const std::string master = copy_ + "\\kit\\Output files\\";
  const std::string output = master + "reference\\";
  // An earlier build made the output folder (and its master's).
  Build(path);
  const std::vector<LeftOver> entries = {
      {"Execute\\", true},
      {".cache\\", true},
      {"Old page.htm", false},
      {"reference.chm", false},
      {"reference\\", false},  // a slave keeps nothing for slaves of its own
      {"Pictures\\", false},
  };
  Plant(output, entries);
  const std::vector<LeftOver> masters = {{"default.htm", true}, {"Other page.htm", true}};
  Plant(master, masters);
  Build(path);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  ExpectKept(output, entries);
  // The master's own pages around the slave's folder are not the slave's.
  ExpectKept(master, masters);
  EXPECT_TRUE(tsltest::FileExists(output + "Reference.htm"));
}

TEST_F(KitBuild, AnOutputFolderThatHoldsTheProjectIsNeverCleared) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  OutputSettings()->attr |= GLOBAL_CLEAR_OUTPUT;
  struct Case {
    std::string folder;
    const char* report;
  } cases[] = {
      {copy_ + "\\kit", "it is or holds"},
      {copy_, "it is or holds"},
      {copy_ + "\\kit\\", "it is or holds"},
  };
  for (const Case& c : cases) {
    host_.log.clear();
    host_.ClearErrors();
    lstrcpynA(OutputSettings()->src, c.folder.c_str(), sizeof(OutputSettings()->src));
    Build(path);
    const std::vector<std::string> errors = host_.Lines("ERROR: ");
    ASSERT_EQ(errors.size(), 1u) << c.folder;
    EXPECT_NE(errors[0].find(c.report), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Nothing was deleted"), std::string::npos) << errors[0];
    // The project and its documents are all still there.
    EXPECT_TRUE(tsltest::FileExists(path)) << c.folder;
    EXPECT_TRUE(tsltest::FileExists(copy_ + "\\kit\\reference.zep")) << c.folder;
    EXPECT_TRUE(tsltest::FileExists(copy_ + "\\kit\\Documents\\reference.htm")) << c.folder;
    EXPECT_TRUE(tsltest::FileExists(copy_ + "\\manual.tsl")) << c.folder;
  }
}

// A kit project's documents and pictures lie in folders of their own
// beside the project, where an output folder may lie too: none of them,
// however it is spelled, is cleared, nor a folder a build did not make.
TEST_F(KitBuild, TheDocumentsAndPicturesAreNeverCleared) {
  const std::string kit = copy_ + "\\kit";
  const std::string documents = kit + "\\Documents";
  const std::string pictures = kit + "\\Screens";
  const std::string path = kit + "\\manual.zep";
  const std::vector<std::string> files = {documents + "\\getting_started.htm",
                                          documents + "\\reference.htm",
                                          pictures + "\\01 Getting started.jpg", path};
  // The folder the program works in is another.
  const std::string user = folder_.file("user");
  ASSERT_TRUE(CreateDirectoryA(user.c_str(), nullptr));
  char started[MAX_PATH] = "";
  ASSERT_NE(GetCurrentDirectoryA(sizeof(started), started), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA(user.c_str()));
  const struct {
    std::string src;  // as the project file holds it
    const char* refusal;
  } cases[] = {
      {documents, "it is or holds"},
      {"Documents", "it is or holds"},
      {"%base%\\Documents", "it is or holds"},
      {"\\\\?\\" + documents, "it is or holds"},
      {documents + "\\.", "it is or holds"},
      {"Screens\\..\\Documents\\", "it is or holds"},
      {"%base%", "it is or holds"},
      {pictures, "no build made"},
      {"\\\\?\\" + pictures, "no build made"},
      {"Screens", "no build made"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.src);
    ASSERT_NE(ReadEdited("manual.zep", "<zepcompilers module=\"1\"",
                         "<zepcompilers src=\"" + c.src + "\" attr=\"#00000002\" module=\"1\""),
              nullptr);
    Build(path);
    const std::vector<std::string> errors = host_.Lines("ERROR: ");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.refusal), std::string::npos) << errors[0];
    for (const std::string& file : files) EXPECT_TRUE(tsltest::FileExists(file)) << file;
  }
  // A relative folder of its own lies beside the project too, and a build
  // that made it clears it again.
  for (int build = 0; build < 2; ++build) {
    ASSERT_NE(ReadEdited("manual.zep", "<zepcompilers module=\"1\"",
                         "<zepcompilers src=\"Site\" attr=\"#00000002\" module=\"1\""),
              nullptr);
    Build(path);
    EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
    EXPECT_TRUE(tsltest::FileExists(kit + "\\Site\\default.htm"));
    EXPECT_FALSE(tsltest::FileExists(kit + "\\Site\\stale.htm"));
    ASSERT_TRUE(tsltest::WriteFileBytes(kit + "\\Site\\stale.htm", "old"));
  }
  SetCurrentDirectoryA(started);
  EXPECT_FALSE(tsltest::FileExists(user + "\\Site"));
  EXPECT_FALSE(tsltest::FileExists(user + "\\default.htm"));
}

// The output settings' home page name and extension become a path the
// build writes and an old page it deletes: one plain name and one plain
// extension, as in a publishing project.
TEST_F(KitBuild, TheHomePageNameAndExtensionStayPlainNames) {
  const std::string kit = copy_ + "\\kit";
  const std::string path = kit + "\\manual.zep";
  const struct {
    const char* settings;  // replaces name="default" ext=".htm"
    std::string victim;    // the file the setting would reach
    const char* warning;
  } cases[] = {
      {"name=\"..\\..\\x\" ext=\".htm\"", copy_ + "\\x.htm", "is not a plain file name"},
      {"name=\"default\" ext=\"\\..\\..\\x.htm\"", kit + "\\x.htm", "is not a dot followed"},
      {"name=\"C:x\" ext=\".htm\"", "", "is not a plain file name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    if (!c.victim.empty()) {
      ASSERT_TRUE(tsltest::WriteFileBytes(c.victim, "victim"));
    }
    ASSERT_NE(ReadEdited("manual.zep", "name=\"default\" ext=\".htm\"", c.settings), nullptr);
    Build(path);
    EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
    const std::vector<std::string> warnings = host_.Lines("WARNING: ");
    EXPECT_NE(std::find_if(warnings.begin(), warnings.end(),
                           [&](const std::string& line) { return line.find(c.warning) != std::string::npos; }),
              warnings.end());
    if (!c.victim.empty()) {
      EXPECT_EQ(tsltest::ReadFileBytes(c.victim), "victim");
    }
    EXPECT_TRUE(tsltest::FileExists(kit + "\\Output files\\default.htm"));
  }
}

TEST_F(KitBuild, ASlaveWhoseEngineDiffersFromItsMastersIsBuiltWithTheMasters) {
  const std::string path = copy_ + "\\kit\\reference.zep";
  ASSERT_NE(Read(path), nullptr);
  // The slave was set to compiled HTML Help; its master builds a site.
  OutputSettings()->module = 3;
  OutputSettings()->item = 1;
  Build(path);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(host_.Lines("INFO: "),
            std::vector<std::string>{"INFO: Selected compiler differs from that defined in the master project"});
  EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "New target system: Standard Internet Browser"),
            host_.log.end());
  // The project keeps the engine it was built with.
  EXPECT_EQ(OutputSettings()->module, 1);
  EXPECT_EQ(OutputSettings()->item, 7);
  const std::string output = copy_ + "\\kit\\Output files\\reference\\";
  EXPECT_TRUE(tsltest::FileExists(output + "Reference.htm"));
  EXPECT_FALSE(tsltest::FileExists(output + "reference.chm"));
}

TEST_F(KitBuild, ASlaveOfTheMastersEngineReportsNoDifference) {
  const std::string path = copy_ + "\\kit\\reference.zep";
  ASSERT_NE(Read(path), nullptr);
  Build(path);
  EXPECT_EQ(host_.Lines("INFO: "), std::vector<std::string>{});
  for (const std::string& line : host_.log) EXPECT_EQ(line.find("New target system"), std::string::npos) << line;
}

// The example's tabbed topic (manual.zep, "A quick tour"): its tabs, as
// the project file holds them.
constexpr char kTourTabs[] =
    "<zeptabrule name=\"Installing\" topic=\"2\" />\n"
    "            <zeptabrule name=\"Your first project\" topic=\"3\" />\n"
    "            <zeptabrule name=\"Keyboard shortcuts\" topic=\"20\" />\n"
    "            <zeptabrule name=\"Help window\" url=\"file:images\\help_window.png\" />";

// The style sheet's rules whose selector names the element id.
std::string RulesOf(const std::string& sheet, const std::string& id) {
  std::string rules;
  for (size_t start = 0; start < sheet.size();) {
    const size_t end = sheet.find('}', start);
    if (end == std::string::npos) break;
    const std::string rule = sheet.substr(start, end + 1 - start);
    const size_t brace = rule.find('{');
    if (brace != std::string::npos && rule.substr(0, brace).find(id) != std::string::npos)
      rules += rule.substr(rule.find_first_not_of("\r\n")) + "\n";
    start = end + 1;
  }
  return rules;
}

size_t Occurrences(const std::string& text, const std::string& piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++count;
  return count;
}

TEST_F(KitBuild, ATabbedTopicIsAPageOfTabsOverAFrameInItsColours) {
  // Colours of its own: the active tab, the inactive ones and the border.
  EditProject("manual.zep",
              "atext=\"#80000000\" aback=\"#80000000\" itext=\"#80000000\" iback=\"#80000000\" "
              "tbrdr=\"#80000000\" font=\"tahoma\" size=\"8\" />\n        <properties>\n          <zeptabheader>",
              "atext=\"#00000080\" aback=\"#00F0E0D0\" itext=\"#00404040\" iback=\"#00C0C0C0\" "
              "tbrdr=\"#00102030\" font=\"tahoma\" size=\"8\" />\n        <properties>\n          <zeptabheader>");
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  Build(path);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  EXPECT_EQ(host_.Lines("WARNING: "), std::vector<std::string>{});
  EXPECT_NE(std::find(host_.log.begin(), host_.log.end(), "Creating tabbed topics ..."), host_.log.end());
  const std::string output = copy_ + "\\kit\\Output files\\";
  EXPECT_TRUE(enginetest::MatchesGolden(tsltest::ReadFileBytes(output + "A quick tour.htm"),
                                        "kit_tabbed_topic.htm"));
  EXPECT_TRUE(enginetest::MatchesGolden(RulesOf(tsltest::ReadFileBytes(output + "manual.css"), "TOP00000007"),
                                        "kit_tabbed_topic.css"));
  // The file a tab shows is shipped with the site.
  EXPECT_EQ(tsltest::ReadFileBytes(output + "Execute\\help_window.png"),
            tsltest::ReadFileBytes(copy_ + "\\kit\\images\\help_window.png"));
  // The tabbed topic is used: a full build keeps it.
  RecordNode* tour = RecordData<ZepProjectData>(project_)->inToc->child->next->next;
  ASSERT_NE(tour, nullptr);
  EXPECT_EQ(tour->type, REC_ZEP_TOPICTAB);
  EXPECT_NE(tour->flags & RECORD_USED, 0u);
}

TEST_F(KitBuild, TabsThatShowNothingAreReportedAndKeepTheirCells) {
  struct Case {
    const char* what;
    std::string tabs;
    std::vector<std::string> warnings;
    const char* frameSource;  // null: the page has no bar
    int cells;
    int colspan;
  } cases[] = {
      {"a popup topic, then a file",
       "<zeptabrule name=\"A note\" topic=\"8\" /><zeptabrule name=\"Toolbar\" "
       "url=\"file:..\\chapters\\images\\toolbar.png\" />",
       {"WARNING: (TOP00000007) - Tab \"A note\" can't switch in a popup topic"},
       "./Execute/toolbar.png",
       2,
       3},
      {"a topic the project no longer has, then a web page",
       "<zeptabrule name=\"Gone\" topic=\"99\" /><zeptabrule name=\"Web site\" "
       "url=\"https://www.example.com/tessaline/\" />",
       {"WARNING: (TOP00000007) - Topic linked to by tab \"Gone\" not found"},
       "https://www.example.com/tessaline/",
       2,
       3},
      {"a file that is not there, then a topic",
       "<zeptabrule name=\"Missing\" url=\"file:Documents\\missing.png\" /><zeptabrule "
       "name=\"Install\" topic=\"2\" />",
       {"WARNING: (TOP00000007) - File linked to by tab \"Missing\" not found"},
       "file:Documents\\missing.png",
       2,
       4},
      {"no tabs", "", {"WARNING: (TOP00000007) - No tabs defined in topic \"A quick tour\""}, nullptr, 0, 0},
      {"only a tab that shows nothing",
       "<zeptabrule name=\"Gone\" topic=\"99\" />",
       {"WARNING: (TOP00000007) - Topic linked to by tab \"Gone\" not found",
        "WARNING: (TOP00000007) - No tabs defined in topic \"A quick tour\""},
       nullptr,
       0,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_.log.clear();
    host_.ClearErrors();
    if (project_) host_.table.DeleteAllFromLinkedList(&project_);
    tsltest::TempDir folder;
    copy_ = folder.path() + "\\manual";
    ASSERT_EQ(CopyDirectory((std::string(getenv("TSL_EXAMPLES")) + "\\manual").c_str(), copy_.c_str()), 0);
    EditProject("manual.zep", kTourTabs, c.tabs);
    EditProject("manual.zep", "<zeprichtext>", "<zeprichtext><zeptopic id=\"8\" title=\"A note\" style=\"1\" />");
    const std::string path = copy_ + "\\kit\\manual.zep";
    ASSERT_NE(Read(path), nullptr);
    Build(path);
    EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
    std::vector<std::string> warnings;
    for (const std::string& line : host_.Lines("WARNING: "))
      if (line.find("(TOP00000007)") != std::string::npos) warnings.push_back(line);
    EXPECT_EQ(warnings, c.warnings);
    const std::string page = tsltest::ReadFileBytes(copy_ + "\\kit\\Output files\\A quick tour.htm");
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("</body>"), std::string::npos);
    if (!c.frameSource) {
      EXPECT_EQ(page.find("TOP00000007Table"), std::string::npos) << page;
      continue;
    }
    EXPECT_NE(page.find(std::string("src=\"") + c.frameSource + "\""), std::string::npos) << page;
    EXPECT_EQ(Occurrences(page, "onclick=\"JavaScript:ZepTabClick(this,'TOP00000007');\""), size_t(c.cells)) << page;
    EXPECT_NE(page.find("colspan=\"" + std::to_string(c.colspan) + "\""), std::string::npos) << page;
  }
}

TEST_F(KitBuild, ATabsLinkStaysOneStringOfItsScript) {
  EditProject("manual.zep", kTourTabs,
              "<zeptabrule name=\"Quotes\" url=\"http://www.example.com/it's &#34;quoted&#34;\" />");
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  Build(path);
  const std::string page = tsltest::ReadFileBytes(copy_ + "\\kit\\Output files\\A quick tour.htm");
  // The apostrophe cannot end the script's string, nor the quote the attribute.
  EXPECT_NE(page.find("href=\"JavaScript:ZepTabIFrame('TOP00000007','http://www.example.com/it\\'s "
                      "\\&#34;quoted\\&#34;');\""),
            std::string::npos)
      << page;
}

// Without script the tabs cannot switch their frame: the build says so,
// and the page lists what each tab shows, so that the contents' entry and
// every tab's page are reached.
TEST_F(KitBuild, WithoutScriptATabbedTopicListsItsTabsAsLinks) {
  EditProject("manual.zep", "<zepcompilers module=\"1\"", "<zepcompilers coding=\"2\" module=\"1\"");
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  Build(path);
  std::vector<std::string> warnings;
  for (const std::string& line : host_.Lines("WARNING: "))
    if (line.find("(TOP00000007)") != std::string::npos) warnings.push_back(line);
  EXPECT_EQ(warnings, std::vector<std::string>{
                          "WARNING: (TOP00000007) - Tabbed topics require JavaScript support to work"});
  const std::string page = tsltest::ReadFileBytes(copy_ + "\\kit\\Output files\\A quick tour.htm");
  ASSERT_FALSE(page.empty());
  EXPECT_EQ(page.find("<script"), std::string::npos) << page;
  EXPECT_EQ(page.find("JavaScript:"), std::string::npos) << page;
  EXPECT_EQ(page.find("<iframe"), std::string::npos) << page;
  for (const char* link : {"<a href=\"Installing%20Tessaline.htm\">Installing</a>",
                           "<a href=\"Your%20first%20project.htm\">Your first project</a>",
                           "<a href=\"./reference/Keyboard%20shortcuts.htm\">Keyboard shortcuts</a>",
                           "<a href=\"./Execute/help_window.png\">Help window</a>"})
    EXPECT_NE(page.find(link), std::string::npos) << link << "\n"
                                                  << page;
  EXPECT_TRUE(tsltest::FileExists(copy_ + "\\kit\\Output files\\Execute\\help_window.png"));
  EXPECT_TRUE(tsltest::FileExists(copy_ + "\\kit\\Output files\\default.htm"));
}

TEST_F(KitBuild, APreviewBuildsItsTopicAndPutsPlaceholdersForTheOthers) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  auto* kit = RecordData<ZepProjectData>(project_);
  // The kit hands over the document that holds the topic to preview.
  RecordNode* other = kit->documents->child;
  host_.table.UnlinkFromLinkedList(&kit->documents->child, other, other, 0);
  RecordNode* chapter = kit->inToc->child->next;  // "Working with projects"
  ASSERT_NE(chapter->child, nullptr);
  kit->previewTopic = chapter->child;  // "Building the help site"
  const std::vector<int32_t> links = LinkIds();
  const int32_t topics = kit->top;
  Build(path);
  host_.table.AppendToLinkedList(&kit->documents->child, kit->documents, other, nullptr);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  const std::string output = copy_ + "\\kit\\Output files\\";
  struct Case {
    const char* page;
    bool placeholder;
  } cases[] = {
      {"default.htm", true},
      {"Installing Tessaline.htm", true},
      {"Your first project.htm", true},
      {"Building the help site.htm", false},
      {"Working with projects.htm", false},  // in the document handed over too
      {"A quick tour.htm", false},           // tabbed topics are written from their records
  };
  for (const Case& c : cases) {
    const std::string page = tsltest::ReadFileBytes(output + c.page);
    ASSERT_FALSE(page.empty()) << c.page;
    EXPECT_EQ(page.find("This page has been excluded from the preview.") != std::string::npos, c.placeholder)
        << c.page;
  }
  EXPECT_TRUE(enginetest::MatchesGolden(tsltest::ReadFileBytes(output + "Installing Tessaline.htm"),
                                        "kit_preview_placeholder.htm"));
  const std::string sheet = tsltest::ReadFileBytes(output + "manual.css");
  for (const char* rule : {"p.ZepPreviewTopic{", "h1.ZepPreviewTopic{", "table.ZepPreviewTopic{"})
    EXPECT_NE(sheet.find(rule), std::string::npos) << rule;
  // A preview deletes no record and moves no counter: link 5, which no
  // page uses, stays.
  EXPECT_EQ(LinkIds(), links);
  EXPECT_EQ(kit->top, topics);
  EXPECT_EQ(kit->lnk, 7);
}

TEST_F(KitBuild, TopicPagesAreNamedAsTheBuildWritesThemWithoutWritingAny) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  ASSERT_NE(Read(path), nullptr);
  host_.Internal(EXTM_SETUPBUILDCONTEXT, reinterpret_cast<WPARAM>(project_),
                 reinterpret_cast<LPARAM>(path.c_str()));
  auto* kit = RecordData<ZepProjectData>(project_);
  const std::string output = copy_ + "\\kit\\Output files";
  // The default output folder stays in the settings, without a backslash.
  EXPECT_EQ(std::string(RecordData<ZepCompilersData>(kit->compilers)->src), output);
  EXPECT_FALSE(tsltest::FileExists(output + "\\default.htm"));
  std::vector<std::pair<RecordNode*, std::string>> pages;
  const std::function<void(RecordNode*)> collect = [&](RecordNode* first) {
    for (RecordNode* r = first; r; r = r->next) {
      if (r->type == REC_ZEP_TOPIC) pages.emplace_back(r, RecordData<ZepTopicData>(r)->page);
      if (r->type == REC_ZEP_TOPICTAB) pages.emplace_back(r, RecordData<ZepTopicTabData>(r)->page);
      collect(r->child);
    }
  };
  collect(kit->topics->child);
  const std::vector<std::string> expected = {
      output + "\\default.htm", output + "\\Installing Tessaline.htm",
      output + "\\Your first project.htm", output + "\\Working with projects.htm",
      output + "\\Building the help site.htm", output + "\\Testing the output.htm",
      output + "\\A quick tour.htm"};
  std::vector<std::string> named;
  for (const auto& page : pages) named.push_back(page.second);
  EXPECT_EQ(named, expected);
  // The build writes exactly those pages, and gives the topics the same.
  Build(path);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  for (const auto& page : pages) {
    EXPECT_TRUE(tsltest::FileExists(page.second)) << page.second;
    const char* built = page.first->type == REC_ZEP_TOPIC ? RecordData<ZepTopicData>(page.first)->page
                                                          : RecordData<ZepTopicTabData>(page.first)->page;
    EXPECT_EQ(std::string(built), page.second);
  }
}

// A topic style's subfolder in a deep output folder: each page is named
// for the room its own folder leaves, written whole and apart from the
// others; where that folder leaves no room for a name the build says so,
// naming the folder, and writes no page there.
TEST_F(KitBuild, PagesInAStylesSubfolderOfADeepOutputAreNamedWhole) {
  const std::string path = copy_ + "\\kit\\manual.zep";
  const std::string title = "Setting up the replication of the archive servers of a branch office";
  const struct {
    const char* name;
    size_t outputLength;
    bool room;
  } cases[] = {
      {"room for short names", 190, true},
      {"no room for a name", 218, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string output = copy_;
    while (output.size() + 1 < c.outputLength) {
      const size_t left = c.outputLength - output.size();
      output += "\\" + std::string(left <= 41 ? left - 1 : std::min<size_t>(40, left - 3), 'o');
    }
    ASSERT_EQ(output.size(), c.outputLength);
    const std::string pages = output + "\\Chapter pages";
    const std::vector<std::pair<std::string, std::string>> edits = {
        {"<zepcompilers module=\"1\"", "<zepcompilers src=\"" + output + "\" module=\"1\""},
        {"<zeptopicfile />", "<zeptopicfile dir=\"Chapter pages\\\" />"},
        {"title=\"Installing Tessaline\"", "title=\"" + title + ", part one\""},
        {"title=\"Your first project\"", "title=\"" + title + ", part two\""},
    };
    if (project_) host_.table.DeleteAllFromLinkedList(&project_);
    for (const auto& [from, to] : edits) EditProject("manual.zep", from, to);
    ASSERT_NE(Read(path), nullptr);
    for (const auto& [from, to] : edits) EditProject("manual.zep", to, from);
    host_.log.clear();
    host_.ClearErrors();
    Build(path);
    const std::vector<std::string> errors = host_.Lines("ERROR: ");
    if (!c.room) {
      ASSERT_FALSE(errors.empty());
      for (const std::string& error : errors)
        EXPECT_NE(error.find("The folder \"" + pages + "\" leaves no room"), std::string::npos) << error;
      for (const std::string& name : tsltest::ListFolder(pages)) EXPECT_EQ(name[0], '.') << name;
      continue;
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
    std::vector<std::string> named;
    const std::function<void(RecordNode*)> collect = [&](RecordNode* first) {
      for (RecordNode* r = first; r; r = r->next) {
        if (r->type == REC_ZEP_TOPIC) named.emplace_back(RecordData<ZepTopicData>(r)->page);
        if (r->type == REC_ZEP_TOPICTAB) named.emplace_back(RecordData<ZepTopicTabData>(r)->page);
        collect(r->child);
      }
    };
    collect(RecordData<ZepProjectData>(project_)->topics->child);
    ASSERT_EQ(named.size(), 7u);
    std::vector<std::string> folded;
    for (const std::string& page : named) {
      SCOPED_TRACE(page);
      EXPECT_EQ(page.rfind(pages + "\\", 0), 0u);
      ASSERT_GT(page.size(), 4u);
      EXPECT_EQ(page.substr(page.size() - 4), ".htm");
      EXPECT_TRUE(tsltest::FileExists(page));
      folded.push_back(FoldedNoCase(page));
    }
    std::sort(folded.begin(), folded.end());
    EXPECT_EQ(std::adjacent_find(folded.begin(), folded.end()), folded.end());
  }
}

TEST_F(KitBuild, TopicPagesKeepTheirStylesTitleAreaAtTheTop) {
  struct Case {
    const char* style;   // the topic style as the project file has it
    const char* banner;  // the call the page makes, or null for none
  } cases[] = {
      {"flags=\"#F8000400\" id=\"1\" lines=\"3\"", "ZepBanner(3);"},
      {"flags=\"#F8000400\" id=\"1\" lines=\"0\"", "ZepBanner(1);"},  // an area has its one line
      {"flags=\"#F8000400\" id=\"1\" lines=\"9\"", "ZepBanner(5);"},  // and at most five
      {"flags=\"#B8000400\" id=\"1\" lines=\"3\"", nullptr},          // no title area
  };
  const std::string path = copy_ + "\\kit\\manual.zep";
  std::string style = "flags=\"#F8000400\" id=\"1\" lines=\"1\"";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.style);
    EditProject("manual.zep", style, c.style);
    style = c.style;
    if (project_) host_.table.DeleteAllFromLinkedList(&project_);
    ASSERT_NE(Read(path), nullptr);
    Build(path);
    EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
    const std::string page = tsltest::ReadFileBytes(copy_ + "\\kit\\Output files\\Installing Tessaline.htm");
    ASSERT_FALSE(page.empty());
    if (c.banner) {
      EXPECT_NE(page.find(c.banner), std::string::npos) << page.substr(0, 2000);
    } else {
      EXPECT_EQ(page.find("ZepBanner("), std::string::npos);
    }
  }
}

TEST_F(KitBuild, ASlavesTopicPagesAreNamedInItsMastersOutput) {
  // Naming alone, for the slave: its own output settings would put its
  // pages beside its project file; its build puts them in the master's
  // output, in a folder named after the slave.
  const std::string slave = copy_ + "\\kit\\reference.zep";
  ASSERT_NE(Read(slave), nullptr);
  host_.Internal(EXTM_SETUPBUILDCONTEXT, reinterpret_cast<WPARAM>(project_),
                 reinterpret_cast<LPARAM>(slave.c_str()));
  const std::string folder = copy_ + "\\kit\\Output files\\reference\\";
  std::vector<std::pair<RecordNode*, std::string>> pages;
  const std::function<void(RecordNode*)> collect = [&](RecordNode* first) {
    for (RecordNode* r = first; r; r = r->next) {
      if (r->type == REC_ZEP_TOPIC) pages.emplace_back(r, RecordData<ZepTopicData>(r)->page);
      collect(r->child);
    }
  };
  collect(RecordData<ZepProjectData>(project_)->topics->child);
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0].second, folder + "Reference.htm");
  for (const auto& page : pages) EXPECT_EQ(page.second.rfind(folder, 0), 0u) << page.second;
  // Nothing is written by naming; the build writes exactly those pages.
  EXPECT_FALSE(tsltest::FileExists(folder + "Reference.htm"));
  Build(slave);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  for (const auto& page : pages) {
    EXPECT_TRUE(tsltest::FileExists(page.second)) << page.second;
    EXPECT_EQ(std::string(RecordData<ZepTopicData>(page.first)->page), page.second);
  }

  // A slave whose master is gone names its pages from its own settings.
  host_.table.DeleteAllFromLinkedList(&project_);
  EditProject("reference.zep", "<zepmasterslave href=\".\\manual.zep\">", "<zepmasterslave href=\".\\gone.zep\">");
  ASSERT_NE(Read(slave), nullptr);
  host_.Internal(EXTM_SETUPBUILDCONTEXT, reinterpret_cast<WPARAM>(project_),
                 reinterpret_cast<LPARAM>(slave.c_str()));
  RecordNode* first = RecordData<ZepProjectData>(project_)->topics->child;
  while (first && first->type != REC_ZEP_TOPIC) first = first->child;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(std::string(RecordData<ZepTopicData>(first)->page).rfind(copy_ + "\\kit\\Output files\\", 0), 0u);
  EXPECT_EQ(std::string(RecordData<ZepTopicData>(first)->page).find("\\reference\\"), std::string::npos);
}

TEST_F(KitBuild, TheStartPageOfASlaveLiesInItsMastersOutput) {
  struct Case {
    const char* what;
    const char* project;
    const char* masterLine;  // replaces the slave's master reference when set
    std::string startPage;
  } cases[] = {
      {"a master", "manual.zep", nullptr, "\\kit\\Output files\\default.htm"},
      {"a slave", "reference.zep", nullptr, "\\kit\\Output files\\reference\\default.htm"},
      {"a slave whose master is gone", "reference.zep",
       "<zepmasterslave href=\".\\gone.zep\">", "\\kit\\Output files\\default.htm"},
  };
  ModuleEntry* engine = host_.table.GetModulePntr(1, 7);
  ASSERT_NE(engine, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (project_) host_.table.DeleteAllFromLinkedList(&project_);
    if (c.masterLine) EditProject(c.project, "<zepmasterslave href=\".\\manual.zep\">", c.masterLine);
    const std::string path = copy_ + "\\kit\\" + c.project;
    ASSERT_NE(Read(path), nullptr);
    char start[MAX_PATH] = "?";
    engine->proc(reinterpret_cast<LPARAM>(project_), EXTM_GETOUTPUTFILE,
                 reinterpret_cast<WPARAM>(path.c_str()), reinterpret_cast<LPARAM>(start));
    EXPECT_EQ(std::string(start), copy_ + c.startPage);
    if (c.masterLine) EditProject(c.project, c.masterLine, "<zepmasterslave href=\".\\manual.zep\">");
  }
  // The master's own output settings name the folder its slaves build in.
  if (project_) host_.table.DeleteAllFromLinkedList(&project_);
  const std::string elsewhere = copy_ + "\\Site";
  EditProject("manual.zep", "<zepcompilers module=\"1\"", "<zepcompilers src=\"" + elsewhere + "\" module=\"1\"");
  const std::string slave = copy_ + "\\kit\\reference.zep";
  ASSERT_NE(Read(slave), nullptr);
  char start[MAX_PATH] = "?";
  engine->proc(reinterpret_cast<LPARAM>(project_), EXTM_GETOUTPUTFILE,
               reinterpret_cast<WPARAM>(slave.c_str()), reinterpret_cast<LPARAM>(start));
  EXPECT_EQ(std::string(start), elsewhere + "\\reference\\default.htm");
  // And the slave's build goes into that folder.
  Build(slave);
  EXPECT_EQ(host_.Lines("ERROR: "), std::vector<std::string>{});
  EXPECT_TRUE(tsltest::FileExists(elsewhere + "\\reference\\Reference.htm"));
}

}  // namespace
