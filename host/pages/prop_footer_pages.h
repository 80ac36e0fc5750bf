// The records of modbase's footer procs and of the external-page frame
// content, with their property pages: the citation message, the related
// list and its two styles, the included HTML file, the bread-crumb trail's
// link rules and the frame's file. The procs register them when they are
// initialised and create and ensure them through RECM_CREATE.
#pragma once

#include "interfaces/modbase.h"

extern "C" {

MODBASE_API INT_PTR CALLBACK DoCitationMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoRelatedMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoRelHeadStyleMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoRelBodyStyleMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoFootFileMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoBreadCrumbMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);
MODBASE_API INT_PTR CALLBACK DoFrameFileMsgs(HWND context, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"

namespace modbase {

// Registers the record types of one of modbase's procs (module 1): 8 the
// related list (1001, 1002, 1003), 9 the citation (1000), 10 the included
// file (1004), 11 the bread-crumb trail (1014), 3 the external page (1009).
// Other procs have none. Called by the proc at EXTM_INIT.
void RegisterProcRecordTypes(int procId);

// The record-message half of the pages above.
INT_PTR HandleProcRecordMessage(int16_t type, HWND context, UINT message, WPARAM wParam, LPARAM lParam);

// The dialog half of the pages above; false for messages the record code
// answers.
bool FooterPageMessage(int16_t type, HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                       INT_PTR* result);

}  // namespace modbase
