// The frameset page of a browser build: golden pages for the default
// layouts and hand-made ones, the size lists of nested framesets, and the
// failures that stop the build.
#include <gtest/gtest.h>

#include <string>

#include "common/tests/support/taken_name.h"
#include "engine_context_double.h"
#include "host/engine/frameset_layout.h"
#include "interfaces/record_flags.h"
#include "interfaces/page_coding.h"

namespace {

using enginetest::BuildDouble;

class FramesetPage : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build_.ok());
    build_.AddTopic("Welcome", "C:\\site\\welcome.htm", 1);
  }
  GlobalPropertiesData* Global() { return RecordData<GlobalPropertiesData>(build_.global()); }
  RecordNode* Layout(LayoutRequest* request) {
    auto* root = reinterpret_cast<RecordNode*>(
        build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(request)));
    Global()->engineSettings = root;
    return root;
  }
  LRESULT Finish() { return build_.Engine(EXTM_FINISH, 0, reinterpret_cast<LPARAM>(build_.context())); }
  FrameData* Frame(RecordNode* frame) { return RecordData<FrameData>(frame); }
  RecordNode* Border(RecordNode* frame) {
    return build_.host().table.FindProperty(frame, REC_FRAME_BORDER);
  }
  // Puts a new "toc" | "main" split of the given share (percent of the
  // first pane) in the place of root's second pane; answers it.
  RecordNode* NestSplit(RecordNode* root, int percent) {
    LayoutRequest request{1, 3, 0, 40, nullptr, nullptr};
    auto* inner = reinterpret_cast<RecordNode*>(
        build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request)));
    if (!inner) return nullptr;
    inner->flags &= ~RECORD_FIXED;
    RecordData<FramesetData>(inner)->percent = percent;
    auto& table = build_.host().table;
    RecordNode* replaced = root->child->next;
    table.UnlinkFromLinkedList(&root->child, replaced, replaced, 0);
    table.AppendToLinkedList(&root->child, root, inner, nullptr);
    return inner;
  }
  void SetExternalPage(RecordNode* frame, const char* src) {
    RecordNode* file = build_.host().table.FindProperty(frame, REC_FRAME_FILE);
    ASSERT_NE(file, nullptr);
    lstrcpyA(RecordData<FrameFileData>(file)->src, src);
  }

  BuildDouble build_;
};

TEST_F(FramesetPage, DefaultSingleFrameWritesNoFramesetButTheStyleSheet) {
  RecordNode* root = Layout(nullptr);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->type, REC_FRAME);
  EXPECT_STREQ(Frame(root)->name, "main");
  EXPECT_EQ(root->flags, RECORD_SHOWFULL | RECORD_FIXED | RECORD_KEEPPAGE);
  EXPECT_NE(Border(root), nullptr);
  EXPECT_NE(build_.host().table.FindProperty(root, REC_WATERMARK), nullptr);

  EXPECT_EQ(Finish(), 1);
  EXPECT_FALSE(tsltest::FileExists(build_.output() + "default.htm"));
  EXPECT_TRUE(tsltest::FileExists(build_.output() + "manual.css"));
  EXPECT_TRUE(build_.host().Lines("ERROR").empty());
}

TEST_F(FramesetPage, ContentsBesideTheTopicsIsTheGoldenPage) {
  LayoutRequest request{1, 3, 0, 25, nullptr, nullptr};
  RecordNode* root = Layout(&request);
  ASSERT_NE(root, nullptr);
  EXPECT_STREQ(RecordData<FramesetData>(root)->name, "toc_main");
  EXPECT_EQ(root->child, request.otherFrame);
  EXPECT_EQ(root->child->next, request.contentFrame);
  SetExternalPage(request.otherFrame, "http://example.com/a&b.htm");

  EXPECT_EQ(Finish(), 1);
  EXPECT_TRUE(enginetest::MatchesGolden(build_.Read("default.htm"), "frameset_toc_main.htm"));
  EXPECT_EQ(build_.host().Lines("INFO"),
            std::vector<std::string>{"INFO: The file/URL \"http://example.com/a&b.htm\" specified "
                                     "in frame \"toc\" was not found, assuming it resides "
                                     "externally."});
}

