#include "common/controls/wizard_diagrams.h"

#include "common/controls/wizard_chart.h"
#include "common/resource_ids.h"

#include <algorithm>
#include <cmath>

namespace {

// Every diagram starts and ends with a terminal on the centre column.
constexpr int kStartTop = 9, kStartBottom = 38;
constexpr int kEndTop = 278, kEndBottom = 307;
constexpr int kLongEndTop = 295, kLongEndBottom = 324;  // kWizardDiagramTessapress
constexpr int kTerminalHalfWidth = 50;
constexpr int kBoxHalfWidth = 52;
// Side columns of the branching diagrams.
constexpr int kSideInner = 40, kSideOuter = 104, kSideMiddle = 72;
constexpr int kRail = 106;  // outer rail of loops back to the top

// Notes that the string table breaks into two lines.
int NoteLines(UINT note) { return note == IDS_BRANCH_AUTHOR_CHECKIN || note == IDS_BRANCH_AUTHOR_CHECKOUT ? 2 : 1; }

class Builder {
 public:
  explicit Builder(int centre) : c_(centre) {}

  size_t Figure(WizardShape shape, int left, int top, int right, int bottom, UINT caption,
                int shift = 0) {
    d_.figures.push_back({shape, {c_ + left, top, c_ + right, bottom}, caption, shift});
    return d_.figures.size() - 1;
  }
  size_t Start(UINT caption) {
    return Figure(WizardShape::Terminal, -kTerminalHalfWidth, kStartTop, kTerminalHalfWidth,
                  kStartBottom, caption);
  }
  size_t End(UINT caption, int top = kEndTop, int bottom = kEndBottom) {
    return Figure(WizardShape::Terminal, -kTerminalHalfWidth, top, kTerminalHalfWidth, bottom,
                  caption);
  }
  size_t Box(int top, int bottom, UINT caption) {
    return Figure(WizardShape::Box, -kBoxHalfWidth, top, kBoxHalfWidth, bottom, caption);
  }
  // Points are given as (offset from the centre column, y).
  void Line(std::initializer_list<POINT> points, bool head = true) {
    WizardLine line;
    line.head = head;
    for (POINT p : points) line.points.push_back({c_ + p.x, p.y});
    d_.lines.push_back(std::move(line));
  }
  void Down(int top, int bottom) { Line({{0, top}, {0, bottom}}); }
  void Note(UINT text, int x, int y) { d_.notes.push_back({text, c_ + x, y}); }
  void Label(UINT text, size_t figure, int side) { d_.labels.push_back({text, figure, side}); }

  // A branch on the ladder below a decision: an arrow leaves the centre
  // line at `y` for a figure on the left (-1) or right (+1) side, whose
  // bottom returns to the centre line `back` pixels lower.
  size_t Rung(int side, WizardShape shape, int top, int bottom, UINT caption, UINT note,
              int back = 6, int innerEdge = kSideInner) {
    const int inner = side * innerEdge, outer = side * kSideOuter;
    const size_t figure =
        side < 0 ? Figure(shape, outer, top, inner, bottom, caption)
                 : Figure(shape, inner, top, outer, bottom, caption);
    const int y = (top + bottom) / 2;
    Line({{0, y}, {inner, y}});
    Note(note, side * kSideInner / 2, y - 1 - kNoteLineHeight * NoteLines(note));
    ReturnFrom(side, bottom, bottom + back);
    return figure;
  }
  void ReturnFrom(int side, int bottom, int y) {
    Line({{side * kSideMiddle, bottom}, {side * kSideMiddle, y}, {0, y}});
  }

  WizardDiagram Take() { return std::move(d_); }

