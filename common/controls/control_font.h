// Fonts of the DD_ controls, which draw their own texts.
#pragma once

#include <windows.h>

#include <string_view>

// A font of the given face with `height` as the character height in pixels
// (lfHeight = -height), ANSI character set. The caller deletes it.
HFONT CreateControlFont(const char* face, int height, int weight, bool underline = false);

// Width in pixels of `text` drawn in `font` on the screen.
int MeasureTextWidth(HFONT font, std::string_view text);
