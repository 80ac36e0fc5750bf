// DD_COLOR16: a drop-down list of the 16 standard colours and the
// no-colour entry, each item drawn as a swatch and the colour's name, for
// pages whose colours must be one of the standard ones.
#pragma once

#include <windows.h>

#include "common/helpdata/color_text.h"

// lParam = colour; selects its entry (a colour outside the 16 selects
// "<<default>>") and returns the colour of the selected entry.
#define COLOR16M_SETCOLOR 2031
// Returns the colour of the selected entry.
#define COLOR16M_GETCOLOR 2032

extern "C" {

[[nodiscard]] ATOM TSL_API RegisterColor16Class(HINSTANCE instance, BOOL global);
void TSL_API UnregisterColor16Class(HINSTANCE instance);

// Index 1-16 of `color` in StandardColors, or 0 (the no-colour entry) for
// kNoColor and any colour that is none of the 16.
int TSL_API GetStandardColorIndex(COLORREF color);

}  // extern "C"
