// String ids of the topic writer's messages; every module that runs the
// writer carries convert_strings.rc in its own string table.
#pragma once

#define IDS_CONVERT_GROUPS_TOO_DEEP 20970
#define IDS_CONVERT_GROUPS_UNBALANCED 20971
#define IDS_CONVERT_SPANS_TOO_DEEP 20972
#define IDS_CONVERT_TAG_UNTERMINATED 20973
#define IDS_CONVERT_LISTS_TOO_DEEP 20974
// The topic file and the XSL step.
#define IDS_CONVERT_CANT_WRITE 20940
#define IDS_CONVERT_XML_NOT_TRANSFORMED 20941
#define IDS_CONVERT_EXEC_OUT_OF_MEMORY 20942
#define IDS_CONVERT_EXEC_SHARE_VIOLATION 20943
#define IDS_CONVERT_EXEC_NO_ASSOCIATION 20944
#define IDS_CONVERT_EXEC_FAILED 20945
