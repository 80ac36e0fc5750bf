// A log field's scroll bar only where there is something to scroll: a
// multi-line edit made with WS_VSCROLL shows a greyed bar beside a short
// log, which reads as a fault, so the bar is shown while the lines run
// past the field's bottom and hidden while they fit.
#pragma once

#include <windows.h>

// Shows or hides the field's vertical scroll bar by whether its lines fit.
// Call it after the text or the field's size changed. A field that shows
// its bar keeps it while the text, wrapped to the narrower width, still
// runs past the bottom.
void FitLogScrollBar(HWND edit);
