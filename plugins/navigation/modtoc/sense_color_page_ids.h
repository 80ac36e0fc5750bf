// Resource ids of DeftTOC's colour page (sense_color_page.rc).
#pragma once

#define IDD_SENSE_COLOR 4155
#define IDC_SENSE_SELECTED_TEXT_COLOR 2058
#define IDC_SENSE_SELECTED_BACK_COLOR 2060
#define IDC_SENSE_TEXT_COLOR 2063
#define IDC_SENSE_HOVER_COLOR 2066
