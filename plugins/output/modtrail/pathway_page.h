// The pathway's property page (IDD_PATHWAY), answered by DoPathwayMsgs
// besides the record messages.
#pragma once

#include "plugins/output/modtrail/modtrail.h"

namespace modtrail {

// Handles a dialog message of the page; false for messages the page leaves
// to the dialog manager. *result is the dialog procedure's answer.
bool PathwayPageMessage(HWND page, UINT message, LPARAM lParam, INT_PTR* result);

}  // namespace modtrail
