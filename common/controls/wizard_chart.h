// DD_WIZARD: the flow chart at the side of the suite's wizards that shows
// the user's place among the wizard's steps. A wizard picks one of the
// built-in diagrams and then names its current step by the string id of
// the step's caption.
#pragma once

#include <windows.h>

#define WIZARD_CLASS_NAME "DD_WIZARD"

// Private messages.
enum : UINT {
  WIZARDM_SETPICTURE = 2057,    // passed on to the embedded picture (as its set-image message)
  WIZARDM_SETATTRIBUTE = 2058,  // wParam WIZARD_ATTR_*, lParam the value
  WIZARDM_SETDIAGRAM = 2059,    // wParam diagram 1-13, lParam its parameter (diagram 2's part mask)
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
constexpr int kWizardPictureDiagram = 7;
constexpr UINT kWizardPictureStep = 20063;

bool RegisterWizardClass(HINSTANCE instance);
void UnregisterWizardClass(HINSTANCE instance);
