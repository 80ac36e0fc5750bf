// String ids of modtrail's string table (modtrail_strings.rc).
#pragma once

#define IDS_PATHWAY_NAME 25001
#define IDS_PATHWAY_PREFIX 25002
#define IDS_PATHWAY_SEPARATOR 25003
#define IDS_PATHWAY_NO_LINK_STYLES 25004
