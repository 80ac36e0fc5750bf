// Dialogs, controls and strings of the page and record-combo tests
// (dialog_pages_test.rc).
#pragma once

#define IDD_TEST_CLASSIC_PAGE 901
#define IDD_TEST_EXTENDED_PAGE 902
#define IDD_TEST_STATIC_PAGE 903
#define IDD_TEST_COMBO_DIALOG 904
#define IDS_TEST_NONE 905
// Three choices in a row: "Left", "Centre", "Right".
#define IDS_TEST_CHOICE_FIRST 906
#define IDS_TEST_CHOICE_SECOND 907
#define IDS_TEST_CHOICE_THIRD 908

// The classic page.
#define IDC_TEST_NAME 1001
#define IDC_TEST_BROWSE 1002
// The extended page.
#define IDC_TEST_CHECK 1003
#define IDC_TEST_DATA 1004
#define IDC_TEST_CHOICE 1005
// The combo dialog: records, records sorted, string choices.
#define IDC_TEST_RECORD_COMBO 1010
#define IDC_TEST_SORTED_RECORD_COMBO 1011
#define IDC_TEST_STRING_COMBO 1012
