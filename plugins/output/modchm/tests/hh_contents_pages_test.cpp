// The contents frame of the HTML Help contents styles, written through the
// style's build message into a build made by hand: the control's pages
// with their command, sitemap file, styles and code base; the toolbar's
// frame set only when the author asks for it; the sitemap files from the
// frame's own settings; the frame border; the style rules; failures.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "common/helpdata/html_prologue.h"
#include "host/engine/frameset_layout.h"
#include "host/tests/engine_context_double.h"
#include "plugins/output/modchm/hh_contents_pages.h"
#include "plugins/output/modchm/hh_records.h"
#include "plugins/output/modchm/modchm.h"

namespace {

// A tree of plus/minus squares, lines from the root and the selection
// kept, in a sunken border: the control's look of a new project.
constexpr uint32_t kBorderedTree = HHXFORMAT_PLUS_MINUS | HHXFORMAT_ROOT_LINES | HHXFORMAT_SHOW_SELECTION |
                                   HHXFORMAT_BORDER | HHXFORMAT_SUNKEN_EDGE;

using namespace modchm;

// The start shared by the toolbar page and the control pages, down to the closing head tag, so the
// tests can compare whole files. The frame set page has no head and spells out its own start.
std::string Head() {
  return std::string(kXmlDeclaration) + "\r\n" + kXhtmlDoctype + "\r\n" + kXhtmlStart +
         "\r\n<head>\r\n  " + CharsetMeta(" />") +
         "\r\n  <link rel=\"StyleSheet\" type=\"text/css\" href=\"manual.css\" />\r\n</head>\r\n";
}

// Only the opening tag: the param lines and the closing tag differ by case and are added by the
// tests. The classid, version and size are compared letter by letter.
const char kActiveXLine[] =
    "<object type=\"application/x-oleobject\" classid=\"clsid:adb880a6-d8ff-11cf-9377-00aa003b7a11\" "
    "codebase=\"hhctrl.ocx#Version=4,72,7323,0\" class=\"hhtoc\" width=\"100%\" height=\"100%\">";

// Each test gets a fresh build and one frame record with the five properties the styles work from.
// Tests change those properties in place, run the style through Finish, then read the written
// files, the style rules and the host's log.
class ContentsPages : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(build_.ok());
    SetTable(&build_.host().table);
    RegisterContentsStyleRecords();
    frame_ = tslplugin::NewRecord({REC_FRAME, sizeof(RecordNode) + sizeof(FrameData), 0, 0, 0});
    ASSERT_NE(frame_, nullptr);
    lstrcpyA(RecordData<FrameData>(frame_)->name, "toc");
    // The lookups below find these properties under the frame, so they must exist first. The int{}
    // gives the braced list a single element type, and the cast narrows it back for the call.
    for (int type : {int{REC_BKCOLOR}, int{REC_HHFONT}, int{REC_HHPAGES}, int{REC_HHXFORMAT}, int{REC_FRAME_BORDER}})
      ASSERT_NE(tslplugin::CreateRecordUnder(frame_, static_cast<int16_t>(type)), nullptr) << type;
    // These three point into the frame's own records and are not copies: what a test writes here
    // is what the style reads, and border_ also shows what the style changed. They are valid until
    // TearDown deletes the frame.
    pages_ = RecordData<HhPagesData>(FindPropertyOf(frame_, REC_HHPAGES));
    format_ = RecordData<HhXFormatData>(FindPropertyOf(frame_, REC_HHXFORMAT));
    border_ = RecordData<FrameBorderData>(FindPropertyOf(frame_, REC_FRAME_BORDER));
    lstrcpyA(RecordData<HhFontData>(FindPropertyOf(frame_, REC_HHFONT))->face, "Tahoma");
    // The style takes its settings from here; with this pointer null it writes nothing and returns
    // 0, as the failure test checks.
    RecordData<GlobalPropertiesData>(build_.global())->engineSettings = frame_;
    lstrcpyA(build_.context()->writer.targetFrame, "main");
    build_.AddTopic("First & only", (build_.output() + "first.htm").c_str(), 1);
    // The list is static, because the service is a plain function pointer with no object behind
    // it, so names from an earlier test would otherwise remain.
    listed_.clear();
    build_.context()->services.AddToOutputFileList = ListOutputFile;
  }
  void TearDown() override {
    // Detached before the frame is deleted, so the global record never points at freed memory.
    RecordData<GlobalPropertiesData>(build_.global())->engineSettings = nullptr;
    build_.host().table.DeleteAllFromLinkedList(&frame_);
    SetTable(nullptr);
  }
  // Sends the message that writes the pages. The buffer passed as framePage receives the name of
  // the page the frame is to show; the failure test passes null. The result is 1 on success and 0
  // on failure.
  LRESULT Finish(bool java, char* framePage) {
    return (java ? TocHtmlHelpJavaProc : TocHtmlHelpActiveXProc)(
        reinterpret_cast<LPARAM>(frame_), EXTM_FINISH, reinterpret_cast<WPARAM>(framePage),
        reinterpret_cast<LPARAM>(build_.context()));
  }
  // True for a folder of that name as well as for a file.
  bool Exists(const std::string& name) const {
    return GetFileAttributesA((build_.output() + name).c_str()) != INVALID_FILE_ATTRIBUTES;
  }
  // The build's style rules, one "selector{name:value;...}" a line.
  std::string StyleSheet() {
    std::string css;
    for (RecordNode* rule = build_.context()->cssRecords; rule; rule = rule->next) {
      const TagRecord* tag = RecordData<TagRecord>(rule);
      css += std::string(tag->name) + "{";
      // The values are packed as name, zero, value, zero, and so on, ended by an empty name:
      // "margin", "0cm" and an empty string give "margin:0cm;". A rule without values gives empty
      // braces.
      for (const char* name = tag->values; name && *name;) {
        const char* value = name + strlen(name) + 1;
        css += std::string(name) + ":" + value + ";";
        name = value + strlen(value) + 1;
      }
      css += "}\n";
    }
    return css;
  }

  // The files the writers put on the build's output-file list.
  static inline std::vector<std::string> listed_;
  static void TSL_API ListOutputFile(BuildContext*, const char* name) { listed_.push_back(name); }
  enginetest::BuildDouble build_;
  RecordNode* frame_ = nullptr;
  HhPagesData* pages_ = nullptr;
  HhXFormatData* format_ = nullptr;
  FrameBorderData* border_ = nullptr;
};

