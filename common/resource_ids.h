// Ids of the resources that every module carrying the common library
// holds: the shared strings from 20000 up and the shared dialogs.
#pragma once

// Shared dialogs.
#define IDD_DROPDOWN_LIST 10100
#define IDD_COLOR 10101

// Controls of the drop-down list popup.
#define IDC_DROPDOWN_LIST 1015

// Controls of the colour dialog.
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

// Wizard flow charts (DD_WIZARD): the captions of the steps (IDS_STEP_*),
// the notes on their branches and the branch labels (IDS_BRANCH_*), one
// string each. A wizard names its current step by its caption's id; a
// string a diagram shares with another keeps its first diagram's name.
#define IDS_WIZARD_FIRST IDS_STEP_DEVELOPER_MODIFY
// kWizardDiagramDeveloper, the Developer's catalog.
#define IDS_STEP_DEVELOPER_MODIFY 20000
#define IDS_STEP_DEVELOPER_PROPERTIES 20001
#define IDS_STEP_DEVELOPER_GALLERY 20002
#define IDS_STEP_DEVELOPER_STYLE_LAYOUT 20003
#define IDS_STEP_DEVELOPER_HEADER_FOOTER 20005
#define IDS_STEP_DEVELOPER_WINDOW_LAYOUT 20006
#define IDS_STEP_DEVELOPER_DONE 20008
// kWizardDiagramEditor, the Editor's catalog (the font decision a side branch).
#define IDS_STEP_EDITOR_MODIFY 20025
#define IDS_STEP_EDITOR_PROPERTIES 20026
#define IDS_STEP_EDITOR_CONTENT 20027
#define IDS_STEP_EDITOR_STYLE_LAYOUT 20028
#define IDS_STEP_EDITOR_FONT 20036
#define IDS_STEP_EDITOR_STYLE 20029
#define IDS_STEP_EDITOR_HEADER_FOOTER 20030
#define IDS_STEP_EDITOR_WINDOW_LAYOUT 20031
#define IDS_STEP_EDITOR_DONE 20032
// Branch labels of the decisions.
#define IDS_WIZARD_YES 20009
#define IDS_WIZARD_NO 20010
// The start of the Developer's choice of catalog and of the two property
// diagrams (kWizardDiagramCatalogProperties, kWizardDiagramProperties).
#define IDS_STEP_CATALOG_START 20011
// kWizardDiagramDeveloperChoice, the Developer's choice of catalog, and its notes.
#define IDS_STEP_DEVELOPER_SELECTED 20012
#define IDS_STEP_DEVELOPER_NEW 20013
#define IDS_STEP_DEVELOPER_DELETE 20014
#define IDS_STEP_DEVELOPER_OPEN 20015
#define IDS_BRANCH_DEVELOPER_DELETE 20016
#define IDS_BRANCH_DEVELOPER_NEW 20017
#define IDS_BRANCH_DEVELOPER_NEXT 20018
// kWizardDiagramEditorChoice, the Editor's choice of catalog, and its branch labels.
#define IDS_STEP_EDITOR_START 20019
#define IDS_STEP_EDITOR_NEW 20020
#define IDS_STEP_EDITOR_DELETE 20021
#define IDS_STEP_EDITOR_SELECTED 20022
#define IDS_STEP_EDITOR_OPEN 20024
#define IDS_BRANCH_EDITOR_NEXT_YES 20033
#define IDS_BRANCH_EDITOR_NEXT_NO 20034
#define IDS_BRANCH_EDITOR_DELETE 20035
// kWizardDiagramAuthor, the author's documents; its start and end are also
// those of kWizardDiagramContentCheck and kWizardDiagramLink.
#define IDS_STEP_AUTHOR_START 20038
#define IDS_STEP_AUTHOR_OPERATION 20039
#define IDS_STEP_AUTHOR_CHECKIN 20040
#define IDS_STEP_AUTHOR_CHECKOUT 20041
#define IDS_STEP_AUTHOR_TITLE 20042
#define IDS_STEP_AUTHOR_CONTENT 20043
#define IDS_STEP_AUTHOR_DELETE 20044
#define IDS_STEP_AUTHOR_DONE 20045
#define IDS_BRANCH_AUTHOR_CHECKIN 20046
#define IDS_BRANCH_AUTHOR_CHECKOUT 20047
#define IDS_BRANCH_AUTHOR_OPEN 20048
#define IDS_BRANCH_AUTHOR_CREATE 20049
#define IDS_BRANCH_AUTHOR_DELETE 20050
// kWizardDiagramProject, the author's projects.
#define IDS_STEP_PROJECT_START 20051
#define IDS_STEP_PROJECT_OPERATION 20052
#define IDS_STEP_PROJECT_TITLE 20053
#define IDS_STEP_PROJECT_COLLATE 20054
#define IDS_STEP_PROJECT_OPTIONS 20085
#define IDS_STEP_PROJECT_COMPILE 20055
#define IDS_STEP_PROJECT_DELETE 20056
#define IDS_STEP_PROJECT_VIEW 20057
#define IDS_STEP_PROJECT_PRINT 20064
#define IDS_STEP_PROJECT_DONE 20058
#define IDS_BRANCH_PROJECT_CREATE 20059
#define IDS_BRANCH_PROJECT_BUILD 20060
#define IDS_BRANCH_PROJECT_DELETE 20061
#define IDS_BRANCH_PROJECT_VIEW 20062
#define IDS_BRANCH_PROJECT_PRINT 20065
// kWizardDiagramContentCheck's one box, the frame of its picture.
#define IDS_STEP_CONTENT_CHECK 20063
// kWizardDiagramLink.
#define IDS_STEP_LINK_STYLE 20066
#define IDS_STEP_LINK_PRESENT 20071
#define IDS_STEP_LINK_UPDATE 20072
#define IDS_STEP_LINK_TOPIC 20073
#define IDS_STEP_LINK_URL 20074
#define IDS_STEP_LINK_ADDRESS 20075
#define IDS_STEP_LINK_FILE 20076
#define IDS_BRANCH_LINK_TOPIC 20067
#define IDS_BRANCH_LINK_URL 20068
#define IDS_BRANCH_LINK_EMAIL 20069
#define IDS_BRANCH_LINK_FILE 20070
// kWizardDiagramCatalogProperties, a catalog's properties.
#define IDS_STEP_DESIGNER_CATALOG 20077
#define IDS_STEP_DESIGNER_PRESENT 20078
#define IDS_STEP_DESIGNER_ADD 20079
#define IDS_STEP_DESIGNER_SELECT 20080
#define IDS_STEP_DESIGNER_DONE 20081
// kWizardDiagramProperties, the author's properties.
#define IDS_STEP_PROPERTY_SELECT 20082
#define IDS_STEP_PROPERTY_DONE 20083
// kWizardDiagramTrovix.
#define IDS_STEP_TROVIX_START 20086
#define IDS_STEP_TROVIX_STYLE_MAPPING 20151
#define IDS_STEP_TROVIX_PAGE_STYLES 20092
#define IDS_STEP_TROVIX_WINDOW_LAYOUT 20087
#define IDS_STEP_TROVIX_GLOBAL_PROPERTIES 20152
#define IDS_STEP_TROVIX_OPTIONS 20088
#define IDS_STEP_TROVIX_BUILD 20089
#define IDS_STEP_TROVIX_VIEW 20090
#define IDS_STEP_TROVIX_DONE 20091
// kWizardDiagramBlock, expanding blocks.
#define IDS_STEP_BLOCK_START 20093
#define IDS_STEP_BLOCK_TEXT 20094
#define IDS_STEP_BLOCK_STATE 20095
#define IDS_STEP_BLOCK_BOOKMARK 20096
#define IDS_STEP_BLOCK_DONE 20097
// kWizardDiagramTessapress, Tessapress's tabs, and its notes.
#define IDS_STEP_TESSAPRESS_START 20116
#define IDS_STEP_TESSAPRESS_SELECT_TAB 20115
#define IDS_STEP_TESSAPRESS_ADD_FILES 20104
#define IDS_STEP_TESSAPRESS_FILE_PROPERTIES 20105
#define IDS_STEP_TESSAPRESS_FRAME_PROPERTIES 20107
#define IDS_STEP_TESSAPRESS_HTML_PANE 20109
#define IDS_STEP_TESSAPRESS_HELP_PANE 20111
#define IDS_STEP_TESSAPRESS_COMPILE 20112
#define IDS_STEP_TESSAPRESS_TEST 20113
#define IDS_STEP_TESSAPRESS_NEXT 20114
#define IDS_BRANCH_TESSAPRESS_TOC 20098
#define IDS_BRANCH_TESSAPRESS_FRAMES 20099
#define IDS_BRANCH_TESSAPRESS_HTML 20100
#define IDS_BRANCH_TESSAPRESS_HELP 20101
#define IDS_BRANCH_TESSAPRESS_HELP2 20102
#define IDS_BRANCH_TESSAPRESS_BUILD 20103
#define IDS_WIZARD_LAST IDS_STEP_TESSAPRESS_START

// Shown when a window cannot be made because a control class it needs
// could not be registered.
#define IDS_CONTROL_CLASS_MISSING 20198

// The reason given when a run's log is not written because a file that is
// not a log of the run's writer stands at its name (tsl::RunLogReason).
#define IDS_LOG_NOT_OWN 20199

// Help asked for with no help file found at start (OpenHelpOrSayWhy): why
// there is none.
#define IDS_NO_HELP_FILE 20197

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
#define IDS_SHED_NOT_A_MAP_PAGE 20137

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
