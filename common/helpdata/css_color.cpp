/*
 * Turns a COLORREF into CSS text, alone or as a finished declaration.
 */
#include "common/helpdata/css_color.h"

#include "common/helpdata/color_text.h"

std::string CssColorOr(COLORREF color, const char* keyword) {
  // A null keyword becomes empty text, as std::string cannot be built from null.
  if (color & kNoColor) return keyword ? keyword : "";
  char text[kColorTextSize] = "";
  FormatColorText(color, text);
  return text;
}

void AppendCssColor(std::string& declarations, const char* prefix, const char* keyword, COLORREF color) {
  declarations += prefix;
  declarations += CssColorOr(color, keyword);
  declarations += ";";
}
