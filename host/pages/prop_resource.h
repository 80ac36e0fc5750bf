// Resource ids of modbase's property pages: dialogs (IDD_PAGE_), their
// controls (IDC_), the picture-button bitmaps (IDB_WATER_) and the pages'
// strings (IDS_PAGE_, IDS_TIP_, IDS_LIST_, IDS_CSS_). Dialog and control
// ids are fixed: plug-ins and hosts rely on them.
#pragma once

// ---- Dialogs ----
#define IDD_PAGE_CITATION 4000
#define IDD_PAGE_RELATED 4001
#define IDD_PAGE_FOOTFILE 4002
#define IDD_PAGE_BORDER 4004
#define IDD_PAGE_FRAMEFILE 4005
#define IDD_PAGE_FRAME 4009
#define IDD_PAGE_BKCOLOR 4011
#define IDD_PAGE_NOPROPERTIES 4015
#define IDD_PAGE_OUTPUT_FILENAME 4018
#define IDD_PAGE_META 4019
#define IDD_PAGE_PATTERN 4020
#define IDD_PAGE_SCRIPT_INLINE 4021
#define IDD_PAGE_SEARCH 4022
#define IDD_PAGE_TAG 4024
#define IDD_PAGE_ACTION 4025
#define IDD_PAGE_WATERMARK 4026
#define IDD_PAGE_OUTPUT 4027
#define IDD_PAGE_TOPIC 4028
#define IDD_PAGE_SCRIPT_FILE 4029
#define IDD_PAGE_UNKNOWN 4030
#define IDD_PAGE_HELP 4031
#define IDD_PAGE_URL 4032
#define IDD_PAGE_OPTIONS 4033
#define IDD_PAGE_LINKS 4034
#define IDD_PAGE_EVENTS 4035
#define IDD_PAGE_PARAMETERS 4036
#define IDD_PAGE_CSS_RULES 4037
#define IDD_PAGE_BAGGAGE 4038
#define IDD_PAGE_TARGET 4039
#define IDD_PAGE_FRAMETARGET 4040
#define IDD_PAGE_LINK_RULES 4041
#define IDD_PAGE_STYLESHEET 4042

// ---- Bitmaps of the picture-button grids (DD_WATER) ----
#define IDB_WATER_POSITION 10002
#define IDB_WATER_REPETITION 10003
#define IDB_WATER_SCROLLING 10004
// Symbols of the URL entry page's list: 16 by 16 pictures and their mask.
#define IDB_TOC_SYMBOLS 117
#define IDB_TOC_SYMBOLS_MASK 118

