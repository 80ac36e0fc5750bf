// String ids of the reports a predecessor project's import makes once it
// stands.
#pragma once

#define IDS_KYT_PICTURE_LEFT_OUT 4163
#define IDS_KYT_FOLDER_NOT_MADE 4164
#define IDS_KYT_IMPORT_NOT_DONE 4165
#define IDS_KYT_HOTSPOT_LEFT_OUT 4186
#define IDS_KYT_CONTROLS_LEFT_OUT 4187
