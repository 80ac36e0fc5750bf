// The tool's small dialogs: the About box (220), the record properties
// dialog (211) behind the host service ShowGenericProperties, and the
// remove confirmation of the tree pages (218 and 219).
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"

namespace trovix {

void ShowTrovixAbout(HWND owner);
// title: 0 (the record's label), a string id below 0x10000, or a text.
INT_PTR ShowTrovixProperties(RecordNode* record, LPCSTR title);
// SwitchProperties of the table: the engine's pages of the record change
// (a new engine chosen on a page).
void TSL_API SwitchTrovixProperties(HWND page, RecordNode* record, ModuleEntry* engine);
// The question before a record leaves a tree: IDYES with its children,
// IDNO keeping its children in its place, IDCANCEL keeps it.
INT_PTR ConfirmRemoveItem(HWND owner, RecordNode* record);

}  // namespace trovix