TEST_F(FramesetPage, BordersSizesAndNestedFramesetsAreWrittenAsDrawn) {
  // main (30%) | [ toc (40% of the rest) | external (*) ], the outer split
  // without borders; then the whole under a banner row of fixed height.
  LayoutRequest request{1, 3, 1, 30, nullptr, nullptr};
  RecordNode* root = Layout(&request);
  ASSERT_NE(root, nullptr);
  auto& table = build_.host().table;
  RecordNode* inner = NestSplit(root, 70);
  ASSERT_NE(inner, nullptr);
  RecordData<FramesetData>(root)->attr |= FRAMESET_NO_BORDERS;
  Frame(inner->child)->attr |= FRAME_FIXED_WIDTH;
  Frame(inner->child)->width = 200;
  RecordData<FrameBorderData>(Border(inner->child))->attr =
      BORDER_SCROLL_ALWAYS | BORDER_FIXED_HORZ | BORDER_FIXED_VERT;
  RecordData<FrameBorderData>(Border(inner->child))->horz = 4;
  RecordData<FrameBorderData>(Border(inner->child))->vert = 6;
  RecordData<FrameBorderData>(Border(request.contentFrame))->attr |= BORDER_SCROLL_NEVER;
  // A frame without border settings.
  RecordNode* notes = inner->child->next;
  ASSERT_EQ(notes->properties->type, REC_FRAME_BORDER);
  notes->properties = notes->properties->properties;
  lstrcpyA(Frame(notes)->name, "notes \"x\"");

  LayoutRequest outerRequest{1, 3, 0, 10, nullptr, nullptr};
  RecordNode* outer = reinterpret_cast<RecordNode*>(
      build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&outerRequest)));
  ASSERT_NE(outer, nullptr);
  outer->image = FRAMESET_ABOVE_BELOW;
  root->flags &= ~RECORD_FIXED;
  RecordData<FramesetData>(root)->percent = 90;
  RecordNode* banner = outer->child;
  RecordNode* oldMain = outer->child->next;
  table.UnlinkFromLinkedList(&outer->child, oldMain, oldMain, 0);
  table.AppendToLinkedList(&outer->child, outer, root, nullptr);
  lstrcpyA(Frame(banner)->name, "banner");
  SetExternalPage(banner, "banner.htm");
  Global()->engineSettings = outer;

  EXPECT_EQ(Finish(), 1);
  EXPECT_TRUE(enginetest::MatchesGolden(build_.Read("default.htm"), "frameset_nested.htm"));
}

TEST_F(FramesetPage, Html32PagesUseItsPrologueAndEndings) {
  Global()->coding = PAGE_CODING_HTML32;
  build_.Engine(EXTM_SETUP, 0, reinterpret_cast<LPARAM>(build_.context()));
  EXPECT_EQ(build_.context()->html32, 1);
  EXPECT_STREQ(build_.context()->emptyTagEnd, ">");
  lstrcpyA(Global()->name, "index");
  lstrcpyA(Global()->ext, "html");
  LayoutRequest request{1, 3, 1, 75, nullptr, nullptr};
  Layout(&request);
  SetExternalPage(request.otherFrame, "");

  EXPECT_EQ(Finish(), 1);
  EXPECT_TRUE(enginetest::MatchesGolden(build_.Read("index.html"), "frameset_html32.htm"));
  EXPECT_EQ(build_.host().Lines("WARNING"),
            std::vector<std::string>{"WARNING: No file or URL specified in frame \"toc\""});
}

