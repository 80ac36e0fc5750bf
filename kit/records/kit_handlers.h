// The handler procedures of the kit's record types that do more than read,
// write and create plain records.
#pragma once

#include <windows.h>

namespace kit {

// Declares the record handlers with one common signature, that of a dialog procedure. The meaning
// of the parameters depends on the message: in the add-on handler, context is a window for page
// messages but the record itself for RECM_VERIFY, and lParam is the parent for RECM_CREATE. A
// handler must therefore look at the message before it casts anything.
#define KIT_HANDLER(name) INT_PTR CALLBACK name(HWND context, UINT message, WPARAM wParam, LPARAM lParam)

// Each definition must repeat this signature inside namespace kit, CALLBACK included, since on
// 32-bit Windows the calling convention is part of the function's type.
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
KIT_HANDLER(DoZepTopicMsgs);
KIT_HANDLER(DoZepLinksMsgs);
KIT_HANDLER(DoZepLinkMsgs);
KIT_HANDLER(DoZepPictureMsgs);
KIT_HANDLER(DoZepPicObjectMsgs);
KIT_HANDLER(DoZepButtonMsgs);
KIT_HANDLER(DoZepTabBarMsgs);
KIT_HANDLER(DoZepColumnMsgs);
KIT_HANDLER(DoZepAddonMsgs);
KIT_HANDLER(DoZepIndexMsgs);
KIT_HANDLER(DoZepTopicIndexMsgs);
KIT_HANDLER(DoZepDocumentMsgs);
KIT_HANDLER(DoZepTopicTextMsgs);
KIT_HANDLER(DoZepUrlMsgs);
KIT_HANDLER(DoZepTopicMetaHeaderMsgs);
KIT_HANDLER(DoZepTopicMetaRuleMsgs);
KIT_HANDLER(DoZepTopicTabMsgs);
KIT_HANDLER(DoZepTabHeaderMsgs);
KIT_HANDLER(DoZepTabRuleMsgs);
KIT_HANDLER(DoZepMasterSlaveMsgs);
KIT_HANDLER(DoZepSlaveFileMsgs);
KIT_HANDLER(DoZepExternalMsgs);
KIT_HANDLER(DoZepBaggageFileMsgs);
KIT_HANDLER(DoZepHeaderFileMsgs);
KIT_HANDLER(DoZepContextStringMsgs);
KIT_HANDLER(DoZepHeaderFilesMsgs);

#undef KIT_HANDLER

}  // namespace kit
