// DD_LAYOUT in the Trovix tool: the window-layout preview of page 204. It
// works in the session's callback table (whose two data slots then hold
// the open layout project) and shows the engine's own layout window.
#pragma once

#include <windows.h>

namespace trovix {

enum : UINT {
  LAYOUTM_FILLENGINES = 2031,   // wParam a combo box: one line per engine, data proc id << 16 | module
  LAYOUTM_SELECTENGINE = 2037,  // wParam module | proc id << 16, lParam a path: a new layout project
  LAYOUTM_REDRAW = 2040,        // passed to the engine's layout window
  LAYOUTM_OPENPROJECT = 2057,   // lParam a path, or 0 to close
};

void RegisterLayoutClass(HINSTANCE instance);
void UnregisterLayoutClass(HINSTANCE instance);
// Marks the preview's layout modified (the host's SetDirtyFlag).
void MarkPreviewModified(HWND preview);
// The string id of the note the preview draws (0 while a layout shows).
UINT PreviewNote(HWND preview);

}  // namespace trovix