TEST_F(ContentsPages, TheToolbarStacksItsButtonsOverTheContentsAndSwitchesToTheIndex) {
  ASSERT_EQ(pages_->attrib, HHPAGES_BOLD | HHPAGES_TOOLBAR);  // the defaults
  // The ampersand and quotes must come out as &#38; and &#34; in the button's value, or they would
  // end the attribute early.
  lstrcpyA(pages_->index, "Index & \"keys\"");
  // Starts with a scroll bar and fixed margins, so the check after the run proves that the style
  // cleared them, while the resizable bit must survive.
  border_->attr = BORDER_RESIZABLE | BORDER_SCROLL_ALWAYS | BORDER_FIXED_HORZ | BORDER_FIXED_VERT;
  char framePage[MAX_PATH] = "";
  EXPECT_EQ(Finish(false, framePage), 1) << testing::PrintToString(build_.host().log);
  EXPECT_STREQ(framePage, "hhframe.htm");

  EXPECT_EQ(build_.Read("hhframe.htm"),
            std::string(kXmlDeclaration) + "\r\n" + kXhtmlDoctype + "\r\n" + kXhtmlStart +
                "\r\n"
                "  <frameset frameborder=\"no\" framespacing=\"0\" border=\"0\" rows=\"24,*\">\r\n"
                "    <frame src=\"hhtbar.htm\" noresize=\"1\" scrolling=\"no\" />\r\n"
                "    <frame src=\"hhctnts.htm\" noresize=\"1\" scrolling=\"no\" />\r\n"
                "  </frameset>\r\n"
                "</html>\r\n");
  // The buttons sit in the upper frame, so they reach the lower one through the parent: frames
  // count from zero, and frames[1] is the one that first shows hhctnts.htm.
  EXPECT_EQ(build_.Read("hhtbar.htm"),
            Head() +
                "<body class=\"hhtoolbar\">\r\n"
                "<input type=\"button\" value=\"Contents\" "
                "onclick=\"window.parent.frames[1].location='hhctnts.htm'\" class=\"hhbutton\" />"
                "<input type=\"button\" value=\"Index &#38; &#34;keys&#34;\" "
                "onclick=\"window.parent.frames[1].location='hhindex.htm'\" class=\"hhbutton\" />\r\n"
                "</body>\r\n</html>\r\n");
  // Both pages differ only in command and sitemap file. The command stays "Index" although the
  // button's text was changed above, since that text is only a label.
  for (const auto& [page, command, file] :
       {std::tuple{"hhctnts.htm", "Contents", "manual.hhc"}, std::tuple{"hhindex.htm", "Index", "manual.hhk"}}) {
    EXPECT_EQ(build_.Read(page), Head() + "<body class=\"hhtoc\">\r\n" + kActiveXLine +
                                     "\r\n  <param name=\"Command\" value=\"" + command +
                                     "\" />\r\n  <param name=\"Item1\" value=\"" + file +
                                     "\" />\r\n</object>\r\n</body>\r\n</html>\r\n")
        << page;
  }
  // The control reads the frame's own font and colour, and the topics.
  const std::string contents = build_.Read("manual.hhc");
  // The face and the target frame were set in SetUp; the 8 and 0 are what the new font record
  // already held.
  EXPECT_NE(contents.find("<param name=\"Font\" value=\"Tahoma,8,0\">"), std::string::npos) << contents;
  EXPECT_NE(contents.find("<param name=\"FrameName\" value=\"main\">"), std::string::npos) << contents;
  EXPECT_NE(contents.find("<param name=\"Name\" value=\"First &#38; only\">"), std::string::npos) << contents;
  EXPECT_TRUE(Exists("manual.hhk"));
  // Exactly the two sitemap files are reported through the service, contents first; the HTML pages
  // are not.
  EXPECT_EQ(listed_, (std::vector<std::string>{"manual.hhc", "manual.hhk"}));
  // The control scrolls itself: no scroll bar, no fixed margins.
  EXPECT_EQ(border_->attr, BORDER_RESIZABLE | BORDER_SCROLL_NEVER);

  // The rules are searched for piece by piece, as their order does not matter here. The button
  // rule is matched only from its height on, because its width is measured.
  const std::string css = StyleSheet();
  for (const char* rule : {"body.hhtoolbar{margin:0cm;background-color:#808080;}\n",
                           "height:24px;font-family:MS Sans Serif;font-size:8pt;font-weight:bold;}\n",
                           "body.hhtoc{margin:0cm;}\n"})
    EXPECT_NE(css.find(rule), std::string::npos) << rule << "\n"
                                                 << css;
  // The buttons are as wide as the wider text in their font, in pixels.
  const size_t width = css.find("input.hhbutton{width:");
  ASSERT_NE(width, std::string::npos) << css;
  const size_t digits = width + strlen("input.hhbutton{width:");
  // The measured width depends on the system's fonts, so only a lower bound is checked. atoi stops
  // at the first character that is no digit, and the next line checks that the unit follows there.
  EXPECT_GT(atoi(css.c_str() + digits), 25 + 40) << css;
  EXPECT_EQ(css.compare(css.find_first_not_of("0123456789", digits), 3, "px;"), 0) << css;
}

