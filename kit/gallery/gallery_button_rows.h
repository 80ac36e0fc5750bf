// The button designer's rows: each a text "Name,kind:default", the grid
// row of the CSS grids' vocabulary (and "N", a number) with its default
// value after the colon. The rows' values describe the button to draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/helpdata/css_grid_rows.h"
#include "kit/gallery/gallery_button.h"

namespace kit {

struct GalleryButtonRow {
  CssGridRow row;
  std::string value;  // the default at first
};

GalleryButtonRow ParseGalleryButtonRow(UINT id, const std::string& text);

// The button the rows' values describe (the designer's rows in their
// order: caption, font, size, weight, colour, shadow, text position, image
// enabled, image file, image position, width, height).
GalleryButton GalleryButtonFromRows(const std::vector<GalleryButtonRow>& rows);

// The stem of the designer's three image files in imagesFolder: the
// image's base name and " - " when the caption gives a name, the caption
// made a safe file name, and a blank when anything was written. A stem
// whose "Up", "Down" or "Over" picture exists already takes a number, so
// no other button's pictures are overwritten.
std::string GalleryButtonImageStem(const GalleryButton& button, const std::string& imagesFolder,
                                   bool dropHighBytes);

}  // namespace kit
