// String ids no resource script reads.
#define IDS_UNREAD 200
