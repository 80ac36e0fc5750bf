// The caption help button: a "?" drawn in a window's caption, left of its
// caption buttons, whose click sends the window RECM_CONTEXTMENU
// with wParam -1 and the point below the button (screen coordinates).
#pragma once

#include <windows.h>

// Subclasses window; the previous procedure comes back at WM_DESTROY.
void AddCaptionHelpButton(HWND window);
void DrawCaptionHelpButton(HWND window);
// The button's rectangle in window coordinates.
RECT CaptionHelpButtonRect(HWND window);
