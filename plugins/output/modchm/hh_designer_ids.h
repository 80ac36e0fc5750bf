// Resources of the HTML Help window-layout designer.
#pragma once

#define IDM_HH_PANE 200

// Toolbar buttons with their texts.
#define IDB_HH_FORWARD_TEXT 102
#define IDB_HH_HIDE_TEXT 103
#define IDB_HH_HOME_TEXT 104
#define IDB_HH_LOCATE_TEXT 105
#define IDB_HH_NEXT_TEXT 106
#define IDB_HH_OPTIONS_TEXT 107
#define IDB_HH_PREVIOUS_TEXT 108
#define IDB_HH_PRINT_TEXT 109
#define IDB_HH_REFRESH_TEXT 110
#define IDB_HH_STOP_TEXT 111
#define IDB_HH_JUMP1_TEXT 112
#define IDB_HH_JUMP2_TEXT 113
#define IDB_HH_TITLE_LEFT 114
#define IDB_HH_TITLE_RIGHT 115
#define IDB_HH_SCROLL_TOP 116
#define IDB_HH_BACK_TEXT 117
#define IDB_HH_TAB_CONTENTS 118
#define IDB_HH_TAB_SEARCH 119
#define IDB_HH_TAB_INDEX 120
#define IDB_HH_TAB_FAVORITES 121
#define IDB_HH_PAGE 122
#define IDB_HH_BOOK 123
#define IDB_HH_SCROLL_BOTTOM 127
// The engine's picture on the host's tool bar, with its mask.
#define IDB_HH_ENGINE 125
#define IDB_HH_ENGINE_MASK 128
// Toolbar buttons without texts.
#define IDB_HH_JUMP2 129
#define IDB_HH_FORWARD 130
#define IDB_HH_HIDE 131
#define IDB_HH_HOME 132
#define IDB_HH_LOCATE 133
#define IDB_HH_NEXT 134
#define IDB_HH_OPTIONS 135
#define IDB_HH_PREVIOUS 136
#define IDB_HH_PRINT 137
#define IDB_HH_REFRESH 138
#define IDB_HH_STOP 139
#define IDB_HH_JUMP1 140
#define IDB_HH_BACK 141
#define IDB_HH_TOOLBAR_BAND 142
