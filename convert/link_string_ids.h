// String ids of the messages about links, footnotes, fields, index entries,
// pictures, image maps and copied files.
#pragma once

#define IDS_LINK_SUBDOCUMENT 20940
#define IDS_LINK_INDEX_COMMA 20941
#define IDS_LINK_INDEX_FULL 20942
#define IDS_LINK_CANT_COPY 20943
#define IDS_LINK_MAP_MISSING 20944
#define IDS_LINK_MAP_UNRESOLVED 20945
#define IDS_LINK_MAP_NO_MAP 20946
#define IDS_LINK_ANCHORS_TOO_DEEP 20947
#define IDS_LINK_NAME_OUTSIDE 20948
