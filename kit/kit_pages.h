// The property pages of the kit's records. A record type's handler is also
// the dialog procedure of its page: the record messages go to the record
// code, the window messages below WM_USER come here.
#pragma once

#include <windows.h>

#include <cstdint>

#include "host/modbase.h"

namespace kit {

// True for the dialog messages a page answers.
inline bool IsPageMessage(UINT message) { return message < WM_USER; }

// ---- What every page shares ----

// WM_INITDIALOG: keeps the record the property sheet hands over (the
// lParam of its page block) and answers it.
RecordNode* InitPageRecord(HWND page, LPARAM lParam);
RecordNode* PageRecord(HWND page);
// The notification code of a WM_NOTIFY, 0 for other messages.
UINT NotifyCode(UINT message, LPARAM lParam);
// The record's tree label changed: RECM_CHANGED to the page's grandparent.
void PostRecordChanged(HWND page);
// Tells the host that the project changed.
void MarkProjectDirty();

void GetPageText(HWND page, int id, char* out, int size);
bool IsPageChecked(HWND page, int id);
void SetPageChecked(HWND page, int id, bool checked);
// Stores text into a record field of `size` bytes; true when it changed.
bool StorePageText(char* field, int size, const char* text);

// PSN_APPLY: `store` takes the controls into the record and answers
// whether it changed; the host then hears that the project did.
INT_PTR ApplyPage(HWND page, bool (*store)(HWND page, RecordNode* record));

// ".ext" as an extension field stores it: a dot put in front of a typed
// text that has none; an empty text gives `fallback`.
void ExtensionWithDot(const char* typed, const char* fallback, char* out, int size);

// ---- The pages ----

INT_PTR CompilersPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TopicFilePage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR TargetPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace kit
