// The handler procedures of the kit's record types that do more than read,
// write and create plain records.
#pragma once

#include <windows.h>

namespace kit {

#define KIT_HANDLER(name) INT_PTR CALLBACK name(HWND context, UINT message, WPARAM wParam, LPARAM lParam)

KIT_HANDLER(DoZepProjectMsgs);
KIT_HANDLER(DoZepCompilersMsgs);
KIT_HANDLER(DoZepCompilerMsgs);
KIT_HANDLER(DoZepGlobalPropertiesMsgs);
KIT_HANDLER(DoZepStylesMsgs);
KIT_HANDLER(DoZepTopicStylesMsgs);
KIT_HANDLER(DoZepLinkStylesMsgs);
KIT_HANDLER(DoZepTopicStyleMsgs);
KIT_HANDLER(DoZepTopicFileMsgs);
KIT_HANDLER(DoZepStyleAssignMsgs);
KIT_HANDLER(DoZepLinkStyleMsgs);
KIT_HANDLER(DoZepCssRulesMsgs);
KIT_HANDLER(DoZepTargetsMsgs);
KIT_HANDLER(DoZepTargetMsgs);

#undef KIT_HANDLER

}  // namespace kit
