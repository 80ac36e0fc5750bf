// String ids of the topic writer's messages; every module that runs the
// writer carries convert_strings.rc in its own string table.
#pragma once

#define IDS_CONVERT_GROUPS_TOO_DEEP 20970
#define IDS_CONVERT_GROUPS_UNBALANCED 20971
#define IDS_CONVERT_SPANS_TOO_DEEP 20972
#define IDS_CONVERT_TAG_UNTERMINATED 20973
#define IDS_CONVERT_LISTS_TOO_DEEP 20974