// With the toolbar bit off, the frame's page is the control's page itself. The default tree style
// writes no Flags param, and for the applet an empty base becomes "." while "<hh>" is escaped.
TEST_F(ContentsPages, WithoutTheToolbarTheFrameShowsTheControlItself) {
  struct Case {
    bool java;
    uint32_t format;
    const char* base;
    std::vector<std::string> params;
    const char* line;
  } cases[] = {
      {false, kDefaultControlStyle, ".", {"Command\" value=\"Contents", "Item1\" value=\"manual.hhc"}, kActiveXLine},
      // A border and lines at the root: the extended styles move up a byte,
      // the control adds its own 0x10.
      {false, HHXFORMAT_BORDER | HHXFORMAT_SUNKEN_EDGE | HHXFORMAT_PLUS_MINUS | HHXFORMAT_ROOT_LINES, ".", {"Command\" value=\"Contents", "Item1\" value=\"manual.hhc", "Flags\" value=\"0x00000200,0x00800015"}, kActiveXLine},
      {true, kDefaultControlStyle, "", {"Command\" value=\"Contents", "Item1\" value=\"manual.hhc", "Cabbase\" value=\"HHCtrl.cab"}, "<applet code=\"HHCtrl.class\" archive=\"HHCtrl.zip\" codebase=\".\" width=\"100%\" height=\"100%\">"},
      {true, HHXFORMAT_SCROLL_BAR_LEFT | kBorderedTree, "applets/<hh>", {"Command\" value=\"Contents", "Item1\" value=\"manual.hhc", "Flags\" value=\"0x00004200,0x00800035", "Cabbase\" value=\"HHCtrl.cab"},
       "<applet code=\"HHCtrl.class\" archive=\"HHCtrl.zip\" codebase=\"applets/&#60;hh&#62;\" "
       "width=\"100%\" height=\"100%\">"},
  };
  // All cases run in the same build, so each run overwrites the pages of the one before it.
  for (const Case& c : cases) {
    pages_->attrib = HHPAGES_BOLD;
    format_->attrib = c.format;
    lstrcpyA(pages_->base, c.base);
    char framePage[MAX_PATH] = "";
    EXPECT_EQ(Finish(c.java, framePage), 1) << c.line;
    EXPECT_STREQ(framePage, "hhctnts.htm");
    std::string expected = Head() + "<body class=\"hhtoc\">\r\n" + c.line + "\r\n";
    // Each entry carries the inner quotes itself: Command" value="Contents becomes a full param
    // line. The order counts, with Flags before Cabbase.
    for (const std::string& param : c.params) expected += "  <param name=\"" + param + "\" />\r\n";
    expected += std::string(c.java ? "</applet>" : "</object>") + "\r\n</body>\r\n</html>\r\n";
    EXPECT_EQ(build_.Read("hhctnts.htm"), expected);
    EXPECT_TRUE(Exists("manual.hhc"));
    // Without the toolbar nothing leads to the index, so neither its page nor its sitemap file is
    // written.
    for (const char* absent : {"hhframe.htm", "hhtbar.htm", "hhindex.htm", "manual.hhk"})
      EXPECT_FALSE(Exists(absent)) << absent;
  }
  const std::string css = StyleSheet();
  EXPECT_NE(css.find("body.hhtoc{margin:0cm;}\n"), std::string::npos) << css;
  EXPECT_EQ(css.find("hhbutton"), std::string::npos) << css;
}

