// DD_PROPERTY: a two-column grid of name and value rows. The grid keeps no
// texts: each row carries one item of the owner's, and the parent answers
// list-view style WM_NOTIFY requests for cell texts, row flags and choices,
// and fills the grid with list-box messages. A value is edited in place with
// one of six editors chosen by the row flags.
#pragma once

#include <windows.h>

#include "common/controls/dropdown.h"
#include "interfaces/records.h"

// Row flags, reported by the parent in the `state` member of its answers;
// property records keep the same bits in their own flags.
enum : uint32_t {
  PRF_CHECKED = 0x1,
  PRF_THIRDSTATE = 0x10,
  PRF_ALTIMAGE = 0x400,
  PRF_FILE = 0x2000,
  PRF_COLOR = 0x8000,
  PRF_CHOICES = 0x10000,
  PRF_BOLD = 0x20000,
  PRF_SPIN = 0x800000,
  PRF_BUTTON = 0x1000000,
};

// Style bits of a grid.
#define PGS_LIVEUPDATE 0x1      // report every text change and check toggle at once
#define PGS_SORTED LBS_SORT     // rows kept sorted by name
#define PGS_THREESTATE 0x80000  // check boxes with a third state
// With the extended style WS_EX_CONTEXTHELP the grid shows a check column.

// Fill request of the drop-down editor: the field's own request, which
// reaches the grid as the field's parent (wParam kFillListChoices, lParam
// the list box).
#define PROPERTYM_FILLLIST COMBOEXM_FILLLIST
// The grid's columns as its messages and notifications (iSubItem) number
// them: a check toggled is told in the check column.
enum PropertyGridColumn : int { PGC_CHECK = -1,
                                PGC_NAME = 0,
                                PGC_VALUE = 1 };

// Opens the editor on the current row in column wParam (PGC_NAME or
// PGC_VALUE).
#define PROPERTYM_BEGINEDIT 2062
// Ends the open edit, committing.
#define PROPERTYM_ENDEDIT 2063

// One row: a record of type -1 from the module's pool on the grid's list.
struct PropertyRowData {
  LPARAM item;    // the owner's item, handed back in every notification
  int32_t index;  // position 0..count-1
};
using PropertyRow = RecordNode;

extern "C" {

[[nodiscard]] ATOM TSL_API RegisterPropertyClass(HINSTANCE instance);
void TSL_API UnregisterPropertyClass(HINSTANCE instance);

// List boxes (and grids) whose item data are records.
void TSL_API FillRecordListBox(HWND list, RecordNode* first);
void TSL_API RefillRecordListBox(HWND list, RecordNode* first, RecordNode* select);
void TSL_API SelectRecordInListBox(HWND list, RecordNode* record);
RecordNode* TSL_API GetSelectedListRecord(HWND list);

// EnumFontFamiliesEx callback: adds each face name once to the list box
// given as the last argument, leaving out symbol fonts.
int CALLBACK EnumFontFamExListProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type,
                                   LPARAM list);

}  // extern "C"
