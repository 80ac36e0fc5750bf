// Resource ids of the Help 2 designer: its pane menu and the pictures of
// the viewer's parts.
#pragma once

#define IDM_H2_PANE 126

#define IDB_H2_ENGINE 101
#define IDB_H2_ENGINE_MASK 102
#define IDB_H2_TITLE 104
#define IDB_H2_STATUS 105
#define IDB_H2_SCROLL_TOP 106
#define IDB_H2_SCROLL_BOTTOM 107
#define IDB_H2_BOOK 108
#define IDB_H2_PAGE 109
