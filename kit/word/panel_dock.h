// Where the panel stands beside Word's document: whether it is docked into
// a document frame, the splitter between them and the panel's width, which
// the splitter changes and the next docking keeps.
#pragma once

#include <windows.h>

namespace kit {

struct PanelDock {
  HWND splitter;
  int docked;
  int panelWidth;
};

}  // namespace kit
