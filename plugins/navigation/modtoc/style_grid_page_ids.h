// Resource ids of the toolbar contents' link and heading style pages
// (link_style_page.rc, head_style_page.rc).
#pragma once

#define IDD_LINK_STYLE 4152
#define IDD_HEAD_STYLE 4153
#define IDC_STYLE_GRID 2040
