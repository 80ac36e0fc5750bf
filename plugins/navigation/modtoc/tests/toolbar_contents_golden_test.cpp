// The toolbar contents written from a small build with the colours an
// author chose: its toolbar page, its three list pages and the button CSS
// against golden files; the four button states' colour tuples; and the
// frame size the proc asks for (EXTM_SETCONTEXTFLAGS).
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "common/tests/support/test_support.h"
#include "host/engine/frameset_layout.h"
#include "modtoc_double.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/navigation/modtoc/modtoc_records.h"

namespace {

using modtoctest::BuildDouble;

// A small build with topics, a glossary term and keywords, and a frame that the proc filled with
// its defaults. Tests change the frame's property records through Colors and Buttons, then call
// Finish to write the pages. The folder is declared before the build, which takes its path and is
// destroyed first.
struct ToolbarContents : ::testing::Test {
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  RecordNode* frame = nullptr;

  void SetUp() override {
    build.InitProcs();
    frame = build.Frame("TslToolbarFrame");
    // Creates the property records that Colors and Buttons look up, so it must run before either
    // is used.
    TocTessalineToolbarProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
    RecordNode* guide = build.Topic("User's guide", "Guide.htm");
    // The title holds characters that HTML must escape, and the topic lies one level below the
    // guide.
    RecordNode* install = build.Topic("Installing & <setup>", "Installing.htm", guide, 2);
    build.Topic("Reference", "Reference.htm");
    build.GlossaryTopic("Term", "Term.htm");
    build.Keyword("apple", {guide});
    // One keyword with a single topic and one with two, so that the index is written for both
    // cases.
    build.Keyword("pear", {guide, install});
  }
  TbarColorData& Colors() { return *RecordData<TbarColorData>(modtoc::FindPropertyOf(frame, REC_TSL_TBAR_COLOR)); }
  RecordNode* Buttons() { return modtoc::FindPropertyOf(frame, REC_TSL_TOC_TBAR); }
  bool Finish() {
    char page[MAX_PATH] = "";
    return TocTessalineToolbarProc(0, EXTM_FINISH, reinterpret_cast<WPARAM>(page),
                                   reinterpret_cast<LPARAM>(build.context)) == 1;
  }
};

TEST_F(ToolbarContents, WritesTheToolbarListsAndButtonStylesAsTheAuthorSetThem) {
  TbarColorData& colors = Colors();
  colors.btnfore = RGB(0x10, 0x20, 0x30);
  colors.btnback = RGB(0xEE, 0xEE, 0xDD);
  colors.colhigh = RGB(0xFF, 0xFF, 0xFF);
  colors.colshadow = RGB(0x40, 0x40, 0x40);
  colors.barback = RGB(0xCC, 0xCC, 0xBB);
  colors.attr |= TBAR_BOLD;
  // Hidden: the Glossary button writes no page.
  RecordNode* glossary = Buttons()->child->next->next;
  // Buttons are children of the toolbar record in their order, and the third is the Glossary.
  // Clearing its flag must also keep its page from being written, which is checked below.
  glossary->flags &= ~BUTTON_SHOWN;
  ASSERT_TRUE(Finish());

  // Only the pages and rules picked here are copied for comparison, so other files of the build do
  // not matter to the golden folder.
  tsltest::TempDir compared;
  for (const char* page : {"TslToolbarFrame.htm", "TslToolbarContents.htm", "TslToolbarIndex.htm"}) {
    const std::string text = tsltest::ReadFileBytes(build.folder + page);
    ASSERT_FALSE(text.empty()) << page;
    tsltest::WriteFileBytes(compared.path() + "\\" + page, text);
  }
  EXPECT_FALSE(tsltest::FileExists(build.folder + "TslToolbarGlossary.htm"));
  std::string css;
  // The rules are joined into one text, a line for each selector, so that a golden file can hold
  // them all.
  for (const auto& [selector, declarations] : build.rules) css += selector + " {" + declarations + "}\n";
  tsltest::WriteFileBytes(compared.path() + "\\toolbar.css", css);
  modtoctest::ExpectMatchesGolden(compared.path(), "toolbar_contents");
}

// The button rules of a build whose colours are all chosen or all automatic.
std::map<std::string, std::string> ButtonRules(bool automatic) {
  // Each call makes its own folder and build, so the rules of the chosen and the automatic colours
  // cannot mix.
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  build.InitProcs();
  RecordNode* frame = build.Frame("TslToolbarFrame");
  TocTessalineToolbarProc(0, EXTM_CREATEDEFAULTS, reinterpret_cast<WPARAM>(frame), 0);
  build.Topic("Welcome", "Welcome.htm");
  TbarColorData& colors = *RecordData<TbarColorData>(modtoc::FindPropertyOf(frame, REC_TSL_TBAR_COLOR));
  // kNoColor marks a colour as automatic; the rules then name system colours such as menutext in
  // place of a hex value.
  colors.btnfore = automatic ? kNoColor : RGB(0x10, 0x20, 0x30);
  colors.btnback = automatic ? kNoColor : RGB(0xEE, 0xEE, 0xDD);
  colors.colhigh = automatic ? kNoColor : RGB(0xFF, 0xFF, 0xFF);
  colors.colshadow = automatic ? kNoColor : RGB(0x40, 0x40, 0x40);
  char page[MAX_PATH] = "";
  // EXPECT and not ASSERT, because ASSERT returns without a value and this function has to return
  // the rules.
  EXPECT_EQ(TocTessalineToolbarProc(0, EXTM_FINISH, reinterpret_cast<WPARAM>(page),
                                    reinterpret_cast<LPARAM>(build.context)),
            1);
  return build.rules;
}

// A rule's text, background and border colours (top, right, bottom, left).
std::string Tuple(const std::string& rule) {
  // In "background-color:#EEEEDD;color:#102030;" the search for "color:" first hits position 11,
  // after a hyphen, and goes on to 25, after a semicolon. A declaration therefore has to follow
  // its semicolon without a blank.
  std::string tuple;
  for (const char* part : {"color:", "background-color:", "border-top-color:", "border-right-color:",
                           "border-bottom-color:", "border-left-color:"}) {
    // Only where a declaration starts: "color:" also ends the longer names.
    size_t at = rule.find(part);
    while (at != std::string::npos && at != 0 && rule[at - 1] != ';') at = rule.find(part, at + 1);
    // The answer names the absent declaration, so the failed comparison shows which one it was.
    if (at == std::string::npos) return "missing " + std::string(part);
    const size_t start = at + strlen(part);
    // The value runs up to the next semicolon; for a last declaration without one, substr stops at
    // the end of the rule.
    tuple += (tuple.empty() ? "" : " ") + rule.substr(start, rule.find(';', start) - start);
  }
  return tuple;
}

TEST(ToolbarButtonStates, EachStateHasItsColourTuple) {
  // Off has borders in the background's colour. Over looks raised, with the highlight at the top
  // and left and the shadow at the right and bottom; Down and Press swap the two. Down differs
  // from Press only with automatic colours, where its background is window.
  const struct {
    bool automatic;
    const char* selector;
    const char* tuple;  // text, background, top, right, bottom, left
  } cases[] = {
      {false, ".buttonOff", "#102030 #EEEEDD #EEEEDD #EEEEDD #EEEEDD #EEEEDD"},
      {false, ".buttonOver", "#102030 #EEEEDD #FFFFFF #404040 #404040 #FFFFFF"},
      {false, ".buttonDown", "#102030 #EEEEDD #404040 #FFFFFF #FFFFFF #404040"},
      {false, ".buttonPress", "#102030 #EEEEDD #404040 #FFFFFF #FFFFFF #404040"},
      {true, ".buttonOff", "menutext threedface threedface threedface threedface threedface"},
      {true, ".buttonOver", "menutext threedface threedhighlight threedshadow threedshadow threedhighlight"},
      {true, ".buttonDown", "menutext window threedshadow threedhighlight threedhighlight threedshadow"},
      {true, ".buttonPress", "menutext threedface threedshadow threedhighlight threedhighlight threedshadow"},
  };
  for (bool automatic : {false, true}) {
    const std::map<std::string, std::string> rules = ButtonRules(automatic);
    for (const auto& c : cases) {
      // The rules are built once for each mode, and the cases of the other mode are passed over.
      if (c.automatic != automatic) continue;
      const auto rule = rules.find(c.selector);
      ASSERT_NE(rule, rules.end()) << c.selector;
      EXPECT_EQ(Tuple(rule->second), c.tuple) << (automatic ? "automatic " : "chosen ") << c.selector;
    }
  }
}

TEST(ToolbarContentsFrame, TheFrameIsFixedAt26Or28PixelsByItsFrameSet) {
  tsltest::TempDir output;
  BuildDouble build{output.path()};
  // Bits of the frame set's attr beside its hidden borders.
  constexpr int32_t kOtherSetBits = 0x5;
  // The width is 26 only if the parent is a frame set and its borders are hidden. The last case
  // has the same attr in a parent of another type and still expects 28, so the type has to count
  // and not the bits alone.
  const struct {
    bool inFrameSet;
    int32_t setAttr;
    int32_t width;
  } cases[] = {{true, FRAMESET_NO_BORDERS, 26}, {true, 0x0, 28}, {true, kOtherSetBits, 28}, {false, FRAMESET_NO_BORDERS, 28}};
  for (const auto& c : cases) {
    // Zeroed storage for the parent record, which lasts for one round of the loop.
    std::string setRecord(RecordSize<FramesetData>(), '\0');
    auto* frameSet = reinterpret_cast<RecordNode*>(setRecord.data());
    frameSet->type = c.inFrameSet ? REC_FRAMESET : REC_FRAME;
    RecordData<FramesetData>(frameSet)->attr = c.setAttr;
    RecordNode* frame = build.Frame("TslToolbarFrame");
    frame->parent = frameSet;
    // A width that is neither 26 nor 28, so a proc that left it alone would fail every case.
    RecordData<FrameData>(frame)->width = 300;
    TocTessalineToolbarProc(0, EXTM_SETCONTEXTFLAGS, 0, reinterpret_cast<LPARAM>(frame));
    EXPECT_EQ(RecordData<FrameData>(frame)->width, c.width) << c.setAttr << " " << c.inFrameSet;
    EXPECT_TRUE(RecordData<FrameData>(frame)->attr & FRAME_FIXED_WIDTH) << "fixed size";
    // The parent's storage ends with this round, while the frame stays with the build; the link is
    // cut so that it does not dangle.
    frame->parent = nullptr;
  }
}

}  // namespace
