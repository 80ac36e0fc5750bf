// Resource ids of modtocplus's property pages (tabs_page.rc,
// java_tabs_page.rc, language_page.rc, dhtml_options_page.rc,
// dhtml_color_page.rc).
#pragma once

#define IDD_TSL_TABS 4101
#define IDD_DHTML_OPTIONS 4103
#define IDD_DHTML_COLOR 4104
#define IDD_TSL_LANG 4105
#define IDD_TSL_JTABS 4106

// Tabs of the control and the applet.
#define IDC_TABS_FIND 1017
#define IDC_TABS_INDEX 1021
#define IDC_TABS_SINGLE_TOPIC 1074
#define IDC_TABS_FACE 1070
#define IDC_TABS_SIZE 1072
#define IDC_TABS_COLOR 1073

// Language of the labels.
#define IDC_LANG_CHOICE 1061
#define IDC_LANG_CONTENTS_TAB 1037
#define IDC_LANG_FIND_TAB 1039
#define IDC_LANG_OPEN 1041
#define IDC_LANG_CLOSE 1043
#define IDC_LANG_INDEX_TAB 1045
#define IDC_LANG_SORT 1047
#define IDC_LANG_TREE 1049
#define IDC_LANG_AND 1051
#define IDC_LANG_OR 1053
#define IDC_LANG_RESULTS 1055
#define IDC_LANG_FIND_BUTTON 1057
#define IDC_LANG_INDEX_BUTTON 1059
#define IDC_LANG_BASE 1065

// Options and colours of the Dynamic HTML contents.
#define IDC_DHTML_TOOLBAR 1127
#define IDC_DHTML_FOLDERS 1026
#define IDC_DHTML_CONTENTS 1108
#define IDC_DHTML_INDEX 1110
#define IDC_DHTML_FIND 1114
#define IDC_DHTML_FOUND 1115
#define IDC_DHTML_TEXT_COLOR 1035
#define IDC_DHTML_SELECTED_TEXT_COLOR 1030
#define IDC_DHTML_SELECTED_BACK_COLOR 1032
#define IDC_DHTML_HOVER_COLOR 1106
