// Colours in the style sheets and scripts the suite writes: "#RRGGBB" for
// a chosen colour, a CSS keyword (a system colour) for an automatic one.
#pragma once

#include <windows.h>

#include <string>

// keyword when color is automatic (kNoColor, or any value with its top bit
// set, which no chosen colour has), else "#RRGGBB".
std::string CssColorOr(COLORREF color, const char* keyword);
// prefix, CssColorOr(color, keyword) and ";" appended to declarations.
void AppendCssColor(std::string& declarations, const char* prefix, const char* keyword, COLORREF color);
