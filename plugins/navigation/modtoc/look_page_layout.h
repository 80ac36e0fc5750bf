// Layout of the colour pages' fields: two (or four) columns of labelled
// colour fields. Included by the .rc files of those pages.
#pragma once

#include "host/resources/page_layout.h"

#define COLOR_COLUMN_WIDTH 115
#define COLOR_RIGHT_COLUMN (PAGE_LEFT + COLOR_COLUMN_WIDTH + 8)
#define COLOR_FIELD(label, id, x, y) COLOR_FIELD_AT(label, id, x, y, COLOR_COLUMN_WIDTH)
#define COLOR_FIELD_AT(label, id, x, y, width) \
  LTEXT label, -1, x, y, width, LINE_HEIGHT CONTROL "", id, "DD_COLORDLG", WS_TABSTOP, x, y + 10, width, BUTTON_FIELD_HEIGHT
// Four narrower columns, for pages with more colours.
#define COLOR_QUARTER_WIDTH 55
#define COLOR_QUARTER(n) (PAGE_LEFT + (n) * (COLOR_QUARTER_WIDTH + 6))
