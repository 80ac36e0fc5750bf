// TrovixCommand, the one export the Trovix template's macros call: a
// command number, the argument text and the macros' output buffer (a
// path's 261 bytes). The wizard ends a call with a conversion request
// (answer 1, the document to save as HTML in the buffer) and is resumed by
// command 1 once Word has saved it.
#pragma once

#include <windows.h>

#include "addins/tsltrovix/trovix_state.h"
#include "common/helpdata/color_text.h"

namespace trovix {

enum TrovixCommandNumber : UINT {
  TCMD_RESUME = 1,
  TCMD_WIZARD = 2,
  TCMD_ABOUT = 3,
  TCMD_MANUAL = 4,
  TCMD_SUPPORT = 5,
  TCMD_WEBSITE = 6,
  TCMD_STYLETEMPLATE = 50,
  TCMD_PRINTONLYCOLOR = 51,
  TCMD_ONLINEONLYCOLOR = 52,
  TCMD_FORCESTYLES = 53,
};

// The value of a colour query without settings: no colour.
constexpr int kNoColour = static_cast<int>(kNoColor);

int RunTrovixCommand(UINT command, const char* argument, char* output);

// The wizard's loop: runs (or resumes) the wizard until it asks for a
// conversion or closes; answers the end code.
int RunTrovixWizard(HWND owner, bool resume);
// Ends the loop with the code and wakes it.
void EndWizardRequest(int endCode);

}  // namespace trovix
