// A name the other header defines as well.
#define IDS_CLOSE 102
