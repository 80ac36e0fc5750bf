// The gallery's button designer draws a picture button from a description:
// a caption and an optional image, each at one of nine positions, on the
// button face with a raised or pressed frame.
#pragma once

#include <windows.h>

#include <string>

namespace kit {

// The nine positions of the caption or the image on the face, row by row
// (the column is the position modulo 3, the row the position over 3).
enum ButtonPlace : int {
  PLACE_TOP_LEFT = 0,
  PLACE_TOP = 1,
  PLACE_TOP_RIGHT = 2,
  PLACE_LEFT = 3,
  PLACE_CENTRE = 4,
  PLACE_RIGHT = 5,
  PLACE_BOTTOM_LEFT = 6,
  PLACE_BOTTOM = 7,
  PLACE_BOTTOM_RIGHT = 8,
};

struct GalleryButton {
  std::string caption;
  std::string font = "MS Sans Serif";
  int size = 8;                     // points
  int weight = 100;                 // 700 bold
  COLORREF text = 0;                // stored red and blue exchanged
  COLORREF shadow = CLR_INVALID;    // the button face
  int textPosition = PLACE_CENTRE;  // a ButtonPlace
  int imagePosition = PLACE_LEFT;
  bool imageEnabled = false;
  std::string image;
  int width = 0;  // 0: automatic
  int height = 0;
};

// Draws the button into dc (null: measures only, as does measureOnly);
// answers height << 16 | width.
LONG DrawGalleryButton(const GalleryButton& button, HDC dc, bool pressed, bool embossed, bool measureOnly);

}  // namespace kit
