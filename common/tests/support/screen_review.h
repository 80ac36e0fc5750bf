// What a reader finds wrong with the controls a window shows: text cut at
// a control's edge (statics, buttons and tree labels measured against
// their rectangles in the control's font; a read-only field's text against
// its text area; a combo box's chosen item against its box and its widest
// item against the list it drops down, a tab control's row of tabs against
// its width) and a control shown although the
// page template (a child dialog template) it was made from hides it. Every
// screenshot a test saves is reviewed so (SaveWindowScreenshot).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace tsltest {

// One line per fault of the window and every window below it, naming the
// control by its id, class and text.
std::vector<std::string> ReviewShownControls(HWND window);

}  // namespace tsltest