 private:
  int c_;
  WizardDiagram d_;
};

// Boxes spread evenly between the start terminal and `end`.
void EvenBoxes(Builder& b, std::initializer_list<UINT> captions, int height, int end) {
  constexpr int kHalfWidth = 70;  // room for the longer captions of these flows ("Enter bookmark name")
  const int n = static_cast<int>(captions.size());
  const int gap = (end - kStartBottom - height * n) / (n + 1);
  int y = kStartBottom;
  for (UINT caption : captions) {
    b.Down(y, y + gap);
    b.Figure(WizardShape::Box, -kHalfWidth, y + gap, kHalfWidth, y + gap + height, caption);
    y += gap + height;
  }
  b.Down(y, end);
}

void Diagram1(Builder& b) {
  b.Start(IDS_STEP_DEVELOPER_MODIFY);
  b.Down(kStartBottom, 65);
  const UINT boxes[] = {IDS_STEP_DEVELOPER_PROPERTIES, IDS_STEP_DEVELOPER_GALLERY, IDS_STEP_DEVELOPER_STYLE_LAYOUT, IDS_STEP_DEVELOPER_HEADER_FOOTER, IDS_STEP_DEVELOPER_WINDOW_LAYOUT};
  for (int k = 0; k < 5; ++k) {
    const int top = 65 + 43 * k;
    if (k > 0) b.Down(top - 27, top);
    b.Box(top, top + 16, boxes[k]);
  }
  b.Down(65 + 43 * 4 + 16, kEndTop);
  b.End(IDS_STEP_DEVELOPER_DONE);
}

void Diagram2(Builder& b, LPARAM parameter) {
  const unsigned mask = static_cast<unsigned>(parameter);
  struct Part {
    unsigned bit;
    UINT caption;
  };
  static constexpr Part kParts[] = {
      {kWizardPartProperties, IDS_STEP_EDITOR_PROPERTIES}, {kWizardPartContent, IDS_STEP_EDITOR_CONTENT}, {kWizardPartStyleLayout, IDS_STEP_EDITOR_STYLE_LAYOUT}, {kWizardPartFontDecision, IDS_STEP_EDITOR_FONT}, {kWizardPartHeaderFooter, IDS_STEP_EDITOR_HEADER_FOOTER}, {kWizardPartWindowLayout, IDS_STEP_EDITOR_WINDOW_LAYOUT}};
  int n = 0;
  for (const Part& part : kParts) n += (mask & part.bit) ? 1 : 0;
  const int room = (mask & kWizardPartFontDecision) ? 174 : 244;
  const int gap = (room - 16 * n) / (n + 1);
  b.Start(IDS_STEP_EDITOR_MODIFY);
  int y = kStartBottom;
  for (const Part& part : kParts) {
    if (!(mask & part.bit)) continue;
    b.Down(y, y + gap);
    y += gap;
    if (part.bit != kWizardPartFontDecision) {
      b.Box(y, y + 16, part.caption);
      y += 16;
      continue;
    }
    // The font decision: Yes to the side box and back, No straight on.
    const size_t decision = b.Figure(WizardShape::Diamond, -40, y, 40, y + 44, IDS_STEP_EDITOR_FONT);
    b.Label(IDS_WIZARD_YES, decision, kLabelRightAbove);
    b.Label(IDS_WIZARD_NO, decision, kLabelBelowLeft);
    b.Line({{40, y + 22}, {kSideMiddle, y + 22}, {kSideMiddle, y + 47}});
    // Three caption lines, their letters clear of the border.
    b.Figure(WizardShape::Box, kSideInner - 28, y + 47, kSideOuter - 12, y + 85, IDS_STEP_EDITOR_STYLE);
    b.Line({{kSideInner - 28, y + 66}, {0, y + 66}});
    b.Line({{0, y + 44}, {0, y + 86}}, false);
    y += 86;
  }
  b.Down(y, kEndTop);
  b.End(IDS_STEP_EDITOR_DONE);
}

// Diagrams 3 and 4: a diamond with three ways out. Diagram 4's question
// has three lines: its diamond is wider and taller, so that the first and
// last lines keep inside its slanting sides; diagram 3's right branch
// label and rail leave no room for that.
struct SelectionLoopShape {
  int half;        // the diamond's half width
  int bottom;      // and its bottom; its top is 58
  int rightInner;  // the right box's inner edge
  int rightOuter;  // and outer edge
};

void SelectionLoop(Builder& b, UINT start, UINT question, UINT below, UINT left, UINT right, UINT left_box,
                   UINT right_box, bool right_to_end, UINT end, const SelectionLoopShape& shape) {
  b.Start(start);
  b.Down(kStartBottom, 58);
  const size_t diamond = b.Figure(WizardShape::Diamond, -shape.half, 58, shape.half, shape.bottom, question);
  const int middle = (58 + shape.bottom) / 2;
  b.Label(below, diamond, kLabelBelowLeft);
  b.Label(left, diamond, kLabelLeftHigh);
  b.Label(right, diamond, kLabelRightHigh);
  b.Down(shape.bottom, kEndTop);
  // Left: to its box and back to the top.
  b.Line({{-shape.half, middle}, {-kSideMiddle, middle}, {-kSideMiddle, 150}});
  b.Figure(WizardShape::Box, -kSideOuter + 6, 150, -kSideInner + 8, 190, left_box);
  b.Line({{-kSideMiddle, 190}, {-kSideMiddle, 206}, {-kRail + 4, 206}, {-kRail + 4, 48}, {0, 48}});
  // Right: to its box, then to the end or back to the top.
  b.Line({{shape.half, middle}, {kSideMiddle, middle}, {kSideMiddle, 150}});
  const int box_bottom = right_to_end ? 214 : 190;
  b.Figure(WizardShape::Box, shape.rightInner, 150, shape.rightOuter, box_bottom, right_box);
  if (right_to_end)
    b.Line({{kSideMiddle, box_bottom}, {kSideMiddle, 262}, {0, 262}});
  else
    b.Line({{kSideMiddle, box_bottom}, {kSideMiddle, 206}, {kRail - 4, 206}, {kRail - 4, 48}, {0, 48}});
  b.End(end);
}

// Diagrams 5 and 6 (and the first rungs of 8 and 13): a decision whose
// branches leave the centre line one rung after another.
size_t LadderDecision(Builder& b, UINT caption) {
  b.Down(kStartBottom, 48);
  // Wide enough for "Select operation" between its slanting ends.
  const size_t decision = b.Figure(WizardShape::Decision, -57, 48, 57, 76, caption);
  return decision;
}

void Diagram5(Builder& b) {
  b.Start(IDS_STEP_AUTHOR_START);
  LadderDecision(b, IDS_STEP_AUTHOR_OPERATION);
  b.Line({{0, 76}, {0, kEndTop}});
  b.Rung(-1, WizardShape::Terminal, 92, 116, IDS_STEP_AUTHOR_CHECKIN, IDS_BRANCH_AUTHOR_CHECKIN);
  // A terminal's round ends take from its caption's room: "Check out"
  // reaches in nearer the centre line.
  b.Rung(+1, WizardShape::Terminal, 92, 116, IDS_STEP_AUTHOR_CHECKOUT, IDS_BRANCH_AUTHOR_CHECKOUT, 6, kSideInner - 4);
  b.Rung(-1, WizardShape::Box, 140, 162, IDS_STEP_AUTHOR_TITLE, IDS_BRANCH_AUTHOR_CREATE);
  b.Rung(+1, WizardShape::Box, 140, 172, IDS_STEP_AUTHOR_DELETE, IDS_BRANCH_AUTHOR_DELETE);
  b.Note(IDS_BRANCH_AUTHOR_OPEN, 16, 190);
  b.Box(210, 230, IDS_STEP_AUTHOR_CONTENT);
  b.End(IDS_STEP_AUTHOR_DONE);
}

void Diagram6(Builder& b) {
  b.Start(IDS_STEP_PROJECT_START);
  LadderDecision(b, IDS_STEP_PROJECT_OPERATION);
  b.Line({{0, 76}, {0, 176}});
  b.Rung(-1, WizardShape::Terminal, 88, 114, IDS_STEP_PROJECT_PRINT, IDS_BRANCH_PROJECT_PRINT, 4);
  b.Rung(+1, WizardShape::Terminal, 88, 114, IDS_STEP_PROJECT_VIEW, IDS_BRANCH_PROJECT_VIEW, 4);
  b.Rung(-1, WizardShape::Box, 126, 164, IDS_STEP_PROJECT_TITLE, IDS_BRANCH_PROJECT_CREATE, 5);
  b.Rung(+1, WizardShape::Box, 132, 158, IDS_STEP_PROJECT_DELETE, IDS_BRANCH_PROJECT_DELETE);
  b.Note(IDS_BRANCH_PROJECT_BUILD, 16, 170);
  b.Down(176, 186);
  b.Figure(WizardShape::Box, -58, 186, 58, 206, IDS_STEP_PROJECT_COLLATE);  // "Collate documents"
  b.Down(206, 220);
  b.Box(220, 240, IDS_STEP_PROJECT_OPTIONS);
  b.Down(240, 250);
  b.Box(250, 270, IDS_STEP_PROJECT_COMPILE);
  b.Down(270, kEndTop);
  b.End(IDS_STEP_PROJECT_DONE);
}

void Diagram7(Builder& b) {
  b.Start(IDS_STEP_AUTHOR_START);
  b.Down(kStartBottom, 55);
  // The frame's caption sits in its top 18 pixels; the picture fills the rest.
  b.Figure(WizardShape::Box, -88, 55, 89, 261, kWizardPictureStep, -93);
  b.Down(261, kEndTop);
  b.End(IDS_STEP_AUTHOR_DONE);
}

void Diagram8(Builder& b) {
  b.Start(IDS_STEP_AUTHOR_START);
  LadderDecision(b, IDS_STEP_LINK_STYLE);
  // Boxes of two caption lines are 26 pixels high.
  b.Line({{0, 76}, {0, 154}});
  b.Rung(-1, WizardShape::Box, 88, 114, IDS_STEP_LINK_URL, IDS_BRANCH_LINK_URL);
  b.Rung(+1, WizardShape::Box, 88, 114, IDS_STEP_LINK_ADDRESS, IDS_BRANCH_LINK_EMAIL);
  b.Rung(-1, WizardShape::Box, 124, 150, IDS_STEP_LINK_FILE, IDS_BRANCH_LINK_FILE, 0);
  b.Note(IDS_BRANCH_LINK_TOPIC, 16, 139);
  // Wide enough for its two lines between its slanting sides.
  const size_t present = b.Figure(WizardShape::Diamond, -51, 154, 51, 192, IDS_STEP_LINK_PRESENT);
  b.Label(IDS_WIZARD_YES, present, kLabelBelowLeft);
  b.Label(IDS_WIZARD_NO, present, kLabelRightAbove);
  b.Line({{0, 192}, {0, 206}});
  b.Figure(WizardShape::Box, -40, 206, 40, 232, IDS_STEP_LINK_UPDATE);
  b.Line({{51, 173}, {kSideMiddle, 173}, {kSideMiddle, 206}});
  b.Figure(WizardShape::Box, kSideInner + 8, 206, kSideOuter, 232, IDS_STEP_LINK_TOPIC);
  b.ReturnFrom(+1, 232, 256);
  b.Line({{0, 232}, {0, kEndTop}});
  b.End(IDS_STEP_AUTHOR_DONE);
}

void Diagram9(Builder& b) {
  b.Start(IDS_STEP_CATALOG_START);
  b.Down(kStartBottom, 60);
  b.Box(60, 80, IDS_STEP_DESIGNER_CATALOG);
  b.Down(80, 110);
  // Wide enough for "Property" and "present?" between its slanting sides.
  const size_t present = b.Figure(WizardShape::Diamond, -48, 110, 48, 160, IDS_STEP_DESIGNER_PRESENT);
  b.Label(IDS_WIZARD_YES, present, kLabelBelowLeft);
  b.Label(IDS_WIZARD_NO, present, kLabelRightHigh);
  b.Line({{48, 135}, {kBoxHalfWidth, 135}});
  b.Figure(WizardShape::Box, kBoxHalfWidth, 120, kSideOuter + 2, 150, IDS_STEP_DESIGNER_ADD);
  b.Line({{78, 120}, {78, 96}, {0, 96}});
  b.Down(160, 200);
  b.Box(200, 220, IDS_STEP_DESIGNER_SELECT);
  b.Down(220, kEndTop);
  b.End(IDS_STEP_DESIGNER_DONE);
}

// Diagram 13's side boxes are wider than the ladder's: their captions
// ("Set frame|properties") fill them in the chart's font. Between them and
// the centre line, each rung's note ("Frames") keeps clear of both.
constexpr int kWideInner = 40, kWideOuter = 106;

void WideBox(Builder& b, int side, int top, int bottom, UINT caption) {
  if (side < 0) b.Figure(WizardShape::Box, -kWideOuter, top, -kWideInner, bottom, caption);
  else b.Figure(WizardShape::Box, kWideInner, top, kWideOuter, bottom, caption);
}

void WideRung(Builder& b, int side, int top, int bottom, UINT caption, UINT note) {
  WideBox(b, side, top, bottom, caption);
  const int y = (top + bottom) / 2;
  b.Line({{0, y}, {side * kWideInner, y}});
  if (note) b.Note(note, side * kWideInner / 2, y - 1 - kNoteLineHeight * NoteLines(note));
}

void Diagram13(Builder& b) {
  b.Start(IDS_STEP_TESSAPRESS_START);
  LadderDecision(b, IDS_STEP_TESSAPRESS_SELECT_TAB);
  b.Line({{0, 76}, {0, kLongEndTop}});
  // TOC: two boxes on the left; Build: two on the right, one below the other.
  for (int side : {-1, +1}) {
    WideRung(b, side, 84, 110, side < 0 ? IDS_STEP_TESSAPRESS_ADD_FILES : IDS_STEP_TESSAPRESS_COMPILE, side < 0 ? IDS_BRANCH_TESSAPRESS_TOC : IDS_BRANCH_TESSAPRESS_BUILD);
    b.Line({{side * kSideMiddle, 110}, {side * kSideMiddle, 118}});
    WideBox(b, side, 118, 144, side < 0 ? IDS_STEP_TESSAPRESS_FILE_PROPERTIES : IDS_STEP_TESSAPRESS_TEST);
    b.ReturnFrom(side, 144, 152);
  }
  WideRung(b, -1, 168, 194, IDS_STEP_TESSAPRESS_FRAME_PROPERTIES, IDS_BRANCH_TESSAPRESS_FRAMES);
  b.ReturnFrom(-1, 194, 200);
  WideRung(b, +1, 168, 194, IDS_STEP_TESSAPRESS_HTML_PANE, IDS_BRANCH_TESSAPRESS_HTML);
  b.ReturnFrom(+1, 194, 200);
  // Help and Help 2 each lead to a pane box, as HTML does, so that no
  // branch note stands on the line with no step below it. Both boxes read
  // "Set pane properties" from the one step text; Tessapress marks
  // neither as its current step.
  WideRung(b, -1, 216, 242, IDS_STEP_TESSAPRESS_HELP_PANE, IDS_BRANCH_TESSAPRESS_HELP);
  b.ReturnFrom(-1, 242, 248);
  WideRung(b, +1, 216, 242, IDS_STEP_TESSAPRESS_HELP_PANE, IDS_BRANCH_TESSAPRESS_HELP2);
  b.ReturnFrom(+1, 242, 248);
  b.End(IDS_STEP_TESSAPRESS_NEXT, kLongEndTop, kLongEndBottom);
}

}  // namespace

