// Resource ids of the layout designer's tests: the test format's pane
// menu, its properties command, its pane labels and the sample contents'
// pictures.
#pragma once

#define IDM_TEST_PANE 200
#define IDM_TEST_PROPERTIES 22008
#define IDS_TEST_MAIN_PANE 22010
#define IDS_TEST_CONTENTS_PANE 22011
#define IDB_TEST_PAGE 122
#define IDB_TEST_BOOK 123
#define IDB_TEST_BAND 142
