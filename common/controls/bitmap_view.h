// DD_BITMAP: a child control that shows one picture (a bitmap, an enhanced
// metafile or an image file), animates GIF files and scrolls pictures
// larger than itself. It owns what it shows. Without a picture it shows
// its window text.
#pragma once

#include <windows.h>

#define BITMAP_CLASS_NAME "DD_BITMAP"

enum : UINT {
  // wParam a bitmap (lParam 0) or enhanced metafile (lParam 1) handle, which
  // the control takes over; or wParam 0 and lParam an image file path
  // (".emf" files as metafiles); wParam -1 (or 0 with no path) clears.
  // Returns 1 when a picture is shown.
  BITMAPM_SETIMAGE = 2057,
  BITMAPM_SETATTRIBUTE = 2058,  // wParam BITMAP_ATTR_BACKGROUND, lParam the colour
};

enum : WPARAM {
  BITMAP_ATTR_BACKGROUND = 1,
};

// Style bit: draw bitmaps opaquely (else their top-left pixel's colour is
// transparent).
constexpr DWORD BITMAP_STYLE_OPAQUE = 1;

// The timer that steps GIF animations.
constexpr UINT_PTR kBitmapAnimationTimer = 100;

[[nodiscard]] bool RegisterBitmapClass(HINSTANCE instance);
void UnregisterBitmapClass(HINSTANCE instance);
