// Record property pages as child windows: dialog templates copied out of a
// module's resources, pages made from them without a caption that receive
// their record the way property-sheet pages do, and the pages of a tab
// control (each tab item's parameter is its page window).
#pragma once

#include <windows.h>

#include <cstddef>

#include "interfaces/records.h"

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

// The dialog resource `name` of `module` and its size; null when missing.
const void* FindDialogTemplate(HMODULE module, const char* name, size_t* size);

// One control of a dialog template, its texts pointing into the template:
// the place in dialog units, the class as text or an ordinal (0x80-0x85 for
// the button, edit, static, list box, scroll bar and combo box classes), the
// title as text or an ordinal (an icon, say).
struct DialogTemplateControl {
  DWORD style;
  DWORD exStyle;
  RECT place;
  DWORD id;
  const wchar_t* className;  // null for an ordinal class
  WORD classOrdinal;
  const wchar_t* title;  // null for an ordinal title
  WORD titleOrdinal;
};
using DialogTemplateVisitor = bool (*)(const DialogTemplateControl& control, void* context);

// Calls visit for each control of a classic or extended template of `size`
// bytes until it answers false. The number of controls visited; -1 when
// the template does not hold together.
int WalkDialogTemplateControls(const void* dialogTemplate, size_t size, DialogTemplateVisitor visit,
                               void* context);

// The class a classic or extended template of `size` bytes names for the
// dialog itself, pointing into the template; null when it names none (the
// system's dialog class) or does not hold together.
const wchar_t* DialogTemplateClass(const void* dialogTemplate, size_t size);

// The font a template names (DS_SETFONT): its face, and for an extended
// template its weight, italic flag and character set, into *font; its
// point size into *points. False when the template names none.
bool ReadDialogTemplateFont(const void* dialogTemplate, size_t size, LOGFONTW* font, int* points);

// The title of the template into out (size bytes); nothing when the
// resource is missing.
void GetDialogTemplateCaption(HMODULE module, const char* name, char* out, size_t size);

// Creates the template as a modeless, caption-less child of parent. The
// page procedure's WM_INITDIALOG receives a property-sheet page block whose
// size is set and whose lParam is the record. Null when the template is
// missing.
HWND CreatePageFromTemplate(HMODULE module, const char* name, HWND parent, DLGPROC proc, LPARAM record);

// The page window a tab item holds (its parameter); null when none.
HWND TabPage(HWND tab, int index);

// Makes the page of a record from the dialog `dialogId` of `module` (the
// record's handler) and inserts a tab before `index` whose text is the
// template's caption and whose parameter is the page. The page stays
// hidden where it was made; null when the template or procedure is missing.
HWND InsertRecordTabPage(HWND tab, int index, HMODULE module, int dialogId, DLGPROC proc, RecordNode* record);

// Places the page over the tab control's display area: its client area
// less the tab row and the border, as TCM_ADJUSTRECT gives it (the page is
// the tab control's child).
void FitPageToTab(HWND tab, HWND page);

// Fits every page of the tab control now, and again each time the tab
// control changes size or gains or loses a tab (a new row of tabs moves
// the display area).
void KeepTabPagesFitted(HWND tab);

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
