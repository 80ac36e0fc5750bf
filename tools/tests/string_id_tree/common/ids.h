// Two names for one number, and a name defined as another (which is fine).
#define IDS_SAVE_MAP 100
#define IDS_SAVE_PAGE 100
#define IDS_OPEN 101
#define IDS_FIRST IDS_OPEN
#define IDS_CLOSE 102
