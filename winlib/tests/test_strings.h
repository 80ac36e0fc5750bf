// String ids of the winlib tests' own string table (tests.rc).
#pragma once

#define IDS_TEST_PICTURE_FILTER 901
#define IDS_TEST_NOT_IN_TABLE 902
#define IDS_TEST_CANNOT_SAVE 903
