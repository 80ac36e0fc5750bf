// Resources of the JavaHelp window-layout designer and the engine's
// tool-bar picture.
#pragma once

#define IDM_JH_PANE 200

#define IDB_JH_CONTENTS_TREE 101
#define IDB_JH_ENGINE_MASK 102
#define IDB_JH_BAR_GRIP 103
#define IDB_JH_BAR_TOP 104
#define IDB_JH_TOOLBAR 105
#define IDB_JH_SCROLL_BOTTOM 106
#define IDB_JH_SCROLL_TOP 107
#define IDB_JH_PANE_PAGE 108
#define IDB_JH_ENGINE 109
#define IDB_JH_TAB_CONTENTS 110
#define IDB_JH_TAB_INDEX 111
#define IDB_JH_TAB_SEARCH 112
