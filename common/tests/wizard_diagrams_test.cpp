#include <gtest/gtest.h>

#include <set>

#include "common/controls/wizard_diagrams.h"

namespace {

constexpr int kCentre = 110;  // a chart 220 pixels wide

std::set<UINT> CaptionsOf(const WizardDiagram& d) {
  std::set<UINT> ids;
  for (const WizardFigure& f : d.figures) ids.insert(f.caption);
  return ids;
}

std::set<UINT> TextsOf(const WizardDiagram& d) {
  std::set<UINT> ids;
  for (const WizardNote& n : d.notes) ids.insert(n.text);
  for (const WizardLabel& l : d.labels) ids.insert(l.text);
  return ids;
}

bool Overlap(const RECT& a, const RECT& b) {
  RECT common;
  return IntersectRect(&common, &a, &b) != 0;
}

struct DiagramCase {
  int diagram;
  LPARAM parameter;
  std::set<UINT> figures;
  std::set<UINT> texts;  // notes and branch labels
};

const DiagramCase kDiagrams[] = {
    {1, 0, {20000, 20001, 20002, 20003, 20005, 20006, 20008}, {}},
    {2, 0x7E, {20025, 20026, 20027, 20028, 20036, 20029, 20030, 20031, 20032}, {20009, 20010}},
    {2, 0x02, {20025, 20026, 20032}, {}},
    {3, 0, {20011, 20012, 20013, 20014, 20015}, {20016, 20017, 20018}},
    {4, 0, {20019, 20020, 20021, 20022, 20024}, {20033, 20034, 20035}},
    {5, 0, {20038, 20039, 20040, 20041, 20042, 20043, 20044, 20045}, {20046, 20047, 20048, 20049, 20050}},
    {6, 0, {20051, 20052, 20053, 20054, 20055, 20056, 20057, 20058, 20064, 20085}, {20059, 20060, 20061, 20062, 20065}},
    {7, 0, {20038, 20063, 20045}, {}},
    {8, 0, {20038, 20066, 20071, 20072, 20073, 20074, 20075, 20076, 20045}, {20067, 20068, 20069, 20070, 20009, 20010}},
    {9, 0, {20011, 20077, 20078, 20079, 20080, 20081}, {20009, 20010}},
    {10, 0, {20011, 20082, 20083}, {}},
    {11, 0, {20086, 20151, 20092, 20087, 20152, 20088, 20089, 20090, 20091}, {}},
    {12, 0, {20093, 20094, 20095, 20096, 20097}, {}},
    {13, 0, {20116, 20115, 20104, 20105, 20107, 20109, 20111, 20112, 20113, 20114}, {20098, 20099, 20100, 20101, 20102, 20103}},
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
  HINSTANCE module = GetModuleHandleA(nullptr);
  for (const DiagramCase& c : kDiagrams) {
    std::set<UINT> ids = c.figures;
    ids.insert(c.texts.begin(), c.texts.end());
    for (UINT id : ids) {
      char text[260] = {};
      EXPECT_GT(LoadStringA(module, id, text, sizeof text), 0) << "string " << id;
    }
  }
}

TEST(WizardDiagrams, FlowsRunFromStartToEndOnTheCentreColumnWithoutOverlaps) {
  for (const DiagramCase& c : kDiagrams) {
    SCOPED_TRACE(testing::Message() << "diagram " << c.diagram);
    const WizardDiagram d = BuildWizardDiagram(c.diagram, c.parameter, kCentre);
    ASSERT_GE(d.figures.size(), 2u);
    const RECT start = d.figures.front().rect;
    EXPECT_EQ(WizardShape::Terminal, d.figures.front().shape);
    const RECT expectedStart = {kCentre - 50, 9, kCentre + 50, 38};
    EXPECT_TRUE(EqualRect(&start, &expectedStart));
    const int endTop = c.diagram == 13 ? 295 : 278;
    bool hasEnd = false;
    for (const WizardFigure& f : d.figures) {
      hasEnd |= f.shape == WizardShape::Terminal && f.rect.top == endTop &&
                f.rect.left == kCentre - 50 && f.rect.bottom == endTop + 29;
      EXPECT_GE(f.rect.left, kCentre - 106) << f.caption;
      EXPECT_LE(f.rect.right, kCentre + 106) << f.caption;
      EXPECT_GE(f.rect.top, 9) << f.caption;
      EXPECT_LE(f.rect.bottom, endTop + 29) << f.caption;
      EXPECT_LT(f.rect.left, f.rect.right);
      EXPECT_LT(f.rect.top, f.rect.bottom);
    }
    EXPECT_TRUE(hasEnd);
    for (size_t i = 0; i < d.figures.size(); ++i)
      for (size_t j = i + 1; j < d.figures.size(); ++j)
        EXPECT_FALSE(Overlap(d.figures[i].rect, d.figures[j].rect))
            << d.figures[i].caption << " and " << d.figures[j].caption;
    for (const WizardLine& line : d.lines) {
      ASSERT_GE(line.points.size(), 2u);
      for (POINT p : line.points) {
        EXPECT_GE(p.x, kCentre - 106);
        EXPECT_LE(p.x, kCentre + 106);
      }
    }
    for (const WizardLabel& label : d.labels) EXPECT_LT(label.figure, d.figures.size());
  }
}

TEST(WizardDiagrams, DiagramOneBoxesAndArrowsAsLaidDown) {
  const WizardDiagram d = BuildWizardDiagram(1, 0, kCentre);
  ASSERT_EQ(7u, d.figures.size());
  for (int k = 0; k < 5; ++k) {
    const RECT expected = {kCentre - 52, 65 + 43 * k, kCentre + 52, 81 + 43 * k};
    EXPECT_TRUE(EqualRect(&d.figures[1 + k].rect, &expected)) << k;
    EXPECT_EQ(WizardShape::Box, d.figures[1 + k].shape);
  }
  ASSERT_EQ(6u, d.lines.size());
  EXPECT_EQ(38, d.lines[0].points.front().y);
  EXPECT_EQ(65, d.lines[0].points.back().y);
  EXPECT_EQ(65 + 43 - 27, d.lines[1].points.front().y);
  EXPECT_EQ(278, d.lines.back().points.back().y);
}

TEST(WizardDiagrams, DiagramTwoSpreadsTheChosenPartsEvenly) {
  // One part: gap (244 - 16) / 2.
  WizardDiagram d = BuildWizardDiagram(2, kWizardPartProperties, kCentre);
  ASSERT_EQ(3u, d.figures.size());
  EXPECT_EQ(38 + 114, d.figures[1].rect.top);
  EXPECT_EQ(16, d.figures[1].rect.bottom - d.figures[1].rect.top);
  // All six: gap (174 - 96) / 7 = 11, the decision block 70 pixels longer.
  d = BuildWizardDiagram(2, 0x7E, kCentre);
  int lastBoxBottom = 0;
  for (const WizardFigure& f : d.figures)
    if (f.caption == 20031) lastBoxBottom = f.rect.bottom;
  EXPECT_EQ(38 + 7 * 11 + 6 * 16 + 70 - 11, lastBoxBottom);
}

TEST(WizardDiagrams, UnknownDiagramsHoldNothing) {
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
  EXPECT_EQ(5, PlaceBranchLabel(nearEdge, kLabelLeftBelow, text).x);
}

}  // namespace
