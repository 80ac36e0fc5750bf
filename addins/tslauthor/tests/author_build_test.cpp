// Build from Word: the company project made into a publishing project and
// built by the real modbase.dll of the program folder.
#include <gtest/gtest.h>

#include <functional>

#include "addins/tslauthor/author_messages.h"
#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/project/author_build.h"
#include "addins/tslauthor/project/publishing_project_file.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/tests/author_fixture.h"
#include "addins/tslauthor/tests/author_in_word.h"
#include "addins/tslauthor/wizard/author_page_ids.h"
#include "addins/tslauthor/wizard/wizard_frame.h"
#include "common/tests/support/artifact_folders.h"
#include "common/tests/support/earlier_modbase_host.h"
#include "common/tests/support/readable_file_blocks.h"
#include "common/tests/support/string_table_texts.h"
#include "host/tests/projects_replaced_while_built.h"
#include "host/tests/unreadable_publishing_projects.h"
#include "interfaces/record_flags.h"

namespace {

using authortest::OutputHolds;

using namespace author;
using authortest::AuthorTest;

TEST(MapWordStyleToElement, Table) {
  struct Case {
    const char* style;
    const char* element;
    const char* className;
  };
  const Case cases[] = {
      {"Heading 1", "h1", ""},
      {"heading 6", "h6", ""},
      {"Heading 7", "p", "MsoHeading7"},
      {"Heading 9", "p", "MsoHeading9"},
      {"Body Text", "p", "BodyText"},
      {"Normal", "p", "Normal"},
      {"Heading 10", "p", "Heading10"},
  };
  for (const Case& c : cases) {
    char element[129], className[129];
    MapWordStyleToElement(c.style, element, sizeof(element), className, sizeof(className));
    EXPECT_STREQ(element, c.element) << c.style;
    EXPECT_STREQ(className, c.className) << c.style;
  }
}

std::vector<std::string>& g_lines = authortest::BuildLogWindow::lines();

// The page Word saves for a document: a heading and a paragraph.
std::string WordPage(const std::string& heading, const std::string& text) {
  return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\r\n"
         "xmlns:w=\"urn:schemas-microsoft-com:office:word\">\r\n<head>\r\n"
         "<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\r\n"
         "<meta name=ProgId content=Word.Document>\r\n<title>" +
         heading +
         "</title>\r\n</head>\r\n"
         "<body lang=EN-US>\r\n<div class=WordSection1>\r\n<h1>" +
         heading +
         "</h1>\r\n"
         "<p class=MsoNormal>" +
         text + "</p>\r\n</div>\r\n</body>\r\n</html>\r\n";
}

std::string g_layout;  // the window layout project of the catalogue

void WithLayout(CatalogueTree* tree) { authortest::AddLayouts(tree, g_layout); }
void WithoutLayout(CatalogueTree*) {}

class BuildTest : public AuthorTest {
 protected:
  void SetUp() override {
    AuthorTest::SetUp();
    TheBuildLog() = BuildLog{};
    TheBuildLog().window = log_.window();
    g_lines.clear();
    char bin[MAX_PATH] = "";
    GetCurrentDirectoryA(sizeof(bin), bin);
    ASSERT_TRUE(WriteOption(bin, "ProgramDir"));
  }
  void TearDown() override {
    TheBuildLog() = BuildLog{};
    AuthorTest::TearDown();
  }
  // A layout project: the example's settings without its documents.
  void MakeLayout() {
    g_layout = authortest::WriteExampleLayout(folder_.file("Frames.tsl"), TSL_SOURCE_DIR "/examples/manual/manual.tsl");
    ASSERT_FALSE(g_layout.empty());
  }
  RecordNode* LoadSales() {
    AuthorState& state = State();
    ScanCataloguesAndProjects(nullptr, state, true);
    return state.projects;
  }
  // "Sales" with the window layout selected and Word's page of its one
  // document saved: a build makes its site. Null when it cannot be made.
  RecordNode* SalesReadyToBuild() {
    MakeLayout();
    MakeProject("Sales", {{"Intro", "Intro.doc"}}, WithLayout);
    const std::string page = Projects() + "\\Sales\\Intro.htm";
    if (g_layout.empty() || !tsltest::WriteFileBytes(page, WordPage("Introduction", "Welcome to the sales guide.")))
      return nullptr;
    return LoadSales();
  }
  std::string SalesFile() const { return Projects() + "\\Sales\\Sales.tsl"; }
  // "Sales" ready to build, built once: its project file is written. Null
  // when it cannot be made or built.
  RecordNode* SalesBuiltOnce() {
    RecordNode* project = SalesReadyToBuild();
    return project && BuildAuthorProject(State(), project, SalesFile().c_str()) == 1 ? project : nullptr;
  }
  authortest::BuildLogWindow log_;
};

// Without modbase the build stops with one error; a program folder too long
// to be held whole is named with the reason, not called a missing module.
TEST_F(BuildTest, MissingModbaseIsAnError) {
  const std::string tooLong = folder_.file(std::string(MAX_PATH, 'p'));
  const struct {
    const char* what;
    std::string programDir;
    std::string line;
  } cases[] = {
      {"a folder without modbase", folder_.file("Content"), "4:Missing Tessaline module (\"modbase.dll\")\r\n"},
      {"a folder too long to be held whole", tooLong,
       "4:Can't look for \"modbase.dll\" in the program folder \"" + tooLong +
           "\": its path is longer than the 259 characters a path can hold\r\n"},
  };
  MakeProject("Sales", {{"Intro", "Intro.doc"}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(WriteOption(c.programDir.c_str(), "ProgramDir"));
    g_lines.clear();
    EXPECT_EQ(BuildAuthorProject(State(), LoadSales(), (Projects() + "\\Sales\\Sales.tsl").c_str()), 0);
    EXPECT_EQ(g_lines, std::vector<std::string>{c.line});
    EXPECT_EQ(TheBuildLog().errors, 1);
    FreeAuthorLists(State());
  }
}

TEST_F(BuildTest, FirstBuildWithoutWindowLayoutWritesNothing) {
  MakeProject("Sales", {{"Intro", "Intro.doc"}}, WithoutLayout);
  const std::string file = Projects() + "\\Sales\\Sales.tsl";
  EXPECT_EQ(BuildAuthorProject(State(), LoadSales(), file.c_str()), 0);
  ASSERT_FALSE(g_lines.empty());
  EXPECT_EQ(g_lines.back(),
            "4:No window layout selected in catalog\r\nPlease see your Editor or template distributor\r\n");
  EXPECT_FALSE(tsltest::FileExists(file));
  EXPECT_FALSE(FolderExists(Projects() + "\\Sales\\Output files"));
}

TEST_F(BuildTest, BuildsTheSiteAndTakesLaterDocuments) {
  MakeLayout();
  const std::string own = Projects() + "\\Sales";
  MakeProject("Sales", {{"Intro", "Intro.doc"}, {"Usage", "Usage.doc"}}, WithLayout);
  ASSERT_TRUE(tsltest::WriteFileBytes(own + "\\Intro.htm", WordPage("Introduction", "Welcome to the sales guide.")));
  ASSERT_TRUE(tsltest::WriteFileBytes(own + "\\Usage.htm", WordPage("Using the guide", "Read it daily.")));
  const std::string file = own + "\\Sales.tsl";
  RecordNode* project = LoadSales();
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(BuildAuthorProject(State(), project, file.c_str()), 1);
  for (const std::string& line : g_lines) EXPECT_NE(line.substr(0, 2), "4:") << line;
  EXPECT_TRUE(tsltest::FileExists(file));
  const std::string output = own + "\\Output files";
  EXPECT_TRUE(tsltest::FileExists(output + "\\default.htm"));
  EXPECT_TRUE(OutputHolds(output, "Welcome to the sales guide."));
  EXPECT_TRUE(OutputHolds(output, "Read it daily."));
  const std::string tsl = tsltest::ReadFileBytes(file);
  EXPECT_NE(tsl.find("Owner"), std::string::npos);
  EXPECT_NE(EntryOf(project)->catalogue->exefile[0], 0);

  // A document added after the first build gets its input from the
  // project file that is there now.
  RecordNode* later = NewCatalogueItem(RECORD_MOVABLE | RECORD_ACCEPTSDROP, "Later");
  lstrcpyA(ItemOf(later)->href, (own + "\\Later.doc").c_str());
  AppendToLinkedList(&project->child, project, later, nullptr);
  ASSERT_TRUE(tsltest::WriteFileBytes(own + "\\Later.htm", WordPage("Later chapter", "Added after the build.")));
  g_lines.clear();
  EXPECT_EQ(BuildAuthorProject(State(), project, file.c_str()), 1);
  EXPECT_TRUE(OutputHolds(output, "Added after the build."));
  EXPECT_TRUE(OutputHolds(output, "Welcome to the sales guide."));

  // The output folder the build options name: the site a browser checks.
  const std::string site = tsltest::ArtifactPath("author_build_site");
  ASSERT_TRUE(tsltest::RemoveArtifacts(site)) << site;
  lstrcpynA(EntryOf(project)->catalogue->htmldir, site.c_str(), sizeof(CatalogueTree::htmldir));
  g_lines.clear();
  EXPECT_EQ(BuildAuthorProject(State(), project, file.c_str()), 1);
  EXPECT_TRUE(tsltest::FileExists(site + "\\default.htm"));
  EXPECT_TRUE(OutputHolds(site, "Added after the build."));
}

// A project file that is there but cannot be read is no first build: the
// project made from the window layout would be saved over it. The build
// stops, says why, and the file keeps its bytes.
TEST_F(BuildTest, AProjectFileThatCannotBeReadIsLeftAsItIsAndNothingIsBuilt) {
  RecordNode* project = SalesReadyToBuild();
  ASSERT_NE(project, nullptr);
  const std::string file = Projects() + "\\Sales\\Sales.tsl";
  ASSERT_EQ(BuildAuthorProject(State(), project, file.c_str()), 1);
  const auto cases = hosttest::UnreadablePublishingProjectsFrom(tsltest::ReadFileBytes(file));
  ASSERT_FALSE(cases.empty());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(file, c.text));
    g_lines.clear();
    EXPECT_EQ(BuildAuthorProject(State(), project, file.c_str()), 0);
    EXPECT_EQ(tsltest::ReadFileBytes(file), c.text);
    // The reader's line names the fault, the build's own line follows.
    ASSERT_GE(g_lines.size(), 2u);
    EXPECT_NE(g_lines[g_lines.size() - 2].find(c.fault), std::string::npos) << g_lines[g_lines.size() - 2];
    EXPECT_EQ(g_lines.back(), "4:The project file \"" + file +
                                  "\" is there but could not be read: it is left as it is and nothing was built.\r\n");
  }
}

