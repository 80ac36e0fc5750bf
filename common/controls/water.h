// DD_WATER: a grid of picture buttons cut from one bitmap, exactly one of
// them selected. The window text names the bitmap resource of the creating
// module and the grid: "bitmap,columns,rows" (default "10002,4,4").
#pragma once

#include <windows.h>

#include "interfaces/records.h"

// wParam = cell index; selects it and repaints. No notification.
#define WATERM_SETSEL 2031
// Returns the selected cell index.
#define WATERM_GETSEL 2032
// wParam = first string id, lParam = module instance: one tooltip per cell,
// cell i showing string first + i.
#define WATERM_SETTIPS 2036

extern "C" {

[[nodiscard]] ATOM TSL_API RegisterWaterClass(HINSTANCE instance, BOOL global);
void TSL_API UnregisterWaterClass(HINSTANCE instance);

}  // extern "C"