TEST_F(FramesetPage, WithoutAContentFrameNothingIsBuilt) {
  LayoutRequest request{1, 3, 0, 50, nullptr, nullptr};
  RecordNode* root = Layout(&request);
  Frame(request.contentFrame)->module = 42;  // a proc that is not installed
  Frame(request.contentFrame)->item = 7;

  EXPECT_EQ(Finish(), 0);
  EXPECT_FALSE(tsltest::FileExists(build_.output() + "manual.css"));
  const std::vector<std::string> warnings = {
      "WARNING: No file or URL specified in frame \"toc\"",
      "WARNING: Module \"42.7\" referenced by frame \"main\" not found"};
  EXPECT_EQ(build_.host().Lines("WARNING"), warnings);
  EXPECT_EQ(build_.host().Lines("ERROR"),
            std::vector<std::string>{
                "ERROR: There is no <<content>> frame present. System can't be built."});
  (void)root;
}

TEST_F(FramesetPage, ASecondContentFrameIsAnErrorAndGetsNoSource) {
  LayoutRequest request{1, 2, 0, 50, nullptr, nullptr};  // "toc" shows the topics too
  Layout(&request);
  Finish();
  EXPECT_EQ(build_.host().Lines("ERROR"),
            std::vector<std::string>{"ERROR: The is more than one <<content>> frame defined."});
  const std::string page = build_.Read("default.htm");
  EXPECT_NE(page.find("<frame name=\"toc\" id=\"toc\" src=\"welcome.htm\" />"), std::string::npos);
  EXPECT_NE(page.find("<frame name=\"main\" id=\"main\" src=\"\" />"), std::string::npos);
}

TEST_F(FramesetPage, ANestedSplitOfOneDirectionKeepsTheDrawnProportions) {
  // main 30% | [ toc 40% | notes ]: the inner pane is 70 of the whole, so
  // toc shows 28 and notes the remaining 42.
  LayoutRequest request{1, 3, 1, 30, nullptr, nullptr};
  RecordNode* root = Layout(&request);
  RecordNode* inner = NestSplit(root, 70);
  ASSERT_NE(inner, nullptr);
  // The inner split's second pane shows a page too, not the topics.
  RecordNode* notes = inner->child->next;
  Frame(notes)->item = 3;
  lstrcpyA(Frame(notes)->name, "notes");
  build_.Send(1, 3, 0, EXTM_ENSURERECORDS, reinterpret_cast<WPARAM>(notes), 0);
  SetExternalPage(inner->child, "http://x/toc.htm");
  SetExternalPage(notes, "http://x/notes.htm");

  EXPECT_EQ(Finish(), 1);
  const std::string page = build_.Read("default.htm");
  EXPECT_NE(page.find("<frameset id=\"main_toc\" cols=\"30%,28%,*\">"), std::string::npos) << page;
  EXPECT_EQ(page.find("<frameset", page.find("<frameset") + 1), std::string::npos) << page;
}

TEST_F(FramesetPage, SharesFromADamagedProjectStayWithinThePane) {
  LayoutRequest request{1, 3, 0, 25, nullptr, nullptr};
  Layout(&request);
  SetExternalPage(request.otherFrame, "http://x/");
  for (int percent : {2147483647, -5}) {
    Frame(request.otherFrame)->percent = percent;
    Finish();
    const std::string page = build_.Read("default.htm");
    EXPECT_NE(page.find(percent > 0 ? "cols=\"100%,*\"" : "cols=\"0%,*\""), std::string::npos) << page;
  }
}

TEST_F(FramesetPage, AnEmptyLayoutWritesNothing) {
  Global()->engineSettings = nullptr;
  EXPECT_EQ(Finish(), 0);
  EXPECT_TRUE(build_.host().log.empty());
}

