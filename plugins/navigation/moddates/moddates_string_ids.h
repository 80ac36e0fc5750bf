// String ids of moddates's string table (moddates_strings.rc).
#pragma once

#define IDS_MODDATES_NAME 22730
#define IDS_MODDATES_PAGE_INFO 22731
#define IDS_MODDATES_PREVIOUS 22735
#define IDS_MODDATES_NEXT 22736
#define IDS_MODDATES_MONTHS 22737  // 22737-22748: January to December
#define IDS_MODDATES_CURRENT_DATE 22749
#define IDS_MODDATES_WEEKDAYS 22750  // 22750-22756: Mon to Sun