WizardDiagram BuildWizardDiagram(int diagram, LPARAM parameter, int centre) {
  Builder b(centre);
  switch (diagram) {
    case kWizardDiagramDeveloper: Diagram1(b); break;
    case kWizardDiagramEditor: Diagram2(b, parameter); break;
    case kWizardDiagramDeveloperChoice:
      SelectionLoop(b, IDS_STEP_CATALOG_START, IDS_STEP_DEVELOPER_SELECTED, IDS_BRANCH_DEVELOPER_NEXT, IDS_BRANCH_DEVELOPER_DELETE, IDS_BRANCH_DEVELOPER_NEW, IDS_STEP_DEVELOPER_DELETE, IDS_STEP_DEVELOPER_NEW, false, IDS_STEP_DEVELOPER_OPEN, {42, 118, 20, kSideOuter - 6});
      break;
    case kWizardDiagramEditorChoice:
      SelectionLoop(b, IDS_STEP_EDITOR_START, IDS_STEP_EDITOR_SELECTED, IDS_BRANCH_EDITOR_NEXT_NO, IDS_BRANCH_EDITOR_DELETE, IDS_BRANCH_EDITOR_NEXT_YES, IDS_STEP_EDITOR_DELETE, IDS_STEP_EDITOR_NEW, true, IDS_STEP_EDITOR_OPEN, {55, 130, 18, kSideOuter});
      break;
    case kWizardDiagramAuthor: Diagram5(b); break;
    case kWizardDiagramProject: Diagram6(b); break;
    case kWizardDiagramContentCheck: Diagram7(b); break;
    case kWizardDiagramLink: Diagram8(b); break;
    case kWizardDiagramCatalogProperties: Diagram9(b); break;
    case kWizardDiagramProperties:
      b.Start(IDS_STEP_CATALOG_START);
      EvenBoxes(b, {IDS_STEP_PROPERTY_SELECT}, 20, kEndTop);
      b.End(IDS_STEP_PROPERTY_DONE);
      break;
    case kWizardDiagramTrovix:
      b.Start(IDS_STEP_TROVIX_START);
      EvenBoxes(b, {IDS_STEP_TROVIX_STYLE_MAPPING, IDS_STEP_TROVIX_PAGE_STYLES, IDS_STEP_TROVIX_WINDOW_LAYOUT, IDS_STEP_TROVIX_GLOBAL_PROPERTIES, IDS_STEP_TROVIX_OPTIONS, IDS_STEP_TROVIX_BUILD, IDS_STEP_TROVIX_VIEW}, 16, kEndTop);
      b.End(IDS_STEP_TROVIX_DONE);
      break;
    case kWizardDiagramBlock:
      b.Start(IDS_STEP_BLOCK_START);
      EvenBoxes(b, {IDS_STEP_BLOCK_TEXT, IDS_STEP_BLOCK_STATE, IDS_STEP_BLOCK_BOOKMARK}, 20, kEndTop);
      b.End(IDS_STEP_BLOCK_DONE);
      break;
    case kWizardDiagramTessapress: Diagram13(b); break;
    default: break;
  }
  return b.Take();
}

