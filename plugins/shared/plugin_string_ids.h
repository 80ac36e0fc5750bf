// String ids of the messages the plug-ins' shared code reports; every
// plug-in that uses it carries plugin_strings.rc in its own string table.
#pragma once

#define IDS_PLUGIN_PATH_KEPT 29990
#define IDS_PLUGIN_PATH_NOT_EXPANDED 29991
#define IDS_PLUGIN_VALUE_CUT 29992