// ---- Controls ----
// Background colour (4011) and watermark (4026).
#define IDC_BK_SWATCH 2000
#define IDC_BK_BLUE_EDIT 2001
#define IDC_BK_BLUE_BAR 2002
#define IDC_BK_GREEN_EDIT 2004
#define IDC_BK_GREEN_BAR 2005
#define IDC_BK_NOCOLOR 2007
#define IDC_BK_PURE 2008
#define IDC_BK_RED_EDIT 2010
#define IDC_BK_RED_BAR 2011
#define IDC_WM_PICTURE 2113
#define IDC_WM_POSITION 2114
#define IDC_WM_SCROLLING 2116
#define IDC_WM_TILING 2119
// Pattern (4020).
#define IDC_PATTERN_BOLD 2066
#define IDC_PATTERN_COLOR 2068
#define IDC_PATTERN_FONT 2070
#define IDC_PATTERN_ITALIC 2071
#define IDC_PATTERN_SIZE 2072
#define IDC_PATTERN_UNDERLINED 2077
#define IDC_PATTERN_TAG 2239
#define IDC_PATTERN_CLASS 2241
// Class mapping edits a host may embed.
#define IDC_CLASS_TAG 2123
#define IDC_CLASS_CLASS 2125
// Action (4025).
#define IDC_ACTION_LIST 2111
#define IDC_ACTION_CAPTION 2134
// CSS rules (4037) and link rules (4041).
#define IDC_CSS_GRID 2253
// Output file name (4018).
#define IDC_FILENAME_DERIVED 2079
#define IDC_FILENAME_ANCHOR 2080
#define IDC_FILENAME_FIXED 2081
#define IDC_FILENAME_NAME 2082
// Meta (4019).
#define IDC_META_CONTENT 2083
#define IDC_META_NAME 2084
#define IDC_META_KIND_NAME 2088
#define IDC_META_KIND_HTTP 2089
// Scripts (4021, 4029).
#define IDC_SCRIPT_TEXT 2090
#define IDC_SCRIPT_FILE 2091
// Search and replace (4022).
#define IDC_SEARCH_IGNORE_CASE 2092
#define IDC_SEARCH_CONTAINS 2093
#define IDC_SEARCH_ENDS 2095
#define IDC_SEARCH_STARTS 2097
#define IDC_SEARCH_REPLACE 2099
#define IDC_SEARCH_BACKSLASH 2101
#define IDC_SEARCH_IGNORE_SPACE 2102
#define IDC_SEARCH_INCLUDE 2148
#define IDC_SEARCH_EXCLUDE 2149
// Tag rule (4024).
#define IDC_TAG_CLASS_TEXT 2103
#define IDC_TAG_TAG 2105
#define IDC_TAG_NAME 2107
#define IDC_TAG_PSEUDO 2109
#define IDC_TAG_MODE_STYLE 2227
#define IDC_TAG_MODE_SHEET 2228
#define IDC_TAG_MODE_BOTH 2229
#define IDC_TAG_BY_CLASS 2230
#define IDC_TAG_BY_ID 2231
// Parameters (4036) and events (4035).
#define IDC_PARAMETER_GRID 2226
#define IDC_EVENT_GRID 2251
// Global properties (4027).
#define IDC_OUTPUT_FOLDER 2122
#define IDC_OUTPUT_CODING 2124
#define IDC_OUTPUT_ENGINE 2144
#define IDC_OUTPUT_PRIMARY 2213
#define IDC_OUTPUT_EXTENSIONS 2215
#define IDC_OUTPUT_NO_SPACES 2221
#define IDC_OUTPUT_CLEAR 2224
#define IDC_OUTPUT_KEEP 2225
#define IDC_OUTPUT_LENGTH 2252
// Topic (4028) and URL (4032) entries.
#define IDC_TOPIC_TITLE 2129
#define IDC_TOPIC_SOURCE 2131
#define IDC_TOPIC_STYLES 2137
#define IDC_TOPIC_RESTART 2244
#define IDC_URL_URL 2207
#define IDC_URL_SYMBOLS 2209
// Help (4031).
#define IDC_HELP_PANE 2150
// Options (4033).
#define IDC_OPTIONS_AUTOLINK 2210
#define IDC_OPTIONS_FIRST_ONLY 2211
// Links settings (4034).
#define IDC_LINKS_PREFIX 2218
#define IDC_LINKS_DIGITS 2219
#define IDC_LINKS_SINGLE 2220
#define IDC_LINKS_HEADER 2223
#define IDC_LINKS_MASK 2224
#define IDC_LINKS_META 2225
// Unknown element (4030).
#define IDC_UNKNOWN_TAG 2153
#define IDC_UNKNOWN_ATTRIBUTES 2155
// Baggage (4038).
#define IDC_BAGGAGE_SUBFOLDER 2246
#define IDC_BAGGAGE_FILE 2247
// Target (4039).
#define IDC_TARGET_NAME 2249
// Style sheet (4042).
#define IDC_SHEET_KIND 2256
#define IDC_SHEET_FILE_LABEL 2257
#define IDC_SHEET_PARSER_LABEL 2258
#define IDC_SHEET_COMMAND_LABEL 2259
#define IDC_SHEET_EXPLANATION 2260
#define IDC_SHEET_FILE 2261
#define IDC_SHEET_PARSER 2262
#define IDC_SHEET_COMMAND 2263
#define IDC_SHEET_MEDIA 2265

// Citation (4000), related list (4001), included file (4002), frame file
// (4005).
#define IDC_CITATION_MESSAGE 2156
#define IDC_RELATED_CHILDREN 2162
#define IDC_RELATED_SIBLINGS 2163
#define IDC_RELATED_CAPTION 2165
#define IDC_FOOTFILE_FILE 2167
#define IDC_FRAMEFILE_FILE 2171
#define IDC_FRAMEFILE_LABEL 2189

