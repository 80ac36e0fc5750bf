// Splitter bars: DD_VERTBAR (dragged left and right) and DD_HORZBAR
// (dragged up and down). A bar never moves itself: it reports the dragged
// position to its parent, which lays out its panes and then moves the bar.
#pragma once

#include <windows.h>

#define DD_VERTBAR_CLASS "DD_VERTBAR"
#define DD_HORZBAR_CLASS "DD_HORZBAR"

enum : UINT {
  // Posted by a vertical bar: wParam control id, lParam new position (16 bits).
  BARM_VERTMOVED = 2026,
  // wParam the step (0 keeps it); LOWORD(lParam) minimum, HIWORD(lParam)
  // maximum, 0xFFFF keeping either.
  BARM_SETRANGE = 2027,
  // Sent to the parent on every mouse move over a bar while the left button
  // is up: wParam control id, lParam 1.
  BARM_HOVER = 2028,
  // wParam a position, clamped to the range; the bar moves there and posts
  // its moved message.
  BARM_SETPOS = 2029,
  // Posted by a horizontal bar: wParam control id, lParam new position.
  BARM_HORZMOVED = 2033,
};

// Control styles.
constexpr LONG BARS_VERTICAL = 0x1;  // added by the vertical bar itself
constexpr LONG BARS_LOCKED = 0x2;    // no cursor change, no dragging

// Registers both classes; `global` adds CS_GLOBALCLASS.
[[nodiscard]] bool RegisterBarClasses(HINSTANCE instance, BOOL global);
void UnregisterBarClasses(HINSTANCE instance);

// Inverts the drag band on the bar's parent at `position` (parent client
// coordinates), first erasing it at the old track position; -1 only
// erases. Returns the previous track position.
int DrawVertBarTrack(HWND bar, int position);
int DrawHorzBarTrack(HWND bar, int position);
