// Resource ids and message numbers of the frames designer window.
#pragma once

// The pane context menu (popup "Frame") and the commands it shares with
// the host's toolbar.
// 310 is the parameter and event grids' menu in this module.
#define IDM_FRAME_MENU 318
#define IDM_FRAME_DELETE 311
#define IDM_FRAME_SPLIT_ROWS 312
#define IDM_FRAME_NOTHING 313
#define IDM_FRAME_SWAP 314
#define IDM_FRAME_SPLIT_COLS 315
#define IDM_FRAME_PROPERTIES 316

// The timer that hides a pane's tip once the cursor has left the pane.
#define IDT_PANE_HOVER 2000

// What "Swap with %s" names when the other half is itself split.
#define IDS_SWAP_FRAMESET_RIGHT 23085
#define IDS_SWAP_FRAMESET_LEFT 23086
#define IDS_SWAP_FRAMESET_BELOW 23087
#define IDS_SWAP_FRAMESET_ABOVE 23088

// Tips of the host's toolbar buttons for the designer.
#define IDS_TIP_SPLIT_COLS 23089
#define IDS_TIP_SPLIT_ROWS 23090
#define IDS_TIP_DELETE 23091
#define IDS_TIP_SWAP 23092
#define IDS_TIP_PROPERTIES 23093

// The pieces of the mock browser window around the panes: for each bar the
// piece at its left edge and the one right-aligned at its right edge.
#define IDB_MOCK_TITLE_LEFT 102
#define IDB_MOCK_ADDRESS_LEFT 103
#define IDB_MOCK_MENU_LEFT 104
#define IDB_MOCK_STATUS_LEFT 105
#define IDB_MOCK_TOOLBAR_LEFT 106
#define IDB_MOCK_TITLE_RIGHT 107
#define IDB_MOCK_ADDRESS_RIGHT 108
#define IDB_MOCK_MENU_RIGHT 109
#define IDB_MOCK_STATUS_RIGHT 110
#define IDB_MOCK_TOOLBAR_RIGHT 111
