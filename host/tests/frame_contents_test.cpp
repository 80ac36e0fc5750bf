// The frame contents of modbase: the CSS rules the content pane gives every
// browser build, and the sources of the content pane and an external page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/settings/settings.h"
#include "engine_context_double.h"
#include "host/engine/frameset_layout.h"
#include "interfaces/record_flags.h"

namespace {

using enginetest::BuildDouble;
using enginetest::Declarations;
using enginetest::Selector;

// Every test starts from a two-pane layout whose root SetUp stores in the project's
// engineSettings. The engine writes the two frames it made back into request_, so Watermark() and
// the tests that use request_ depend on Layout() having run.
class FrameContents : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body, so the tests need not check these
    // again.
    ASSERT_TRUE(build_.ok());
    ASSERT_TRUE(registry_.active());
    RecordData<GlobalPropertiesData>(build_.global())->engineSettings = Layout();
    // The program folder with the popups' shadow picture.
    program_ = build_.folder() + "\\program";
    CreateDirectoryA(program_.c_str(), nullptr);
    tsltest::WriteFileBytes(program_ + "\\shadow.gif", "GIF89a");
    ASSERT_TRUE(WriteOption(program_.c_str(), "ProgramDir"));
  }
  RecordNode* Layout() {
    // Proc 1.3, the external page, fills the other pane; the 0 puts that pane first and 25 is its
    // share in percent. The engine fills in the two null frame pointers.
    request_ = {1, 3, 0, 25, nullptr, nullptr};
    return reinterpret_cast<RecordNode*>(
        build_.Engine(EXTM_CREATESETTINGS, 0, reinterpret_cast<LPARAM>(&request_)));
  }
  RecordNode* Watermark() {
    return build_.host().table.FindProperty(request_.contentFrame, REC_WATERMARK);
  }
  // "selector{declarations}" of every rule, in list order.
  std::vector<std::string> Rules() {
    // The list is not emptied here: a test that calls Rules() twice must set cssRecords to null in
    // between, or the walk could meet the earlier rules again.
    build_.Engine(EXTM_ADDDEFAULTCSS, 0, reinterpret_cast<LPARAM>(build_.context()));
    std::vector<std::string> rules;
    for (RecordNode* rule = build_.context()->cssRecords; rule; rule = rule->next)
      rules.push_back(Selector(rule) + "{" + Declarations(rule) + "}");
    return rules;
  }

  // Declared before build_, so it is constructed first and destroyed last, and the build lives
  // entirely within it.
  tsltest::PrivateUserRegistry registry_;
  BuildDouble build_;
  LayoutRequest request_{};
  std::string program_;
};

// These texts start at the brace so that each test can put its own selector prefix before them.
const char kPopup[] =
    "{position:absolute;width:0;height:0;top:-100;left:0;z-index:600;visibility:hidden;}";
const char kPopupTopic[] =
    "{position:absolute;top:0;left:0;width:0;height:0;background-color:#FFFFFF;border:1px #000000 "
    "outset;}";
// The rule names the picture by its place in the output, not by the path it was copied from.
const char kShadow[] =
    "{position:absolute;top:0;left:0;width:0;height:0;background-repeat:repeat;background-image:url("
    "Images/shadow.gif);}";

TEST_F(FrameContents, APublishingBuildGetsThePopupRules) {
  // The content pane's uncoloured watermark gives an empty page rule.
  const std::vector<std::string> expected = {"body.tslmain{}",
                                             std::string("div.TessalinePopup") + kPopup,
                                             std::string("div.TessalinePopupTopic") + kPopupTopic,
                                             std::string("div.TessalinePopupShadow") + kShadow};
  EXPECT_EQ(Rules(), expected);
  // An entry in copies is the target folder, a bar and the source path.
  EXPECT_EQ(build_.copies, std::vector<std::string>{"Images|" + program_ + "\\shadow.gif"});
}

// Without an installed program folder the picture is the one beside
// modbase itself (the test's copy of modbase lies in its scratch folder).
TEST_F(FrameContents, WithoutAnInstalledProgramFolderThePictureBesideModbaseIsUsed) {
  // SetUp's picture still lies in the program folder, and the rule reads the same for both, so
  // only the full source path in copies tells which one was taken.
  const std::string besideModbase = build_.folder() + "\\shadow.gif";
  ASSERT_TRUE(tsltest::WriteFileBytes(besideModbase, "GIF89a"));
  ASSERT_TRUE(WriteOption("", "ProgramDir"));
  const std::vector<std::string> rules = Rules();
  // Stops the test before rules[3] could read past the end of a shorter list.
  ASSERT_EQ(rules.size(), 4u);
  EXPECT_EQ(rules[3], std::string("div.TessalinePopupShadow") + kShadow);
  EXPECT_EQ(build_.copies, std::vector<std::string>{"Images|" + besideModbase});
}

TEST_F(FrameContents, WithoutTheShadowPictureItsRuleNamesNoPicture) {
  for (const char* folder : {"C:\\no such folder"}) {
    build_.context()->cssRecords = nullptr;  // the pool takes the old ones back with modbase
    build_.copies.clear();
    ASSERT_TRUE(WriteOption(folder, "ProgramDir"));
    const std::vector<std::string> rules = Rules();
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ(rules[3],
              "div.TessalinePopupShadow{position:absolute;top:0;left:0;width:0;height:0;"
              "background-repeat:repeat;}");
    // Leaving the picture out of the rule is not enough: no copy may be asked for either.
    EXPECT_TRUE(build_.copies.empty()) << folder;
  }
}

