// DD_LAYOUT in the Trovix tool: the window-layout preview of page 204
// (winlib/layout_preview.h) with the tool's host. It works in the
// session's callback table and draws the tool's own notes.
#pragma once

#include <windows.h>

#include "winlib/layout_preview.h"

namespace trovix {

// False when it could not be registered (UnregisteredControlClass names it).
[[nodiscard]] bool RegisterLayoutClass(HINSTANCE instance);
void UnregisterLayoutClass(HINSTANCE instance);

}  // namespace trovix
