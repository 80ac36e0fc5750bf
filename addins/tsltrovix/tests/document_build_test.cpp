// The build of one document through the real modbase, as the build page
// runs it: the project it reads and writes back beside the document.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "addins/tsltrovix/build_document.h"
#include "addins/tsltrovix/style_map.h"
#include "addins/tsltrovix/tests/trovix_fixture.h"
#include "host/tests/projects_replaced_while_built.h"
#include "host/tests/unreadable_publishing_projects.h"
#include "winlib/catalogue/catalogue_file.h"
#include "winlib/tests/build_log_window.h"

namespace {

using namespace trovix;
using trovixtest::TrovixTest;

class DocumentBuildTest : public TrovixTest {
 protected:
  void SetUp() override {
    TrovixTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(StartSession());
    const std::string text = trovixtest::FramesLayoutTemplate();
    ASSERT_FALSE(text.empty());
    // Every build reads the template for its engine: its notes after the
    // end draw the reader's warning there.
    template_ = folder_.file("Frames.tsl");
    ASSERT_TRUE(tsltest::WriteFileBytes(template_, hosttest::WithNotesAfterItsEnd(text)));
    ASSERT_TRUE(tsltest::WriteFileBytes(folder_.file("Guide.htm"),
                                        trovixtest::WordPage("<h1>Guide</h1>\r\n<p class=MsoNormal>Welcome.</p>\r\n")));
    ASSERT_NE(CreateCatalogueTree(&State().settings), nullptr);
    CatalogueTree* settings = State().settings;
    EnsureStyleLayout(settings, true);
    RecordNode* layout = NewCatalogueItem(RECORD_CONTAINER, "Trovix");
    lstrcpyA(RecordData<CatalogueItemData>(layout)->href, template_.c_str());
    AppendToLinkedList(&settings->lists[CATALOGUE_LAYOUTS], nullptr, layout, nullptr);
    FillMissingBuildOptions(settings, folder_.file("Guide.doc").c_str());
  }
  void TearDown() override {
    TheBuildLog() = BuildLog{};
    TrovixTest::TearDown();
  }
  // Builds as the build page does, with the counters of a new build.
  int Build() {
    TheBuildLog() = BuildLog{};
    TheBuildLog().window = log_.window();
    log_.lines().clear();
    return BuildTrovixDocument(project_.c_str(), State().settings);
  }

  winlibtest::BuildLogWindow log_;
  std::string template_;
  const std::string project_ = folder_.file("Guide.tsl");
};

// Another program changes or replaces the document's project while the
// build runs (another wizard on the same document, a copy from elsewhere),
// or makes one where the build found none: the build never writes over
// what it did not read. It names the file, builds nothing, and the file
// keeps what the other put there; the next build reads that.
TEST_F(DocumentBuildTest, AProjectReplacedWhileTheBuildRunsIsNamedAndNeverWrittenOver) {
  ASSERT_EQ(Build(), 1) << ::testing::PrintToString(log_.lines());
  const auto cases = hosttest::ProjectsReplacedWhileBuilt(tsltest::ReadFileBytes(project_));
  ASSERT_FALSE(cases.empty()) << "the first build wrote no project with a target";
  const std::string output = folder_.file("Replaced output");
  lstrcpynA(State().settings->htmldir, output.c_str(), sizeof(CatalogueTree::htmldir));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(hosttest::PutAsRead(project_, c));
    hosttest::Replacement replaced;
    log_.onLine() = hosttest::ReplaceAtTheWarning(project_, c, &replaced);
    const int built = Build();
    log_.onLine() = nullptr;
    ASSERT_EQ(replaced, hosttest::Replacement::kPut) << "the build read no file that warns, or the file was not put";
    EXPECT_EQ(built, 0);
    EXPECT_EQ(tsltest::ReadFileBytes(project_), c.other);
    EXPECT_EQ(GetFileAttributesA(output.c_str()), INVALID_FILE_ATTRIBUTES) << "something was built";
    ASSERT_FALSE(log_.lines().empty());
    EXPECT_EQ(log_.lines().back(), "4:The project file \"" + project_ +
                                       "\" was changed or replaced while the build read it, so the build has not "
                                       "read what it holds now: it is not written over and nothing was built.\r\n"
                                       "Build again to build what it holds now.\r\n");
    if (!c.aProject) continue;
    // The next build reads what the other put there, and keeps it.
    EXPECT_EQ(Build(), 1) << ::testing::PrintToString(log_.lines());
    EXPECT_NE(tsltest::ReadFileBytes(project_).find("name=\"_blink\""), std::string::npos);
    tsltest::RemoveTree(output);
  }
}

// A first build whose window layout template cannot be read whole
// (damaged, cut short, written by a newer version) names the template and
// its fault and builds nothing: no project is made from it, and the
// template keeps every byte.
TEST_F(DocumentBuildTest, ALayoutTemplateThatCannotBeReadMakesNoProject) {
  const auto cases = hosttest::UnreadablePublishingProjectsFrom(trovixtest::FramesLayoutTemplate());
  ASSERT_EQ(cases.size(), 3u);
  const std::string output = folder_.file("Unread output");
  lstrcpynA(State().settings->htmldir, output.c_str(), sizeof(CatalogueTree::htmldir));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(tsltest::WriteFileBytes(template_, c.text));
    trovixtest::g_boxes.clear();
    EXPECT_EQ(Build(), 0);
    std::string said;
    for (const std::string& line : log_.lines()) said += line + "\n";
    for (const std::string& box : trovixtest::g_boxes) said += box + "\n";
    EXPECT_NE(said.find(template_), std::string::npos) << said;
    EXPECT_NE(said.find(c.fault), std::string::npos) << said;
    EXPECT_EQ(tsltest::ReadFileBytes(template_), c.text);
    EXPECT_FALSE(tsltest::FileExists(project_)) << "a project was made from it";
    EXPECT_EQ(GetFileAttributesA(output.c_str()), INVALID_FILE_ATTRIBUTES) << "something was built";
  }
}

}  // namespace