// Frame (4009), frame border (4004) and frame target (4040).
#define IDC_FRAME_NAME 2193
#define IDC_FRAME_CONTAINS 2200
#define IDC_BORDER_RESIZABLE 2168
#define IDC_BORDER_HORZ 2173
#define IDC_BORDER_FIX_HORZ 2174
#define IDC_BORDER_VERT 2176
#define IDC_BORDER_FIX_VERT 2177
#define IDC_BORDER_SCROLL_AUTO 2182
#define IDC_BORDER_SCROLL_ALWAYS 2183
#define IDC_BORDER_SCROLL_NEVER 2184
#define IDC_BORDER_HIDDEN 2187
#define IDC_BORDER_SIZE 2202
#define IDC_BORDER_FIX_SIZE 2203
#define IDC_FRAMETARGET_INCLUDE 2250

// ---- Menus ----
// Context menu of the parameter (submenu 0) and event (submenu 1) grids.
#define IDM_GRID_MENU 310
#define IDM_ADD_TEXT_PARAMETER 20270
#define IDM_DELETE_PARAMETER 20271
#define IDM_ADD_EVENT 20272
#define IDM_DELETE_EVENT 20273
#define IDM_ADD_FILE_PARAMETER 20274

// ---- Strings ----
#define IDS_TIP_POSITION 23154     // 9 tips, cell by cell
#define IDS_TIP_REPETITION 23163   // 4 tips
#define IDS_TIP_SCROLLING 23167    // 2 tips
#define IDS_TIP_PICTURE 23169      // clear, browse
#define IDS_TIP_SCRIPT_FILE 23172  // clear, browse
#define IDS_TIP_OUTPUT_FOLDER 23178
#define IDS_TIP_HEADER_FILE 23174
#define IDS_TIP_BAGGAGE_FILE 23176
#define IDS_TIP_SHEET_FILE 23180
#define IDS_TIP_SHEET_PARSER 23182
#define IDS_LIST_TAGS 23186  // 41 entries, "<<user defined>>" first
#define kTagListCount 41
#define IDS_LIST_PSEUDO_CLASSES 23312  // 7 entries, "<<none>>" first
#define kPseudoClassCount 7
#define IDS_LIST_SHEET_KINDS 23027  // 5 entries
#define IDS_LIST_SHEET_MEDIA 23346  // 3 entries
#define IDS_LIST_CODINGS 20154      // 3 entries
#define IDS_SHEET_TEXTS 23320       // 3 texts for kinds 0-3, then 3 for kind 4
#define IDS_SHEET_EXPLAIN 23332     // kinds 0-3; 23333 kind 4
#define IDS_LINK_KINDS 23338        // 3 entries
#define IDS_LINK_TARGETS 23341      // 5 entries, "<<none>>" first
#define IDS_LINK_URL_LABEL 23349
#define IDS_LINK_FILE_LABEL 23350
#define IDS_CSS_CATALOGUE 23400  // up to the first missing id
#define IDS_LINK_RULES 23500     // bread-crumb link rules, up to the first missing id
#define IDS_CITATION_DEFAULT 23002
#define IDS_LABEL_HEAD_STYLE 23005
#define IDS_LABEL_BODY_STYLE 23006
#define IDS_RELATED_CAPTION_DEFAULT 23012
#define IDS_TIP_FOOTFILE 23013   // clear, browse
#define IDS_TIP_FRAMEFILE 23032  // clear, browse
#define IDS_PAGE_NO_STYLE_FILES 23770
#define IDS_PAGE_ACTION_CAPTION 23771
#define IDS_PAGE_ACTION_PATTERN 23772
#define IDS_PAGE_PAGE_ACTIONS 23773   // 11 entries, levels 0 to 10
#define IDS_PAGE_STYLE_ACTIONS 23784  // 2 entries
#define IDS_REMOVE_EVENT_HANDLER 23786

// Check box pictures of the parameter and event grids (15 by 15 each, in
// the grid's order: alternative, unchecked, checked, third state) and
// their mask.
#define IDB_STATE_IMAGES_MASK 122
#define IDB_STATE_IMAGES 123
