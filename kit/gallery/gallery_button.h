// The gallery's button designer draws a picture button from a description:
// a caption and an optional image, each at one of nine positions, on the
// button face with a raised or pressed frame.
#pragma once

#include <windows.h>

#include <string>

namespace kit {

struct GalleryButton {
  std::string caption;
  std::string font = "MS Sans Serif";
  int size = 8;                   // points
  int weight = 100;               // 700 bold
  COLORREF text = 0;              // stored red and blue exchanged
  COLORREF shadow = CLR_INVALID;  // the button face
  int textPosition = 4;           // 0 top left ... 4 centre ... 8 bottom right
  int imagePosition = 3;
  bool imageEnabled = false;
  std::string image;
  int width = 0;  // 0: automatic
  int height = 0;
};

// Draws the button into dc (null: measures only, as does measureOnly);
// answers height << 16 | width.
LONG DrawGalleryButton(const GalleryButton& button, HDC dc, bool pressed, bool embossed, bool measureOnly);

}  // namespace kit
