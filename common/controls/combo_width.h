// A combo box's dropped list as wide as its widest item: a reader sees
// every choice whole where the box itself is narrower than a choice.
#pragma once

#include <windows.h>

// Widens the list the combo box drops down to its widest item (never
// narrower than the box), beside the list's scroll bar. Call it once the
// items are in.
void FitDroppedWidth(HWND combo);
