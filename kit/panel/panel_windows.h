// The panel's windows that the rest of the kit looks for: the panel itself
// and its Project page. Null while they are down; the panel sets them
// (panel_window.cpp, project_page.cpp).
#pragma once

#include <windows.h>

namespace kit {

struct PanelWindows {
  HWND panel;
  HWND projectPage;  // the panel's Project page (its tree is IDC_PROJECT_TREE)
};

}  // namespace kit
