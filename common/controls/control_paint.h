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

// Mouse handling of the square button: a press takes the focus and the
// capture and starts tracking; `pressed` follows the cursor over the button
// (repainting when it changes). Returns true for a button-up over the
// button, which opens what the button stands for.
bool TrackSquareButton(HWND window, UINT message, LPARAM lParam, BOOL* tracking, BOOL* pressed);

// The inner edit of a field (child, visible, tab stop, auto-scrolling),
// subclassed with `proc`; the edit's own procedure goes to `saved`.
HWND CreateInnerEdit(HWND field, const RECT& place, WNDPROC proc, WNDPROC* saved);
// Puts the inner edit's own procedure back and destroys it.
void DestroyInnerEdit(HWND edit, WNDPROC saved);

// Fields are 21 pixels high whatever height they were created with.
void SetFieldHeight(HWND field);
