// Resource ids of the button grid pages (button_grid_page.rc for the
// toolbar contents, navigation_buttons_page.rc for the navigation
// toolbar) and of their context menu (modtoc_menus.rc).
#pragma once

#define IDD_NAVIGATION_BUTTONS 4150
#define IDD_TOOLBAR_BUTTONS 4151
#define IDC_BUTTONS_SCRIPT 2039
#define IDC_BUTTONS_GRID 2041
#define IDB_BUTTON_STATES 118       // the grid's check boxes, 15 by 15
#define IDB_BUTTON_STATES_MASK 119  // black where they show

// The grid's popup is the second of IDM_MENU_LAYOUT (modtoc_menus.rc); the
// first is the menu bar layout's.
#include "plugins/navigation/modtoc/menu_layout_page_ids.h"
#define IDM_BUTTON_GRID IDM_MENU_LAYOUT
#define IDM_BUTTON_GRID_POPUP 1
#define IDM_BUTTON_DELETE 301
#define IDM_BUTTON_ADD 302

// The button grid and its check box, shared by both dialogs.
#define BUTTON_GRID_BODY                                                                                                                \
  CONTROL "Button text|URL|Select file|HTML pages|*.htm;*.html;*.shtml;*.aspx;*.asp;*.php|All files|*.*|",                              \
      IDC_BUTTONS_GRID, "DD_PROPERTY", WS_TABSTOP | WS_BORDER | WS_GROUP, PAGE_LEFT, 7, FULL_WIDTH,                                     \
      PAGE_HEIGHT - 30, WS_EX_CONTEXTHELP AUTOCHECKBOX "Use Dynamic HTML to emulate buttons on toolbar", IDC_BUTTONS_SCRIPT, PAGE_LEFT, \
      PAGE_HEIGHT - 17, FULL_WIDTH, 10, WS_TABSTOP
