// String ids of the messages about links, footnotes, fields, index entries,
// pictures, image maps and copied files.
#pragma once

#define IDS_LINK_SUBDOCUMENT 20950
#define IDS_LINK_INDEX_COMMA 20951
#define IDS_LINK_INDEX_FULL 20952
#define IDS_LINK_CANT_COPY 20953
#define IDS_LINK_MAP_MISSING 20954
#define IDS_LINK_MAP_UNRESOLVED 20955
#define IDS_LINK_MAP_NO_MAP 20956
#define IDS_LINK_ANCHORS_TOO_DEEP 20957
#define IDS_LINK_NAME_OUTSIDE 20958
#define IDS_LINK_FILE_MISSING 20960
#define IDS_LINK_CANT_CREATE_FOLDER 20961
#define IDS_LINK_PICTURE_UNREADABLE 20948
