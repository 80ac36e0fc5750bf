// Resource ids of the unreferenced-files dialog.
#pragma once

#define IDD_UNREFERENCED_FILES 1371
#define IDC_CLEANUP_TREE 2320
#define IDC_CLEANUP_TEXT 2321
#define IDS_CLEANUP_READY 4880
#define IDS_CLEANUP_SCANNING 4881
