// Resource ids of the unreferenced-files dialog.
#pragma once

#define IDD_UNREFERENCED_FILES 1371
#define IDC_CLEANUP_TREE 2320
#define IDC_CLEANUP_TEXT 2321
#define IDS_CLEANUP_READY 4880
#define IDS_CLEANUP_SCANNING 4881
#define IDS_CLEANUP_NOT_DELETED 4882
#define IDS_CLEANUP_NOT_LISTED 4883
// The cleaner's context menu: popup "Delete" of the kit's menu.
#define IDM_CLEANUP_CHECK_ITEM 3064
#define IDM_CLEANUP_UNCHECK_ITEM 3065
#define IDM_CLEANUP_CHECK_ALL 3066
#define IDM_CLEANUP_UNCHECK_ALL 3067
