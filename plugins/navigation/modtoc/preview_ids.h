// Bitmaps of the two contents styles' previews (previews.rc), drawn by
// resources/draw_preview_images.py.
#pragma once

#define IDB_DEFT_TOOLBAR 110
#define IDB_DEFT_BOOKS 113
#define IDB_DEFT_FOLDERS 114
#define IDB_DEFT_SCROLL_UP 116
#define IDB_DEFT_SCROLL_DOWN 117
#define IDB_TOOLBAR_ICONS 123