namespace {

// The figure's width at row y; 0 outside it.
int WidthAtRow(const WizardFigure& f, int y) {
  const RECT& r = f.rect;
  const int width = r.right - r.left, height = r.bottom - r.top;
  if (y < r.top || y >= r.bottom || height <= 0) return 0;
  const double half = height / 2.0;
  const double off = std::abs(y + 0.5 - (r.top + half));  // from the middle row
  switch (f.shape) {
    case WizardShape::Box:
      return width;
    case WizardShape::Terminal: {  // half discs of the figure's height at both ends
      const double inset = half - std::sqrt(std::max(0.0, half * half - off * off));
      return width - 2 * static_cast<int>(std::ceil(inset));
    }
    case WizardShape::Decision:  // sides slanting in over half the height
      return width - 2 * static_cast<int>(std::ceil(off));
    case WizardShape::Diamond:
      return static_cast<int>(width * (1.0 - off / half));
  }
  return width;
}

}  // namespace

int WizardCaptionRoomAt(const WizardFigure& figure, int top, int bottom) {
  // Rows outside the figure are the height check's to find, not this one's.
  int narrowest = figure.rect.right - figure.rect.left;
  const int first = std::max<int>(top, figure.rect.top), last = std::min<int>(bottom, figure.rect.bottom - 1);
  for (int y = first; y <= last; ++y) narrowest = std::min(narrowest, WidthAtRow(figure, y));
  return std::max(1, narrowest - 2);
}

std::vector<std::string_view> SplitCaptionLines(std::string_view caption) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    const size_t bar = caption.find('|', start);
    lines.push_back(caption.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return lines;
}

// How far a high label reaches in over its diamond's corner: as far as
// the diamond's edge leaves room above the corner's arm.
constexpr int kHighInset = 10;

POINT PlaceBranchLabel(const RECT& figure, int side, SIZE text) {
  const int middle = (figure.top + figure.bottom) / 2;
  const int centre = (figure.left + figure.right) / 2;
  switch (side) {
    case kLabelBelowLeft: return {centre - 3 - text.cx, figure.bottom + 1};
    case kLabelRightAbove: return {figure.right + 2, middle - text.cy};
    case kLabelLeftBelow: {
      const int x = figure.left - 2 - text.cx;
      return {x < 0 ? 5 : x, middle + 1};
    }
    case kLabelRightHigh: return {figure.right - kHighInset, figure.top + 2};
    case kLabelLeftHigh: return {figure.left + kHighInset - text.cx, figure.top + 2};
    default: return {figure.right + 2, middle + 1};
  }
}
