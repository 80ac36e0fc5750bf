// Resource ids of the link wizard (pages 215, 216), the expand/collapse
// page (221), the hotspot link editor (224) and the designer-properties
// page (218): their strings, templates and controls.
#pragma once

// ---- strings ----
#define IDS_LINK_TOPIC_SHOWS 5074  // 5074-5077: what "Display what the link is linked to" names, by kind
#define IDS_LINK_ENTER_WEB 5079    // 5079-5081: step 3 of the Web, e-mail and file kinds
#define IDS_LINK_CLICK_FINISH 5082
#define IDS_LINK_CLICK_NEXT 5083
#define IDS_LINK_TIP_CLEAR 5086
#define IDS_LINK_TIP_BROWSE 5087
#define IDS_DESIGNER_ACTIVE 5089
#define IDS_HOTSPOT_KIND_TOPIC 5098  // 5098-5101: label of the link field by kind
#define IDS_DESIGNER_NOT_RUNNING 5106
#define IDS_DESIGNER_PARTIAL 5140
#define IDS_DESIGNER_TOO_MANY 5141
#define IDS_DESIGNER_REFUSED 5142
#define IDS_DESIGNER_ITEM_REFUSED 5143
#define IDS_DESIGNER_NO_CONTENT_FOLDER 5144
#define IDS_DESIGNER_ITEM_NAME_TOO_LONG 5153
#define IDS_DESIGNER_BLOCK_DAMAGED 5145
#define IDS_DESIGNER_NO_ANSWER 5148
#define IDS_HOTSPOT_KINDS 5108  // 5108-5111: the kind combo's entries
#define IDS_TARGET_NONE 5112    // 5112-5116: "<<none>>" and the frame names
#define IDS_TARGET_BLANK 5113
#define IDS_TARGET_TOP 5116

// ---- templates ----
#define IDD_LINK_INTRO 215
#define IDD_LINK_TOPIC 216
#define IDD_DESIGNER_PROPERTIES 218
#define IDD_BLOCK 221

// ---- the pages' fixed labels (the page host finds each control by its id) ----
#define IDC_LINK_LABEL_FIRST 1301  // 1301-1304 page 215
#define IDC_TOPIC_LABEL 1311
#define IDC_BLOCK_LABEL_FIRST 1321     // 1321-1328 page 221
#define IDC_DESIGNER_LABEL_FIRST 1341  // 1341-1344 page 218

// ---- page 215 ----
#define IDC_LINK_KIND_TOPIC 1090
#define IDC_LINK_KIND_WEB 1091
#define IDC_LINK_KIND_MAIL 1092
#define IDC_LINK_KIND_FILE 1093
#define IDC_LINK_SHOW_TARGET 1096
#define IDC_LINK_SHOW_TEXT 1097
#define IDC_LINK_TEXT 1098
#define IDC_LINK_STEP3_NUMBER 1101
#define IDC_LINK_STEP3_TEXT 1102
#define IDC_LINK_STEP4_NUMBER 1105
#define IDC_LINK_STEP4_TEXT 1106
#define IDC_LINK_LAST_NUMBER 1099
#define IDC_LINK_LAST_TEXT 1100
#define IDC_LINK_ADDRESS 1103
#define IDC_LINK_FILE 1104
#define IDC_LINK_RELATIVE 1143
#define IDC_LINK_COPY 1178
#define IDC_LINK_TARGET 1173

// ---- page 216 ----
#define IDC_TOPIC_TREE 1110
#define IDC_TOPIC_ALL 1111
#define IDC_TOPIC_UPDATE 1107

// ---- page 221 ----
#define IDC_BLOCK_TEXT 1155
#define IDC_BLOCK_EXPANDED 1148
#define IDC_BLOCK_COLLAPSED 1149
#define IDC_BLOCK_BOOKMARK 1152

// ---- dialog 224 ----
#define IDC_HOTSPOT_EDITOR 1156
#define IDC_HOTSPOT_SPLITTER 1157
#define IDC_HOTSPOT_KIND_LABEL 1164
#define IDC_HOTSPOT_KIND 1160
#define IDC_HOTSPOT_FIELD_LABEL 1165
#define IDC_HOTSPOT_ADDRESS 1166
#define IDC_HOTSPOT_FILE 1167
#define IDC_HOTSPOT_TARGET_LABEL 1168
#define IDC_HOTSPOT_TARGET 1163
#define IDC_HOTSPOT_COPY 1172
#define IDC_HOTSPOT_TREE 1169
#define IDC_HOTSPOT_ALL 1170
#define IDC_HOTSPOT_UPDATE 1171

// ---- page 218 ----
#define IDC_DESIGNER_CATALOGUES 1118
#define IDC_DESIGNER_GRID 1123
#define IDM_DESIGNER_NEW_EDIT 40014
#define IDM_DESIGNER_NEW_FILE 40015
#define IDM_DESIGNER_DELETE 40016
