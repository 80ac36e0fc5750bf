// Resource ids of the menu bar's layout page (menu_layout_page.rc).
#pragma once

#define IDD_MENU_LAYOUT 4156
#define IDB_MENU_TREE 124       // the layout tree's pictures, 16 by 16
#define IDB_MENU_TREE_MASK 125  // black where they show
#define IDM_MENU_LAYOUT 300
#define IDC_MENU_TREE 2026
#define IDC_MENU_TEXT_LABEL 2027
#define IDC_MENU_TEXT 2028
#define IDC_MENU_ICON_LABEL 2029
#define IDC_MENU_ICON 2030
#define IDC_MENU_LINK_LABEL 2031
#define IDC_MENU_LINK 2032  // the first of the link selector's seven controls
#define IDC_MENU_LINK_TEXT_LABEL 2033
#define IDC_MENU_LINK_TOPIC 2034
#define IDC_MENU_LINK_FILE 2035
#define IDC_MENU_LINK_URL 2036
#define IDC_MENU_LINK_TARGET_LABEL 2037
#define IDC_MENU_LINK_TARGET 2038

#define IDM_MENU_INSERT_TABLE 40001
#define IDM_MENU_INSERT_ITEM 40002
#define IDM_MENU_INSERT_SEPARATOR 40003
#define IDM_MENU_DELETE 40004

#define IDS_MODTOC_MENU_SEPARATOR 24061
#define IDS_MODTOC_MENU_NEW_ITEM 24062
#define IDS_MODTOC_MENU_NEW_TABLE 24063
