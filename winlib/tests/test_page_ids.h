// Page templates of the winlib tests (tests.rc) and their controls.
#pragma once

// A classic template.
#define IDD_TEST_FIRST_PAGE 101
#define IDC_TEST_FIRST_LABEL 1001
#define IDC_TEST_FIRST_EDIT 1002
// An extended template with its own font.
#define IDD_TEST_SECOND_PAGE 102
#define IDC_TEST_SECOND_BUTTON 2001
#define IDC_TEST_SECOND_STATIC 2002
// The page found by name (KEPTPAGE).
#define IDC_TEST_KEPT_LIST 3001
// A page that hides a control in its template and one in WM_INITDIALOG.
#define IDD_TEST_HIDING_PAGE 103
#define IDC_TEST_ALWAYS_SHOWN 4001
#define IDC_TEST_HIDDEN_BY_TEMPLATE 4002
#define IDC_TEST_HIDDEN_BY_PAGE 4003
// A page a reader would fault.
#define IDD_TEST_FAULTY_PAGE 104
#define IDC_TEST_LONG_LABEL 5001
#define IDC_TEST_FITTING_LABEL 5002
#define IDC_TEST_SHOWN_BY_TEST 5003
#define IDC_TEST_LONG_CHECK 5004
// Fields and combo boxes a reader would fault, and ones that fit.
#define IDD_TEST_FAULTY_FIELDS_PAGE 105
#define IDC_TEST_CUT_READONLY 6001
#define IDC_TEST_LONG_TYPED 6002
#define IDC_TEST_TWO_LINE_READONLY 6003
#define IDC_TEST_CUT_CHOICE 6004
#define IDC_TEST_FITTED_CHOICE 6005
