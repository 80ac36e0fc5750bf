// Resource ids of the date selector's property page (date_page.rc).
#pragma once

// Numbers the dialog and its controls, so that date_page.cpp can tie each control to its
// AddDateData field; the numbers must match the dialog resource.
#define IDD_ADD_DATE 1500

#define IDC_DATE_DAILY 1005
#define IDC_DATE_YEAR 1006
#define IDC_DATE_MONTH 1007
#define IDC_DATE_TODAY 1009
#define IDC_DATE_PREVIOUS 1016
#define IDC_DATE_NEXT 1018
#define IDC_DATE_ON_DAY 1020
#define IDC_DATE_ON_MONTH 1030
#define IDC_DATE_HEAD_TEXT 1110
#define IDC_DATE_HEAD_BACK 1111
#define IDC_DATE_BODY_TEXT 1112
#define IDC_DATE_BODY_BACK 1113
#define IDC_DATE_DAY_TEXT 1114
#define IDC_DATE_DAY_BACK 1115
#define IDC_DATE_WEEKEND 1116
