// Bitmaps of the tracking ActiveX and Java contents' preview
// (object_preview.rc), drawn by resources/draw_preview_images.py.
#pragma once

#define IDB_OBJECT_TAB_TABLES 102
#define IDB_OBJECT_BUTTON_OPEN 103
#define IDB_OBJECT_BUTTON_CLOSE 104
#define IDB_OBJECT_TAB_CONTENTS 105
#define IDB_OBJECT_TAB_FIND 106
#define IDB_OBJECT_TAB_INDEX 107
#define IDB_OBJECT_BUTTON_SORT 108
#define IDB_OBJECT_TREE 109