TEST_F(FramesetPage, APageThatCannotBeCreatedIsReported) {
  LayoutRequest request{1, 3, 0, 50, nullptr, nullptr};
  Layout(&request);
  SetExternalPage(request.otherFrame, "http://x/");
  lstrcpyA(Global()->src, (build_.folder() + "\\missing\\deeper\\").c_str());
  EXPECT_EQ(Finish(), 0);
  ASSERT_FALSE(build_.host().Lines("ERROR").empty());
  // The file and, after it, the reason the system gave.
  const std::string line = build_.host().Lines("ERROR")[0];
  const std::string named = "ERROR: Can't create \"" + build_.folder() + "\\missing\\deeper\\default.htm\": ";
  EXPECT_EQ(line.rfind(named, 0), 0u) << line;
  EXPECT_GT(line.size(), named.size()) << line;
}

// The home page of an earlier build marked read-only is not written over,
// changed or not, though the system would let it be: the build fails,
// naming the page and why, and the page keeps its bytes.
TEST_F(FramesetPage, AnEarlierHomePageMarkedReadOnlyIsKeptAndTheBuildFails) {
  LayoutRequest request{1, 3, 0, 50, nullptr, nullptr};
  Layout(&request);
  SetExternalPage(request.otherFrame, "http://x/");
  ASSERT_EQ(Finish(), 1);
  const std::string page = build_.output() + "default.htm";
  const std::string before = build_.Read("default.htm");
  ASSERT_FALSE(before.empty());
  ASSERT_TRUE(SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_READONLY));
  for (const char* other : {"http://x/", "http://y/"}) {
    SCOPED_TRACE(other);
    SetExternalPage(request.otherFrame, other);
    build_.host().log.clear();
    build_.host().ClearErrors();
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(build_.host().Lines("ERROR"),
              std::vector<std::string>{"ERROR: Can't write \"" + page +
                                       "\": the file is marked read-only; the page of the earlier build is kept"});
    EXPECT_EQ(build_.Read("default.htm"), before);
  }
  ASSERT_TRUE(SetFileAttributesA(page.c_str(), FILE_ATTRIBUTE_NORMAL));
}

// A file marked read-only that takes the name of the home page or of the
// style sheet after the build listed the output folder (here: the folder
// was listed by an earlier build under other names) is refused only when
// the new file would take its place: it keeps its bytes, and the build
// fails naming it and why, as for one the listing held.
TEST_F(FramesetPage, AFileMarkedReadOnlyThatCameAfterTheListingIsKeptAndSaid) {
  LayoutRequest request{1, 3, 0, 50, nullptr, nullptr};
  Layout(&request);
  SetExternalPage(request.otherFrame, "http://x/");
  const char* const built = build_.context()->projectPath;
  struct Case {
    const char* home;     // the home page's name, and the project's,
    const char* project;  // which names the style sheet
    const char* taken;    // the file that takes its name meanwhile
    std::string before;   // the error around the file's path
    std::string after;
  } cases[] = {
      {"default", "manual", "default.htm", "Can't write \"", "\": the file is marked read-only; the page of the earlier build is kept"},
      {"start", "book", "book.css", "Can't create \"", "\": the file is marked read-only"},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken);
    const std::string earlier = "earlier" + std::to_string(++round);
    const std::string earlierProject = build_.folder() + "\\" + earlier + ".tsl";
    lstrcpyA(Global()->name, earlier.c_str());
    build_.context()->projectPath = earlierProject.c_str();
    ASSERT_EQ(Finish(), 1);
    const std::string project = build_.folder() + "\\" + c.project + ".tsl";
    lstrcpyA(Global()->name, c.home);
    build_.context()->projectPath = project.c_str();
    const std::string path = build_.output() + c.taken;
    ASSERT_TRUE(tsltest::TakeName(path, false));
    build_.host().log.clear();
    build_.host().ClearErrors();
    EXPECT_EQ(Finish(), 0);
    EXPECT_EQ(build_.host().Lines("ERROR"), std::vector<std::string>{"ERROR: " + c.before + path + c.after});
    EXPECT_TRUE(tsltest::NameStillTaken(path, false));
  }
  build_.context()->projectPath = built;
}

}  // namespace
