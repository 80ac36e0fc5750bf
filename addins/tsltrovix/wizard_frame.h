// The Trovix wizard frame (dialog 200): the flow chart, the page area and
// the wizard's buttons. Pages 201-208 share the frame window; the frame
// handles Cancel, Back and the help commands and passes everything else to
// the current page.
#pragma once

#include <windows.h>

namespace trovix {

INT_PTR CALLBACK TrovixWizardFrameProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the page current (nothing when it is) and sets the buttons: Back
// everywhere but on page 201, Next everywhere but on page 208, Finish
// only there.
void ShowTrovixPage(HWND frame, int page);
// A page sets the help id and the flow chart's step when it opens.
void SetPageStep(HWND frame, int helpId, UINT step);
// Posts Next to the frame when it is enabled (Enter on a page).
void PostNextWhenEnabled(HWND frame);

}  // namespace trovix
