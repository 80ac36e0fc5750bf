// A combo box's dropped list as wide as its widest item: a reader sees
// every choice whole where the box itself is narrower than a choice.
#pragma once

#include <windows.h>

// Widens the list the combo box drops down to its widest item (never
// narrower than the box, never wider than the screen it is on), beside the
// list's scroll bar; itemExtra is what an item draws besides its text (an
// icon, an indent). Call it once the items are in.
void FitDroppedWidth(HWND combo, int itemExtra = 0);
