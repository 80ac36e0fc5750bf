// Record property pages as child windows: dialog templates copied out of a
// module's resources, pages made from them without a caption that receive
// their record the way property-sheet pages do, and the pages of a tab
// control (each tab item's parameter is its page window).
#pragma once

#include <windows.h>

#include <cstddef>

// Sent to the first tab-stop control of a page when a page change gives
// it the focus: wParam 1, lParam 0.
constexpr UINT DDM_PAGEFOCUS = 2034;

// A heap copy (FreeHeapMemory) of the whole dialog template `name` of
// `module`: header, items and creation data; null when there is none or it
// does not hold together.
void* CopyDialogTemplate(HMODULE module, const char* name);

// Bytes a classic or extended template spans, read from its fields; 0 when
// the walk would pass `limit` bytes.
size_t DialogTemplateSize(const void* dialogTemplate, size_t limit);

// Length in 16-bit units of a name-or-ordinal field: 1 for an ordinal,
// 0 for an empty field, else the number of characters.
int TemplateStringLength(const WORD* field);

// The field as 8-bit text (low byte of each unit), cut to size - 1; an
// ordinal or an empty field gives an empty text. Returns the length as
// TemplateStringLength does.
int CopyTemplateString(char* out, size_t size, const WORD* field);

// The title of the template into out (size bytes); nothing when the
// resource is missing.
void GetDialogTemplateCaption(HMODULE module, const char* name, char* out, size_t size);

// Creates the template as a modeless, caption-less child of parent. The
// page procedure's WM_INITDIALOG receives a property-sheet page block whose
// size is set and whose lParam is the record. Null when the template is
// missing.
HWND CreatePageFromTemplate(HMODULE module, const char* name, HWND parent, DLGPROC proc, LPARAM record);

// Shows the page of the selected tab and hides the one in *current (which
// then holds the shown page). Switching to the help page (record type 18)
// from a page with a record shows help for the page just left. Returns the
// selected index.
int SelectTabPage(HWND tab, HWND* current);

// With `first`, selects tab 0; then focuses the first tab-stop control of
// the selected page (all its text selected when it is an edit) and sends it
// DDM_PAGEFOCUS.
void FocusTabPage(HWND tab, LPARAM ignored, BOOL first);

// Sends every page, in tab order, PSN_APPLY as a property sheet would.
void ApplyTabPages(HWND tab);

// Adds `count` string-table texts from `firstId` on to a combo box.
void FillComboFromStrings(HWND dialog, int comboId, HMODULE module, UINT firstId, int count);