TEST_F(FrameContents, KitBuildsGetTheirOwnSelectorsAndPictureMargins) {
  // A zeroed record is enough, because it is the pointer being set that counts.
  RecordNode kit{};
  build_.context()->kitProject = &kit;
  // The first test sets neither this flag nor kitProject and expects four rules; here five more
  // follow them.
  RecordData<GlobalPropertiesData>(build_.global())->attr |= GLOBAL_HTML_LISTS;
  const std::vector<std::string> expected = {
      "body.tslmain{}",
      std::string("div.ZepPopup") + kPopup,
      std::string("div.ZepPopupTopic") + kPopupTopic,
      std::string("div.ZepPopupShadow") + kShadow,
      "ul{margin-bottom:0cm;margin-top:0cm;}",
      "ol{margin-bottom:0cm;margin-top:0cm;}",
      "img.ImageNone{margin-left:5px;margin-right:5px;}",
      "img.ImageLeft{margin-left:0px;margin-right:5px;}",
      "img.ImageRight{margin-left:5px;margin-right:0px;}"};
  EXPECT_EQ(Rules(), expected);
}

TEST_F(FrameContents, ScriptFreeBuildsGetOnlyTheBackground) {
  build_.context()->noScript = 1;
  RecordNode* watermark = Watermark();
  ASSERT_NE(watermark, nullptr);
  // The watermark record exists but has no chosen colour, so the page rule stays empty and no rule
  // for popup pages is added.
  EXPECT_EQ(Rules(), std::vector<std::string>{"body.tslmain{}"});

  build_.context()->cssRecords = nullptr;  // the pool takes the old ones back with modbase
  watermark->flags |= BKCOLOR_CHOSEN;
  // A COLORREF keeps red in its lowest byte, so this is stored as 0x563412. Expecting #123456
  // therefore checks that the bytes are put in CSS order.
  RecordData<WatermarkData>(watermark)->color = RGB(0x12, 0x34, 0x56);
  const std::vector<std::string> colored = {"body.tslmain{background-color:#123456;}",
                                            "body.tslpopup{background-color:#123456;}"};
  EXPECT_EQ(Rules(), colored);
}

// A topic's file on disk is reduced to its bare name, while a URL passes through whole, its scheme
// recognised in capitals too.
TEST_F(FrameContents, TheContentPaneShowsTheFirstTopic) {
  struct Case {
    const char* file;
    const char* source;
  } cases[] = {{"C:\\out\\Getting started.htm", "Getting started.htm"},
               {"HTTP://example.com/start.htm", "HTTP://example.com/start.htm"}};
  for (const Case& c : cases) {
    RecordNode* topic = build_.AddTopic("First", c.file, 1);
    // The question mark shows up in the comparison if the proc leaves the buffer untouched.
    char source[MAX_PATH] = "?";
    // Cleared each round, so that the 1 expected below comes from this call and not from the
    // previous case.
    build_.context()->contentFrameWritten = 0;
    EXPECT_EQ(build_.Send(1, 2, 0, EXTM_FINISH, reinterpret_cast<WPARAM>(source),
                          reinterpret_cast<LPARAM>(build_.context())),
              1);
    EXPECT_STREQ(source, c.source);
    EXPECT_EQ(build_.context()->contentFrameWritten, 1);
    // Without this the first case's topic would still be in the contents, and the second round
    // could be given its file.
    build_.host().table.DeleteFromLinkedList(build_.context()->contentsHead, topic, topic, 0);
  }
}

// Global because the service is a plain function pointer and cannot capture the test's state.
std::vector<std::string> g_converted;

void TSL_API RecordConversion(BuildContext*, char* path) {
  g_converted.push_back(path);
  lstrcpyA(path, "banner.htm");
}

TEST_F(FrameContents, AnExternalPageThatIsAFileBecomesAPageOfTheOutput) {
  build_.context()->services.ConvertHtmlFileToPage = RecordConversion;
  const std::string page = build_.folder() + "\\Banner page.html";
  // The file has to exist on disk, since a name that is not found is taken for an external address
  // and reported with an INFO line.
  tsltest::WriteFileBytes(page, "<html><body>Banner</body></html>");
  RecordNode* file = build_.host().table.FindProperty(request_.otherFrame, REC_FRAME_FILE);
  ASSERT_NE(file, nullptr);
  lstrcpyA(RecordData<FrameFileData>(file)->src, page.c_str());
  // The message carries just the buffer and the build context, so the proc learns from the writer
  // which frame it is to fill.
  build_.context()->writer.currentFrame = request_.otherFrame;
  char source[MAX_PATH] = "";
  EXPECT_EQ(build_.Send(1, 3, 0, EXTM_FINISH, reinterpret_cast<WPARAM>(source),
                        reinterpret_cast<LPARAM>(build_.context())),
            1);
  EXPECT_STREQ(source, "banner.htm");
  EXPECT_EQ(g_converted, std::vector<std::string>{page});
  // An empty log confirms that the page was found and not assumed to lie elsewhere.
  EXPECT_TRUE(build_.host().log.empty());
}

}  // namespace