// The build writes the project file and builds from it. One it cannot
// write (marked read-only, or held by another program) is named in the log
// with the reason, and nothing is built from the file as it stood before:
// the build fails, the output folder is not made and the file keeps what
// it held.
TEST_F(BuildTest, AProjectFileThatCannotBeWrittenIsNamedWithTheReasonAndNothingIsBuilt) {
  RecordNode* project = SalesReadyToBuild();
  ASSERT_NE(project, nullptr);
  const std::string file = Projects() + "\\Sales\\Sales.tsl";
  ASSERT_EQ(BuildAuthorProject(State(), project, file.c_str()), 1);
  const std::string written = tsltest::ReadFileBytes(file);
  ASSERT_NE(written.find("<tessaline-file"), std::string::npos) << "the first build wrote no project";
  const std::string output = folder_.file("Blocked output");
  lstrcpynA(EntryOf(project)->catalogue->htmldir, output.c_str(), sizeof(CatalogueTree::htmldir));
  for (const tsltest::FileBlock& c : tsltest::ReadableFileBlocks(file)) {
    SCOPED_TRACE(c.what);
    TheBuildLog().errors = 0;
    g_lines.clear();
    ASSERT_TRUE(c.block());
    const int built = BuildAuthorProject(State(), project, file.c_str());
    const std::string whileBlocked = tsltest::ReadFileBytes(file);
    ASSERT_TRUE(c.clear());
    EXPECT_EQ(built, 0);
    EXPECT_EQ(whileBlocked, written);
    EXPECT_FALSE(FolderExists(output)) << "something was built";
    ASSERT_FALSE(g_lines.empty());
    const std::string named = "4:Cannot write \"" + file +
                              "\" Tessaline Builder file: it keeps what it held, and nothing was built from it.\r\n";
    const std::string& line = g_lines.back();
    ASSERT_EQ(line.substr(0, named.size()), named) << line;
    std::string reason = line.substr(named.size());
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r')) reason.pop_back();
    EXPECT_TRUE(tsltest::IsOneOfReasons(reason, c.reasons)) << line;
    EXPECT_GE(TheBuildLog().errors, 1);
  }
}

