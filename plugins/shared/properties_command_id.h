// The "Properties ..." command of the output engines' layout designers:
// the shared layout toolbar sends it, and each module whose designer has
// it names its menu item and its text with this one id.
#pragma once

#define IDS_PROPERTIES_COMMAND 22008
