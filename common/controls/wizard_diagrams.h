// The figures of DD_WIZARD's built-in diagrams, laid out for a given centre
// column. Kept free of window code so that the layouts can be checked
// without a display.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

enum class WizardShape { Terminal,
                         Box,
                         Decision,
                         Diamond };

struct WizardFigure {
  WizardShape shape;
  RECT rect;
  UINT caption;   // string id; also the step id that highlights the figure
  int shift = 0;  // vertical shift of the caption
};

// A connection: a polyline, optionally with an arrow head at its last point.
struct WizardLine {
  std::vector<POINT> points;
  bool head = true;
};

// A small text whose lines are centred on x, the first starting at y.
struct WizardNote {
  UINT text;
  int x, y;
};

// Branch label sides beside a decision.
enum WizardLabelSide {
  kLabelBelowLeft = 1,   // left of the centre line, below the figure
  kLabelRightAbove = 2,  // right of the figure, above its middle
  kLabelLeftBelow = 3,   // left of the figure, below its middle
  kLabelRightBelow = 4,  // right of the figure, below its middle
  // Over a diamond's upper right (left) edge, clear of it and of the arm
  // that leaves its right (left) corner: where a label beside the corner
  // would run into what the arm leads to, a side line or the border.
  kLabelRightHigh = 5,
  kLabelLeftHigh = 6,
};

struct WizardLabel {
  UINT text;
  size_t figure;  // index into WizardDiagram::figures
  int side;
};

struct WizardDiagram {
  std::vector<WizardFigure> figures;
  std::vector<WizardLine> lines;
  std::vector<WizardNote> notes;
  std::vector<WizardLabel> labels;
};

// The built-in diagrams (WIZARDM_SETDIAGRAM's number), by the flow each shows.
enum : int {
  kWizardDiagramDeveloper = 1,          // the Developer's catalog pages
  kWizardDiagramEditor = 2,             // the Editor's, its parts chosen by bits
  kWizardDiagramDeveloperChoice = 3,    // the Developer's choice of catalog
  kWizardDiagramEditorChoice = 4,       // the Editor's choice of catalog
  kWizardDiagramAuthor = 5,             // the author's documents
  kWizardDiagramProject = 6,            // the author's projects
  kWizardDiagramContentCheck = 7,       // a picture in a frame
  kWizardDiagramLink = 8,               // a link
  kWizardDiagramCatalogProperties = 9,  // a catalog's properties
  kWizardDiagramProperties = 10,        // the author's properties
  kWizardDiagramTrovix = 11,
  kWizardDiagramBlock = 12,       // an expanding block
  kWizardDiagramTessapress = 13,  // Tessapress's tabs
};
constexpr int kWizardDiagramCount = kWizardDiagramTessapress;
// Caption lines of a figure and of a note are this far apart.
constexpr int kCaptionLineHeight = 11;
constexpr int kNoteLineHeight = 9;

// The Editor's diagram's optional parts, chosen by bits of its parameter.
enum : unsigned {
  kWizardPartProperties = 0x02,
  kWizardPartContent = 0x04,
  kWizardPartStyleLayout = 0x08,
  kWizardPartFontDecision = 0x10,
  kWizardPartHeaderFooter = 0x20,
  kWizardPartWindowLayout = 0x40,
  kWizardAllParts = kWizardPartProperties | kWizardPartContent | kWizardPartStyleLayout | kWizardPartFontDecision |
                    kWizardPartHeaderFooter | kWizardPartWindowLayout,
};

// The figures of `diagram` (1 to kWizardDiagramCount) around the centre column x = `centre`;
// empty for any other number.
WizardDiagram BuildWizardDiagram(int diagram, LPARAM parameter, int centre);

// How wide a caption line may be where its letters take the rows `top`
// to `bottom` of the figure: the figure's narrowest width over those rows
// (a diamond's and a decision's slanted sides, a terminal's round ends
// take their share), less a pixel each side.
int WizardCaptionRoomAt(const WizardFigure& figure, int top, int bottom);

// Splits a caption at "|" into its lines.
std::vector<std::string_view> SplitCaptionLines(std::string_view caption);

// Top-left corner of the text block of a branch label of the given size
// beside `figure`.
POINT PlaceBranchLabel(const RECT& figure, int side, SIZE text);
