// The kit's modal property sheet (the host slots of the callback table):
// every record of a kit project is edited in it, its own page or its
// property records' pages first and the kit's Help page last.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"

namespace kit {

struct KitContext;

// Runs the sheet for the record. The caption: null asks the record's
// handler for the record's name, a string id of this library is the
// caption itself, any other text is the name; a name becomes "Properties
// for <name>" ("Properties" when empty). Returns how the pages ended the
// sheet (IDOK, IDCANCEL or kSheetDeleted).
INT_PTR TSL_API ShowGenericProperties(RecordNode* record, LPCSTR caption);
// After the record's output engine changed: the pages of the record's
// property records that are not kept (RECORD_KEEPPAGE) go, those records
// are freed, the engine appends its own and their pages are made.
void TSL_API SwitchProperties(HWND page, RecordNode* record, ModuleEntry* engine);
// Places a dialog over its owner: a dialog owner's kit dialogs open 83
// pixels right of and 93 below its corner, others are centred on theirs.
void PlaceOverOwner(HWND dialog);
// The record of every sheet's Help tab (modbase's help-page type).
RecordNode* HelpPageRecord(KitContext& kit);

}  // namespace kit
