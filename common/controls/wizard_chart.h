// DD_WIZARD: the flow chart at the side of the suite's wizards that shows
// the user's place among the wizard's steps. A wizard picks one of the
// built-in diagrams and then names its current step by the string id of
// the step's caption.
#pragma once

#include <windows.h>

#include <string_view>
#include <vector>

#include "common/controls/wizard_diagrams.h"
#include "common/resource_ids.h"

#define WIZARD_CLASS_NAME "DD_WIZARD"

// Private messages.
enum : UINT {
  WIZARDM_SETPICTURE = 2057,    // passed on to the embedded picture (as its set-image message)
  WIZARDM_SETATTRIBUTE = 2058,  // wParam WIZARD_ATTR_*, lParam the value
  WIZARDM_SETDIAGRAM = 2059,    // wParam kWizardDiagram*, lParam its parameter (the Editor's part mask)
  WIZARDM_SETSTEP = 2060,       // wParam the step's string id; 0 asks for the current step
};

// Attributes of WIZARDM_SETATTRIBUTE.
enum : WPARAM {
  WIZARD_ATTR_BACKGROUND = 1,
  WIZARD_ATTR_BOX_FILL = 5,
  WIZARD_ATTR_TEXT = 8,
  WIZARD_ATTR_LINE = 10,
  WIZARD_ATTR_BITMAP = 12,  // tiled background bitmap; the control takes ownership
  WIZARD_ATTR_CURRENT_FILL = 13,
  WIZARD_ATTR_CURRENT_TEXT = 14,
  WIZARD_ATTR_NOTES = 15,  // WIZARD_NO_NOTES hides notes and branch labels
  WIZARD_ATTR_SHADOW = 16,
};

constexpr COLORREF WIZARD_NO_NOTES = 0xFFFFFFFF;

// The diagram whose frame holds the embedded picture, and the step that
// frame stands for.
constexpr int kWizardPictureDiagram = kWizardDiagramContentCheck;
constexpr UINT kWizardPictureStep = IDS_STEP_CONTENT_CHECK;

[[nodiscard]] bool RegisterWizardClass(HINSTANCE instance);
void UnregisterWizardClass(HINSTANCE instance);

// The caption font: thin "MS Sans Serif", kWizardCaptionHeight units tall
// unless `height` says otherwise; `width` 0 for its own character width,
// else narrowed to that average width.
constexpr int kWizardCaptionHeight = 14;
HFONT CreateWizardCaptionFont(int width, int height = kWizardCaptionHeight);
// `font` narrowed to the average character width `width`.
HFONT CreateNarrowedFont(HFONT font, int width);
// The font the chart draws the captions of `diagram` in: the caption font
// where every caption line fits its figure in it, else the caption font
// narrowed as far as the widest line needs, at its full height. One font
// for the whole diagram, so that no caption is squeezed narrower than its
// neighbours.
// Diagrams whose box widths are fixed need it where the display's font
// stands in wider than the one they were laid out for.
HFONT CreateWizardDiagramFont(HDC dc, HINSTANCE module, int diagram, LPARAM parameter);
// How wide a caption line may be inside a figure's rectangle.
int WizardCaptionRoom(const RECT& figure);
// The character width that makes `line` in `font` (a caption font) fit
// `room` pixels: 0 when it fits as it is.
int WizardCaptionFontWidth(HDC dc, HFONT font, std::string_view line, int room);

// A caption line where the chart draws it: its text, the top of its
// character cell, and how wide it may be there in its figure's shape.
struct WizardCaptionLine {
  std::string_view text;
  int top;
  int room;
};
// The lines of `caption` in `figure`, in the caption font selected into
// `dc`: centred as a block, the letters rather than the cells.
std::vector<WizardCaptionLine> LayOutWizardCaption(HDC dc, const WizardFigure& figure, std::string_view caption);
