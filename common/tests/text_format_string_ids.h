// String ids of the common library's tests.
#pragma once

#define IDS_TEST_CANT_OPEN 1001
#define IDS_TEST_CAPTION 1002
#define IDS_TEST_COUNTS 1003
#define IDS_TEST_SAVE 1004
#define IDS_TEST_LONG 1005  // 130 digits and " the end"
#define IDS_TEST_WORD 1006
#define IDS_TEST_SCRIPTS 1007  // a name in German, Russian and Japanese
#define IDS_TEST_MISSING 1099
