// Wizard page 205: the global properties of the document's project in a
// record tree, with the commands of its menus.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"

namespace trovix {

INT_PTR CALLBACK GlobalPropertiesPageProc(HWND frame, UINT message, WPARAM wParam, LPARAM lParam);
// A command on the record (0: the record's context menu at x, y).
void DoPropertiesCommand(HWND page, HWND tree, RecordNode* record, int command, int x, int y);
// The type of the record that "New ..." makes inside a container of the
// type (meta tags, html tags, ...), 0 when it makes a sibling instead.
int16_t NewChildTypeOf(int16_t containerType);

}  // namespace trovix
