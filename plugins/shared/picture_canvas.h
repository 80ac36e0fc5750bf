// Pictures drawn at build time for pages that show them as images: a face
// with an optional 3-D edge, an icon whose magenta pixels are transparent,
// and a text; saved as an 8-bit GIF through the imaging layer. Toolbar
// buttons, letter buttons and tab pictures are all drawn with it.
#pragma once

#include <windows.h>

#include <string>

namespace tslplugin {

struct PictureFont {
  std::string face = "Tahoma";
  int points = 8;
  bool bold = false;
  bool italic = false;
  int weight = 0;  // a GDI weight; 0: normal or bold as `bold` says
  BYTE charset = ANSI_CHARSET;
  // DEFAULT_QUALITY smooths as the system does; NONANTIALIASED_QUALITY
  // draws plain pixels, which stay legible in a small picture.
  BYTE quality = DEFAULT_QUALITY;
};

struct ButtonPicture {
  PictureFont font;
  std::string text;
  std::string iconPath;  // empty: no icon
  COLORREF face = 0;
  COLORREF textColor = 0;
  bool edge = true;   // highlight top/left, shadow bottom/right
  int edgeInset = 0;  // pixels between the border and the edge
  COLORREF highlight = 0;
  COLORREF shadow = 0;
  // Layout; -1 centres vertically (icon, text) or horizontally (textX).
  int width = 0;
  int height = 0;
  int iconX = 0;
  int iconY = 0;
  int textX = 0;
  int textY = 0;
  // -1: the text may run to the picture's edges; else it is clipped to the
  // picture inset by this many pixels, so it never covers the edge lines.
  int textClipInset = -1;
};

// Width and line height of text in the font.
SIZE MeasureText(const PictureFont& font, const std::string& text);

// Draws and saves; false when drawing or writing failed.
[[nodiscard]] bool SaveButtonPicture(const ButtonPicture& picture, const std::string& path);

}  // namespace tslplugin
