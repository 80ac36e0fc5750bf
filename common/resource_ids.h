// Ids of the resources that every module carrying the common library
// holds: the shared strings from 20000 up and the shared dialogs.
#pragma once

// Shared dialogs.
#define IDD_DROPDOWN_LIST 10100
#define IDD_COLOR 10101

// Report prefixes of the build log (each at most 15 characters).
#define IDS_REPORT_ERROR 20144
#define IDS_REPORT_WARNING 20145
#define IDS_REPORT_INFO 20146
