// String id of the report a picture the kit could not copy into the
// project makes.
#pragma once

#define IDS_PICTURE_NOT_COPIED 4162
