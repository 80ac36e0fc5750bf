// Layout of the colour pages' fields: two columns of labelled colour
// fields. Included by the .rc files of those pages.
#pragma once

#include "host/resources/page_layout.h"

#define COLOR_COLUMN_WIDTH 115
#define COLOR_RIGHT_COLUMN (PAGE_LEFT + COLOR_COLUMN_WIDTH + 8)
#define COLOR_FIELD(label, id, x, y)                                        \
  LTEXT label, -1, x, y, COLOR_COLUMN_WIDTH, LINE_HEIGHT                    \
  CONTROL "", id, "DD_COLORDLG", WS_TABSTOP, x, y + 10, COLOR_COLUMN_WIDTH, BUTTON_FIELD_HEIGHT
