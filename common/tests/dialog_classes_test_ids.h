// Dialogs of the missing-class tests (dialog_classes_test.rc) and the
// classes they need.
#pragma once

#define IDD_TEST_CONTROL_OF_CLASS 910
#define IDD_TEST_DIALOG_OF_CLASS 911
#define IDD_TEST_REFUSED_CONTROL 912
// No template has this id.
#define IDD_TEST_NO_TEMPLATE 913

// A control class and a dialog class that the tests fail to register.
#define TEST_FAILED_CLASS "TSL_TEST_SECOND_FAILED"
// A class that is there but whose windows refuse to be made.
#define TEST_REFUSING_CLASS "TSL_TEST_REFUSING"
