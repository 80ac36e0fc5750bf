// Rows of the CSS property grids, read from a string table: one string per
// row from a first id up to the first missing id. A string without a comma
// is a group heading; otherwise the text before the first comma is the
// property name and the rest names the editor: "C" a colour, "E" a free
// edit, "F" a font family from the installed fonts, "U" a file, anything
// else the comma-separated choices of a list.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/controls/property_grid.h"

// Flag of a row whose choices are the installed font families.
constexpr uint32_t kCssFontRow = PRF_CHOICES | PRF_ALTIMAGE;

struct CssGridRow {
  UINT id;              // string id the row was read from
  std::string name;     // property name, or the heading text
  std::string choices;  // comma-separated choices of a list row
  uint32_t flags;       // PRF_ bits of the row's editor; PRF_BOLD for a heading
};

// One string of the vocabulary.
CssGridRow ParseCssGridRow(UINT id, const char* text);

// Every row from string `firstId` of `module` up to the first missing id.
std::vector<CssGridRow> LoadCssGridRows(HINSTANCE module, UINT firstId);

// Fills a list box with the row's choices (the installed font families for
// a font row); nothing for rows without choices.
void FillCssGridChoices(HWND list, const CssGridRow& row);

// The part of a name a grid shows: after its first colon ("hover:color"
// shows "color").
const char* CssGridDisplayName(const CssGridRow& row);