// Another program changes or replaces the project file while the build
// runs (a second build of the same project, a copy from elsewhere), or
// makes one where the first build found none: the build never writes over
// what it did not read. It names the file, builds nothing, and the file
// keeps what the other put there; the next build reads that.
TEST_F(BuildTest, AProjectFileReplacedWhileTheBuildRunsIsNamedAndNeverWrittenOver) {
  RecordNode* project = SalesBuiltOnce();
  ASSERT_NE(project, nullptr);
  const std::string file = SalesFile();
  const auto cases = hosttest::ProjectsReplacedWhileBuilt(tsltest::ReadFileBytes(file));
  ASSERT_FALSE(cases.empty()) << "the first build wrote no project with a target";
  // A first build reads the window layout: its notes mark the moment then.
  ASSERT_TRUE(tsltest::WriteFileBytes(g_layout, hosttest::WithNotesAfterItsEnd(tsltest::ReadFileBytes(g_layout))));
  const std::string output = folder_.file("Replaced output");
  lstrcpynA(EntryOf(project)->catalogue->htmldir, output.c_str(), sizeof(CatalogueTree::htmldir));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(hosttest::PutAsRead(file, c));
    hosttest::Replacement replaced;
    log_.onLine() = hosttest::ReplaceAtTheWarning(file, c, &replaced);
    g_lines.clear();
    const int built = BuildAuthorProject(State(), project, file.c_str());
    log_.onLine() = nullptr;
    ASSERT_EQ(replaced, hosttest::Replacement::kPut) << "the build read no file that warns, or the file was not put";
    EXPECT_EQ(built, 0);
    EXPECT_EQ(tsltest::ReadFileBytes(file), c.other);
    EXPECT_FALSE(FolderExists(output)) << "something was built";
    ASSERT_FALSE(g_lines.empty());
    EXPECT_EQ(g_lines.back(), "4:The project file \"" + file +
                                  "\" was changed or replaced while the build read it, so the build has not read what "
                                  "it holds now: it is not written over and nothing was built.\r\n"
                                  "Build again to build what it holds now.\r\n");
    if (!c.aProject) continue;
    // The next build reads what the other put there, and keeps it.
    g_lines.clear();
    EXPECT_EQ(BuildAuthorProject(State(), project, file.c_str()), 1);
    EXPECT_NE(tsltest::ReadFileBytes(file).find("name=\"_blink\""), std::string::npos);
    tsltest::RemoveTree(output);
  }
}

