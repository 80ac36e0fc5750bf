// Ids of the resources that every module carrying the common library
// holds: the shared strings from 20000 up and the shared dialogs.
#pragma once

// Shared dialogs.
#define IDD_DROPDOWN_LIST 10100
#define IDD_COLOR 10101

// Controls of the drop-down list popup (10100).
#define IDC_DROPDOWN_LIST 1015

// Controls of the colour dialog (10101).
#define IDC_COLOR_RED_LABEL 1000
#define IDC_COLOR_GREEN_LABEL 1001
#define IDC_COLOR_BLUE_LABEL 1002
#define IDC_COLOR_RED_EDIT 1003
#define IDC_COLOR_GREEN_EDIT 1004
#define IDC_COLOR_BLUE_EDIT 1005
#define IDC_COLOR_RED_BAR 1006
#define IDC_COLOR_GREEN_BAR 1007
#define IDC_COLOR_BLUE_BAR 1008
#define IDC_COLOR_PURE_LABEL 1009
#define IDC_COLOR_PURE 1010
#define IDC_COLOR_DEFAULT 1011
#define IDC_COLOR_CLOSE 1013
#define IDC_COLOR_PREVIEW 1016

// Report prefixes of the build log (each at most 15 characters).
#define IDS_REPORT_ERROR 20144
#define IDS_REPORT_WARNING 20145
#define IDS_REPORT_INFO 20146

// Wizard flow charts (DD_WIZARD): step captions, notes and branch labels
// are the strings 20000-20116 (and 20151-20152), named by number in the
// diagrams that use them.
#define IDS_WIZARD_FIRST 20000
#define IDS_WIZARD_YES 20009
#define IDS_WIZARD_NO 20010
#define IDS_WIZARD_LAST 20116
#define IDS_WIZARD_STYLE_MAPPING 20151
#define IDS_WIZARD_GLOBAL_PROPERTIES 20152

// Shown when the node pool cannot get a page from the heap.
#define IDS_OUT_OF_MEMORY 20199

// Hotspot editor (DD_SHEDIMAGE): cursors, toolbar pictures, zoom menu,
// tooltips (toolbar position i shows IDS_SHED_TOOLTIP_FIRST + i) and
// messages.
#define IDC_SHED_BODY 10005
#define IDC_SHED_DRAG 10017
#define IDB_SHED_TOOLBAR 10011
#define IDB_SHED_TOOLBAR_MASK 10012
#define IDB_SHED_TOOLBAR_DISABLED 10013
#define IDB_SHED_TOOLBAR_DISABLED_MASK 10014
#define IDM_SHED_ZOOM 10200
#define IDM_SHED_ZOOM_1 10201
#define IDM_SHED_ZOOM_2 10202
#define IDM_SHED_ZOOM_4 10203
#define IDS_SHED_TOOLTIP_FIRST 20121
#define IDS_SHED_CONFIRM_REMOVE 20140
#define IDS_SHED_CONFIRM_CAPTION 20141
#define IDS_SHED_CANT_WRITE 20142
#define IDS_SHED_CONFIRM_SAVE 20143
#define IDS_SHED_CANT_READ 20136

// Cursors and bitmaps of the common controls. Links (task pane, error
// list) show cursor 10005, the one over hotspot bodies.
#define IDC_LINK_HAND IDC_SHED_BODY
#define IDC_VERTBAR 10000
#define IDC_HORZBAR 10001
#define IDB_LEVEL_ICONS_MASK 10015
#define IDB_LEVEL_ICONS 10016

// Build message list: the current-file and section lines it recognises
// (each cut at its "%" to form the prefix).
#define IDS_CURRENT_FILE_LINE 20147
#define IDS_SECTION_LINE 20150
