// Drawing shared by the input controls: their font and the square "..."
// button of the colour and drop-down fields.
#pragma once

#include <windows.h>

// "MS Sans Serif", height 14: the font the input controls draw with.
HFONT CreateInputFont(int weight, BYTE charset);

// Fills `rect` with one colour.
void FillSolid(HDC dc, const RECT& rect, COLORREF color);

// A line from (x1, y1) to (x2, y2), last pixel excluded, in `color`.
void DrawLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color);

// The square "..." button of the colour and drop-down fields at `button`
// (its side is the client height): a black separating line on its left,
// raised with shadow lines at the bottom and right and a white line at the
// top and left, or pressed with a shadow line along the left and top and
// face and caption one pixel right and down.
void DrawSquareEllipsisButton(HDC dc, const RECT& button, bool pressed, bool enabled, HFONT font);

// Whether the client point lies on the square button at the right end.
bool PointOnSquareButton(HWND window, POINT point);
