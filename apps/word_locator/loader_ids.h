// The string ids of the messages both loaders show, each from its own
// string table.
#pragma once

#define IDS_LOADER_FILE_TYPE 1000
#define IDS_LOADER_NO_CLASS_KEY 1001
#define IDS_LOADER_CANT_READ_CLASS_KEY 1002
#define IDS_LOADER_NO_WORD 1004
#define IDS_LOADER_OLD_WORD 1005
#define IDS_LOADER_CAPTION 1006
#define IDS_LOADER_MISSING_FILE 1007
#define IDS_LOADER_NO_USER_KEY 1008
#define IDS_LOADER_CANT_READ_USER_KEY 1009
#define IDS_LOADER_CANT_PASS_PROJECT 1010
