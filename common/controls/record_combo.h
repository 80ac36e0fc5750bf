// Owner-drawn combo boxes whose entries are records: each entry's item
// data is a RecordNode; data 0 or -1 stands for "none".
#pragma once

#include <windows.h>

#include "common/controls/record_tree_messages.h"
#include "interfaces/records.h"

// A right button press in a record combo posts its dialog
// RECM_CONTEXTMENU with wParam 0 and the screen position.

// Empties the combo and adds the sibling chain from `first`, without
// redrawing in between.
void FillRecordComboBox(HWND combo, RecordNode* first);

// Selects the record's entry (none when it is not in the list) and tells
// the parent with CBN_SELCHANGE, as if the user had chosen it.
void SelectRecordInComboBox(HWND combo, RecordNode* record);

// The selected entry's record; 0 when nothing is selected.
RecordNode* GetSelectedComboRecord(HWND combo);

// Called first by the dialog procedure that owns the combo. Measures,
// draws (texts of other than catalogue records come from the dialog
// through TVN_GETDISPINFOA, as for its record trees; the none entry shows
// string `noneStringId` of the dialog's module), compares and reports
// right clicks. Returns 1 when it handled the message, 0 otherwise; for
// WM_COMPAREITEM the comparison (-1, 0 or 1), which the dialog procedure
// returns as it is.
INT_PTR HandleRecordComboMsgs(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam, HWND combo, UINT noneStringId);