TEST_F(ContentsPages, APageThatCannotBeCreatedFailsTheStyle) {
  // A folder where the contents page should go.
  ASSERT_TRUE(CreateDirectoryA((build_.output() + "hhctnts.htm").c_str(), nullptr));
  // The contents page is needed with and without the toolbar, so both ways must fail, and with a
  // single error line each. The log is cleared so that the second run's lines are counted alone.
  for (uint32_t attrib : {0u, static_cast<uint32_t>(HHPAGES_TOOLBAR)}) {
    pages_->attrib = attrib;
    build_.host().log.clear();
    EXPECT_EQ(Finish(false, nullptr), 0) << attrib;
    // The file and, after it, the reason the system gave.
    const std::vector<std::string> lines = build_.host().Lines("ERROR: ");
    const std::string named = "ERROR: Can't create \"" + build_.output() + "hhctnts.htm\": ";
    ASSERT_EQ(lines.size(), 1u) << attrib;
    // rfind from position 0 matches only at the very start. The reason's wording is the system's,
    // so the test asks only that some text follows.
    EXPECT_EQ(lines[0].rfind(named, 0), 0u) << lines[0];
    EXPECT_GT(lines[0].size(), named.size()) << lines[0];
  }
  // Without the engine's settings there is no build to write for.
  RecordData<GlobalPropertiesData>(build_.global())->engineSettings = nullptr;
  // The folder goes first, so that this failure can only come from the absent settings, and
  // because Exists would count the folder as the page.
  RemoveDirectoryA((build_.output() + "hhctnts.htm").c_str());
  EXPECT_EQ(Finish(false, nullptr), 0);
  EXPECT_FALSE(Exists("hhctnts.htm"));
}

// The first number holds the top byte of the attributes moved to bits 8 to 15, the second the
// lower 24 bits plus 0x10. The row with all bits set shows that 0x10 is added, not merged:
// 0xFFFFFF + 0x10 = 0x0100000F, and the top byte 0xFF gives 0xFF00.
TEST(ContentsControl, FlagsCarryTheStylesOfTheTreeAndItsWindow) {
  constexpr uint32_t kTree = HHXFORMAT_PLUS_MINUS | HHXFORMAT_ROOT_LINES | HHXFORMAT_SHOW_SELECTION;
  const struct {
    uint32_t attrib;
    const char* flags;
  } cases[] = {
      {kBorderedTree, ""},  // the default: no param
      {0x0, "0x00000000,0x00000010"},
      {kTree, "0x00000000,0x00000035"},
      {kBorderedTree | HHXFORMAT_LINES, "0x00000200,0x00800037"},
      {HHXFORMAT_SCROLL_BAR_LEFT | HHXFORMAT_RIGHT_TO_LEFT | HHXFORMAT_BORDER | HHXFORMAT_DIALOG_FRAME |
           HHXFORMAT_SHOW_SELECTION | HHXFORMAT_PLUS_MINUS,
       "0x00006000,0x00C00031"},
      {0xFFFFFFFF, "0x0000FF00,0x0100000F"},
  };
  for (const auto& c : cases) EXPECT_EQ(ControlFlagsValue(c.attrib), c.flags) << std::hex << c.attrib;
}

// A slave's pages need one step up to reach a relative base. A leading "./" or ".\" is dropped
// before "../" goes in front, so "./java" and "java" both give "../java". An empty base counts as
// ".": it stays "." for the main project and becomes "../" for a slave.
TEST(ContentsControl, TheAppletsCodeBaseIsReachedFromASlavesFolder) {
  const struct {
    const char* base;
    bool slave;
    const char* codeBase;
  } cases[] = {
      {"", false, "."},
      {".", false, "."},
      {"java/hh", false, "java/hh"},
      {"", true, "../"},
      {".", true, "../"},
      {"./java", true, "../java"},
      {".\\java", true, "../java"},
      {"java", true, "../java"},
      {"http://example.com/hh", false, "http://example.com/hh"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AppletCodeBase(c.base, c.slave), c.codeBase) << c.base << " " << c.slave;
}

}  // namespace
