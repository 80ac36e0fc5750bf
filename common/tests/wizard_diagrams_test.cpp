/*
 * Checks the flow charts that BuildWizardDiagram lays out as plain data: figures, lines, notes and
 * labels, all placed around a given centre x. The table kDiagrams says which string ids a chart
 * must hold, and four tests walk it: for the ids themselves, for their presence in the string
 * resources, for the geometry, and for the way from notes to steps. The other tests pin exact
 * pixels for two charts, the empty result for unknown numbers, and the helpers SplitCaptionLines
 * and PlaceBranchLabel. The table is constant and each test builds its own charts, so the tests
 * can run in any order.
 */
#include <gtest/gtest.h>

#include <set>

#include "common/controls/wizard_diagrams.h"
#include "common/resource_ids.h"

namespace {

constexpr int kCentre = 110;  // a chart 220 pixels wide

// Returns a set, so the order of the figures is lost and a caption used twice counts once. A
// comparison with it shows missing or extra captions, but not repeated ones.
std::set<UINT> CaptionsOf(const WizardDiagram& d) {
  std::set<UINT> ids;
  for (const WizardFigure& f : d.figures) ids.insert(f.caption);
  return ids;
}

// Merges notes and labels, so a text may move from one kind to the other without failing a test. A
// text that stands at several branches, as Yes and No may, counts once.
std::set<UINT> TextsOf(const WizardDiagram& d) {
  std::set<UINT> ids;
  for (const WizardNote& n : d.notes) ids.insert(n.text);
  for (const WizardLabel& l : d.labels) ids.insert(l.text);
  return ids;
}

// IntersectRect leaves out the right and bottom edges, so rectangles that merely touch do not
// overlap: one ending at y 81 and one starting at y 81 pass.
bool Overlap(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != 0;
}

// One chart to build and the ids expected in it. The parameter matters to the expectations of the
// editor chart, which is listed once with all its parts and once with a single part.
struct DiagramCase {
  int diagram;
  LPARAM parameter;
  std::set<UINT> figures;
  std::set<UINT> texts;  // notes and branch labels
};

// A new step, note or label has to be entered here too, or the comparison of sets fails. The ids
// of a row may stand in any order, and the start and end captions belong to the figures.
const DiagramCase kDiagrams[] = {
    {kWizardDiagramDeveloper, 0, {IDS_STEP_DEVELOPER_MODIFY, IDS_STEP_DEVELOPER_PROPERTIES, IDS_STEP_DEVELOPER_GALLERY, IDS_STEP_DEVELOPER_STYLE_LAYOUT, IDS_STEP_DEVELOPER_HEADER_FOOTER, IDS_STEP_DEVELOPER_WINDOW_LAYOUT, IDS_STEP_DEVELOPER_DONE}, {}},
    {kWizardDiagramEditor, kWizardAllParts, {IDS_STEP_EDITOR_MODIFY, IDS_STEP_EDITOR_PROPERTIES, IDS_STEP_EDITOR_CONTENT, IDS_STEP_EDITOR_STYLE_LAYOUT, IDS_STEP_EDITOR_FONT, IDS_STEP_EDITOR_STYLE, IDS_STEP_EDITOR_HEADER_FOOTER, IDS_STEP_EDITOR_WINDOW_LAYOUT, IDS_STEP_EDITOR_DONE}, {IDS_WIZARD_YES, IDS_WIZARD_NO}},
    {kWizardDiagramEditor, kWizardPartProperties, {IDS_STEP_EDITOR_MODIFY, IDS_STEP_EDITOR_PROPERTIES, IDS_STEP_EDITOR_DONE}, {}},
    {kWizardDiagramDeveloperChoice, 0, {IDS_STEP_CATALOG_START, IDS_STEP_DEVELOPER_SELECTED, IDS_STEP_DEVELOPER_NEW, IDS_STEP_DEVELOPER_DELETE, IDS_STEP_DEVELOPER_OPEN}, {IDS_BRANCH_DEVELOPER_DELETE, IDS_BRANCH_DEVELOPER_NEW, IDS_BRANCH_DEVELOPER_NEXT}},
    {kWizardDiagramEditorChoice, 0, {IDS_STEP_EDITOR_START, IDS_STEP_EDITOR_NEW, IDS_STEP_EDITOR_DELETE, IDS_STEP_EDITOR_SELECTED, IDS_STEP_EDITOR_OPEN}, {IDS_BRANCH_EDITOR_NEXT_YES, IDS_BRANCH_EDITOR_NEXT_NO, IDS_BRANCH_EDITOR_DELETE}},
    {kWizardDiagramAuthor, 0, {IDS_STEP_AUTHOR_START, IDS_STEP_AUTHOR_OPERATION, IDS_STEP_AUTHOR_CHECKIN, IDS_STEP_AUTHOR_CHECKOUT, IDS_STEP_AUTHOR_TITLE, IDS_STEP_AUTHOR_CONTENT, IDS_STEP_AUTHOR_DELETE, IDS_STEP_AUTHOR_DONE}, {IDS_BRANCH_AUTHOR_CHECKIN, IDS_BRANCH_AUTHOR_CHECKOUT, IDS_BRANCH_AUTHOR_OPEN, IDS_BRANCH_AUTHOR_CREATE, IDS_BRANCH_AUTHOR_DELETE}},
    {kWizardDiagramProject, 0, {IDS_STEP_PROJECT_START, IDS_STEP_PROJECT_OPERATION, IDS_STEP_PROJECT_TITLE, IDS_STEP_PROJECT_COLLATE, IDS_STEP_PROJECT_COMPILE, IDS_STEP_PROJECT_DELETE, IDS_STEP_PROJECT_VIEW, IDS_STEP_PROJECT_DONE, IDS_STEP_PROJECT_PRINT, IDS_STEP_PROJECT_OPTIONS}, {IDS_BRANCH_PROJECT_CREATE, IDS_BRANCH_PROJECT_BUILD, IDS_BRANCH_PROJECT_DELETE, IDS_BRANCH_PROJECT_VIEW, IDS_BRANCH_PROJECT_PRINT}},
    {kWizardDiagramContentCheck, 0, {IDS_STEP_AUTHOR_START, IDS_STEP_CONTENT_CHECK, IDS_STEP_AUTHOR_DONE}, {}},
    {kWizardDiagramLink, 0, {IDS_STEP_AUTHOR_START, IDS_STEP_LINK_STYLE, IDS_STEP_LINK_PRESENT, IDS_STEP_LINK_UPDATE, IDS_STEP_LINK_TOPIC, IDS_STEP_LINK_URL, IDS_STEP_LINK_ADDRESS, IDS_STEP_LINK_FILE, IDS_STEP_AUTHOR_DONE}, {IDS_BRANCH_LINK_TOPIC, IDS_BRANCH_LINK_URL, IDS_BRANCH_LINK_EMAIL, IDS_BRANCH_LINK_FILE, IDS_WIZARD_YES, IDS_WIZARD_NO}},
    {kWizardDiagramCatalogProperties, 0, {IDS_STEP_CATALOG_START, IDS_STEP_DESIGNER_CATALOG, IDS_STEP_DESIGNER_PRESENT, IDS_STEP_DESIGNER_ADD, IDS_STEP_DESIGNER_SELECT, IDS_STEP_DESIGNER_DONE}, {IDS_WIZARD_YES, IDS_WIZARD_NO}},
    {kWizardDiagramProperties, 0, {IDS_STEP_CATALOG_START, IDS_STEP_PROPERTY_SELECT, IDS_STEP_PROPERTY_DONE}, {}},
    {kWizardDiagramTrovix, 0, {IDS_STEP_TROVIX_START, IDS_STEP_TROVIX_STYLE_MAPPING, IDS_STEP_TROVIX_PAGE_STYLES, IDS_STEP_TROVIX_WINDOW_LAYOUT, IDS_STEP_TROVIX_GLOBAL_PROPERTIES, IDS_STEP_TROVIX_OPTIONS, IDS_STEP_TROVIX_BUILD, IDS_STEP_TROVIX_VIEW, IDS_STEP_TROVIX_DONE}, {}},
    {kWizardDiagramBlock, 0, {IDS_STEP_BLOCK_START, IDS_STEP_BLOCK_TEXT, IDS_STEP_BLOCK_STATE, IDS_STEP_BLOCK_BOOKMARK, IDS_STEP_BLOCK_DONE}, {}},
    {kWizardDiagramTessapress, 0, {IDS_STEP_TESSAPRESS_START, IDS_STEP_TESSAPRESS_SELECT_TAB, IDS_STEP_TESSAPRESS_ADD_FILES, IDS_STEP_TESSAPRESS_FILE_PROPERTIES, IDS_STEP_TESSAPRESS_FRAME_PROPERTIES, IDS_STEP_TESSAPRESS_HTML_PANE, IDS_STEP_TESSAPRESS_HELP_PANE, IDS_STEP_TESSAPRESS_COMPILE, IDS_STEP_TESSAPRESS_TEST, IDS_STEP_TESSAPRESS_NEXT}, {IDS_BRANCH_TESSAPRESS_TOC, IDS_BRANCH_TESSAPRESS_FRAMES, IDS_BRANCH_TESSAPRESS_HTML, IDS_BRANCH_TESSAPRESS_HELP, IDS_BRANCH_TESSAPRESS_HELP2, IDS_BRANCH_TESSAPRESS_BUILD}},
};

TEST(WizardDiagrams, EachDiagramHoldsItsStepsNotesAndLabels) {
  for (const DiagramCase& c : kDiagrams) {
    SCOPED_TRACE(testing::Message() << "diagram " << c.diagram);
    const WizardDiagram d = BuildWizardDiagram(c.diagram, c.parameter, kCentre);
    EXPECT_EQ(CaptionsOf(d), c.figures);
    EXPECT_EQ(TextsOf(d), c.texts);
  }
}

TEST(WizardDiagrams, EveryTextIsInTheSharedStrings) {
  // A null name gives the module of the running program, so the strings must be linked into the
  // test program itself.
  HINSTANCE module = GetModuleHandleA(nullptr);
  for (const DiagramCase& c : kDiagrams) {
    std::set<UINT> ids = c.figures;
    ids.insert(c.texts.begin(), c.texts.end());
    for (UINT id : ids) {
      char text[260] = {};
      // LoadStringA returns the number of characters copied, and 0 when the id is missing, so an
      // empty string fails as well. A text longer than the buffer is cut and still passes.
      EXPECT_GT(LoadStringA(module, id, text, sizeof text), 0) << "string " << id;
    }
  }
}

TEST(WizardDiagrams, FlowsRunFromStartToEndOnTheCentreColumnWithoutOverlaps) {
  for (const DiagramCase& c : kDiagrams) {
    SCOPED_TRACE(testing::Message() << "diagram " << c.diagram);
    const WizardDiagram d = BuildWizardDiagram(c.diagram, c.parameter, kCentre);
    // Guards the front() calls below: on an empty vector they would be undefined. A failed ASSERT
    // leaves the whole test, so the later diagrams are then not looked at.
    ASSERT_GE(d.figures.size(), 2u);
    const RECT start = d.figures.front().rect;
    EXPECT_EQ(WizardShape::Terminal, d.figures.front().shape);
    // The start terminal is 100 wide and 29 high: with the centre at 110 it spans x 60 to 160 and
    // y 9 to 38.
    const RECT expectedStart = {kCentre - 50, 9, kCentre + 50, 38};
    EXPECT_TRUE(EqualRect(&start, &expectedStart));
    // The Tessapress chart ends 17 pixels lower than the others: its end terminal spans y 295 to
    // 324, theirs 278 to 307.
    const int endTop = c.diagram == kWizardDiagramTessapress ? 295 : 278;
    bool hasEnd = false;
    for (const WizardFigure& f : d.figures) {
      // One matching figure anywhere in the list is enough. The start terminal cannot pass for the
      // end, since its top is 9.
      hasEnd |= f.shape == WizardShape::Terminal && f.rect.top == endTop &&
                f.rect.left == kCentre - 50 && f.rect.bottom == endTop + 29;
      // The figures may reach 106 pixels to either side of the centre, here x 4 to 216, which
      // leaves 4 pixels free at both edges of the chart.
      EXPECT_GE(f.rect.left, kCentre - 106) << f.caption;
      EXPECT_LE(f.rect.right, kCentre + 106) << f.caption;
      EXPECT_GE(f.rect.top, 9) << f.caption;
      EXPECT_LE(f.rect.bottom, endTop + 29) << f.caption;
      EXPECT_LT(f.rect.left, f.rect.right);
      EXPECT_LT(f.rect.top, f.rect.bottom);
    }
    EXPECT_TRUE(hasEnd);
    // Starting j after i compares each pair once and never a figure with itself, which would
    // always overlap.
    for (size_t i = 0; i < d.figures.size(); ++i)
      for (size_t j = i + 1; j < d.figures.size(); ++j)
        EXPECT_FALSE(Overlap(d.figures[i].rect, d.figures[j].rect))
            << d.figures[i].caption << " and " << d.figures[j].caption;
    for (const WizardLine& line : d.lines) {
      // A line needs two points to have any length. Only the x of its points is held to the
      // chart's width; y is not checked here.
      ASSERT_GE(line.points.size(), 2u);
      for (POINT p : line.points) {
        EXPECT_GE(p.x, kCentre - 106);
        EXPECT_LE(p.x, kCentre + 106);
      }
    }
    // A label names its figure by index into d.figures, so an index at or past the size would read
    // outside the vector.
    for (const WizardLabel& label : d.labels) EXPECT_LT(label.figure, d.figures.size());
  }
}

// A branch note names the way to a step: the step stands beside the note
// (a rung's box) or just below it on the line (a decision's straight way
// on). A note whose way reaches only the end terminal labels nothing
// ("Help 2" stood so in diagram 13).
TEST(WizardDiagrams, EveryBranchNoteLeadsToAStep) {
  for (const DiagramCase& c : kDiagrams) {
    const WizardDiagram d = BuildWizardDiagram(c.diagram, c.parameter, kCentre);
    for (const WizardNote& note : d.notes) {
      bool step = false;
      // Neither the start terminal (first) nor the end terminal (last).
      for (size_t i = 1; i + 1 < d.figures.size(); ++i) {
        const RECT& r = d.figures[i].rect;
        // Compares only the top of the step with the note's y, both ends included: a note at y 100
        // accepts tops from 84 to 124. The x is not compared, so a step on either side counts.
        step |= r.top >= note.y - 16 && r.top <= note.y + 24;
      }
      EXPECT_TRUE(step) << "diagram " << c.diagram << ", note " << note.text << " at y " << note.y;
    }
  }
}

TEST(WizardDiagrams, DiagramOneBoxesAndArrowsAsLaidDown) {
  const WizardDiagram d = BuildWizardDiagram(kWizardDiagramDeveloper, 0, kCentre);
  // Seven figures are the start, five boxes and the end. The indexes below rely on this count and
  // on the boxes following the start from top to bottom.
  ASSERT_EQ(7u, d.figures.size());
  for (int k = 0; k < 5; ++k) {
    // Boxes are 104 wide and 16 high, one every 43 pixels, which leaves 27 between them: the tops
    // are 65, 108, 151, 194 and 237.
    const RECT expected = {kCentre - 52, 65 + 43 * k, kCentre + 52, 81 + 43 * k};
    EXPECT_TRUE(EqualRect(&d.figures[1 + k].rect, &expected)) << k;
    EXPECT_EQ(WizardShape::Box, d.figures[1 + k].shape);
  }
  ASSERT_EQ(6u, d.lines.size());
  EXPECT_EQ(38, d.lines[0].points.front().y);
  EXPECT_EQ(65, d.lines[0].points.back().y);
  // The top of the second box less the gap of 27 gives 81, the bottom of the first box, where the
  // second line must begin.
  EXPECT_EQ(65 + 43 - 27, d.lines[1].points.front().y);
  EXPECT_EQ(278, d.lines.back().points.back().y);
}

TEST(WizardDiagrams, DiagramTwoSpreadsTheChosenPartsEvenly) {
  // One part: gap (244 - 16) / 2.
  WizardDiagram d = BuildWizardDiagram(kWizardDiagramEditor, kWizardPartProperties, kCentre);
  ASSERT_EQ(3u, d.figures.size());
  // The part's box starts one gap of 114 below the start terminal's bottom at 38, so at y 152.
  EXPECT_EQ(38 + 114, d.figures[1].rect.top);
  EXPECT_EQ(16, d.figures[1].rect.bottom - d.figures[1].rect.top);
  // All six: gap (174 - 96) / 7 = 11, the decision block 70 pixels longer.
  d = BuildWizardDiagram(kWizardDiagramEditor, 0x7E, kCentre);
  // Stays 0 if the window layout box is missing, so the comparison below then fails too.
  int lastBoxBottom = 0;
  for (const WizardFigure& f : d.figures)
    if (f.caption == IDS_STEP_EDITOR_WINDOW_LAYOUT) lastBoxBottom = f.rect.bottom;
  // Seven gaps are counted but the last lies below the final box, hence the 11 taken off: 38 + 77
  // + 96 + 70 - 11 = 270.
  EXPECT_EQ(38 + 7 * 11 + 6 * 16 + 70 - 11, lastBoxBottom);
}

TEST(WizardDiagrams, UnknownDiagramsHoldNothing) {
  // A number without a chart must give an empty diagram.
  for (int diagram : {0, 14, -1}) {
    const WizardDiagram d = BuildWizardDiagram(diagram, 0, kCentre);
    EXPECT_TRUE(d.figures.empty() && d.lines.empty() && d.notes.empty() && d.labels.empty());
  }
}

TEST(WizardDiagrams, CaptionsSplitAtBars) {
  struct Case {
    const char* text;
    std::vector<std::string_view> lines;
  };
  // Each bar ends a line, so n bars give n + 1 lines. Nothing is dropped: "a||b|" has three bars
  // and gives four lines, two of them empty, and an empty caption still gives one empty line.
  const Case cases[] = {{"Modify|catalog", {"Modify", "catalog"}},
                        {"Start", {"Start"}},
                        {"", {""}},
                        {"a||b|", {"a", "", "b", ""}}};
  for (const Case& c : cases) EXPECT_EQ(c.lines, SplitCaptionLines(c.text)) << c.text;
}

TEST(WizardDiagrams, BranchLabelsSitBesideTheirDecision) {
  const RECT figure = {100, 50, 180, 90};  // centre x 140, middle y 70
  const SIZE text = {20, 9};
  struct Case {
    int side;
    POINT at;
  };
  // The expected points are the text's top left corner, so labels on the left subtract its width
  // of 20: 100 - 2 - 20 = 78. The two high places reach 10 pixels into the figure's rectangle and
  // start 2 below its top.
  const Case cases[] = {{kLabelBelowLeft, {140 - 3 - 20, 91}},
                        {kLabelRightAbove, {182, 70 - 9}},
                        {kLabelLeftBelow, {100 - 2 - 20, 71}},
                        {kLabelRightBelow, {182, 71}},
                        {kLabelRightHigh, {180 - 10, 52}},
                        {kLabelLeftHigh, {100 + 10 - 20, 52}}};
  for (const Case& c : cases) {
    const POINT at = PlaceBranchLabel(figure, c.side, text);
    EXPECT_EQ(c.at.x, at.x) << c.side;
    EXPECT_EQ(c.at.y, at.y) << c.side;
  }
  // A left label that would start left of the chart starts at x 5.
  const RECT nearEdge = {10, 50, 90, 90};
  // Unclamped, x would be 10 - 2 - 20 = -12.
  EXPECT_EQ(5, PlaceBranchLabel(nearEdge, kLabelLeftBelow, text).x);
}

}  // namespace
