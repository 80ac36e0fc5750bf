// String ids of the reports a new link field makes.
#pragma once

#define IDS_LINK_PICTURE_NOT_COPIED 4162
