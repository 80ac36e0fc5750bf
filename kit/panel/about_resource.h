// Resource ids of the kit's About dialog.
#pragma once

#define IDD_ABOUT 1301
#define IDC_ABOUT_PRODUCT 2330
#define IDC_ABOUT_USER 2331
#define IDC_ABOUT_COMPANY 2332
#define IDC_ABOUT_MEMORY 2333
#define IDS_ABOUT_CAPTION 4890
#define IDS_ABOUT_MEMORY 4891