// TslAuthor binds modbase for a build or to read a publishing project, in
// a Word where TslZep bound it before for the whole session. When TslAuthor
// is done, modbase reports through the kit's table again and finds the
// kit's modules: once it kept TslAuthor's table, which was gone, and the
// kit's next report or module look-up brought Word down.
TEST_F(BuildTest, TheHostBoundBeforeTslAuthorHasModbaseBackAfterIt) {
  tsltest::EarlierModbaseHost kit;
  ASSERT_TRUE(kit.Bind());
  RecordNode* project = SalesReadyToBuild();
  ASSERT_NE(project, nullptr);
  const std::string file = Projects() + "\\Sales\\Sales.tsl";
  const std::string notProject = folder_.file("Notes.tsl");
  ASSERT_TRUE(tsltest::WriteFileBytes(notProject, "Notes of my own, no project."));
  const struct {
    const char* what;
    std::function<void()> use;
  } cases[] = {
      {"a build", [&] { EXPECT_EQ(BuildAuthorProject(State(), project, file.c_str()), 1); }},
      {"reading a publishing project",
       [&] {
         DWORD error = 0;
         EXPECT_EQ(ReadPublishingProjectFile(file, &error), PublishingProjectFile::kProject);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.use();
    g_lines.clear();
    const std::vector<std::string> reports = kit.ReportsOfReading(notProject);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().substr(0, 2), "4:") << reports.back();
    EXPECT_TRUE(g_lines.empty()) << g_lines.front();
  }
}

// The kit's open project is records of modbase's pool, made before
// TslAuthor builds or reads a project. After it they are still the pool's:
// the kit copies and frees them. They were once forgotten at TslAuthor's
// binding, so a copy came out empty and freeing them lost the memory.
TEST_F(BuildTest, TheRecordsOfTheHostBoundBeforeTslAuthorStayItsRecords) {
  tsltest::EarlierModbaseHost kit;
  ASSERT_TRUE(kit.Bind());
  CallbackTable& table = kit.table();
  // A size no other item has: the record and its copy are alone in their
  // page, which goes back once both are freed.
  constexpr unsigned kRecordBytes = sizeof(RecordNode) + 1000;
  auto* record = static_cast<RecordNode*>(table.AllocateMemory(kRecordBytes));
  ASSERT_NE(record, nullptr);
  record->type = REC_UNKNOWN;
  RecordNode* project = SalesReadyToBuild();
  ASSERT_NE(project, nullptr);
  const std::string file = Projects() + "\\Sales\\Sales.tsl";
  EXPECT_EQ(BuildAuthorProject(State(), project, file.c_str()), 1);
  DWORD error = 0;
  EXPECT_EQ(ReadPublishingProjectFile(file, &error), PublishingProjectFile::kProject);

  EXPECT_EQ(table.GetMemoryItemSize(record), kRecordBytes);
  RecordNode* copy = nullptr;
  table.CopyLinkedList(record, &copy, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->type, REC_UNKNOWN);
  uint32_t before = 0, after = 0;
  table.GetMemoryStats(&before, nullptr);
  table.DeleteAllFromLinkedList(&copy);
  table.FreeMemory(record);
  table.GetMemoryStats(&after, nullptr);
  EXPECT_LT(after, before);
}

// Two messages once shared one string id, so one of them showed the
// other's text: each id brings its own message.
TEST(AuthorTexts, EachMessageLoadsItsOwnText) {
  tsltest::ExpectEachIdsText({{IDS_PROJECT_LOG_NOT_WRITTEN, "The build's log could not be written to \"%s\": %s"},
                              {IDS_AUTHOR_MARKER_NOT_WRITTEN, "Can't write \"%s\": %s"}});
}

// A message naming a path longer than any message buffer names it whole: a
// cut name would send the user to another file.
TEST_F(AuthorTest, AMessageNamesALongPathWhole) {
  const std::string path = "C:\\" + std::string(3000, 'p') + "\\Sales.log";
  const struct {
    UINT id;
    const char* reason;
    std::string expected;
  } cases[] = {
      {IDS_PROJECT_LOG_NOT_WRITTEN, "Access is denied.",
       "The build's log could not be written to \"" + path + "\": Access is denied."},
      {IDS_AUTHOR_MARKER_NOT_WRITTEN, "The disk is full.", "Can't write \"" + path + "\": The disk is full."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    authortest::g_boxes.clear();
    author::ShowAuthorMessage(nullptr, c.id, 0, MB_OK, path.c_str(), c.reason);
    ASSERT_EQ(authortest::g_boxes.size(), 1u);
    EXPECT_EQ(authortest::g_boxes[0], c.expected);
    EXPECT_EQ(author::AuthorText(c.id, path.c_str(), c.reason), c.expected);
  }
}

}  // namespace
