// What the kit's property pages share: the page's record, the apply and
// change conventions of a property sheet, and texts of controls.
#include <windows.h>
#include <prsht.h>

#include <cstring>

#include "kit/kit_internal.h"
#include "kit/kit_pages.h"

namespace kit {

// Ties a property page to the record it edits and gives pages common apply and text helpers.
// InitPageRecord must run first, on WM_INITDIALOG: it takes the record pointer from the page's
// PROPSHEETPAGE and keeps it in DWLP_USER, where PageRecord finds it for ApplyPage and
// PostRecordChanged. Until then, or with a null lParam, PageRecord gives null.
RecordNode* InitPageRecord(HWND page, LPARAM lParam) {
  auto* sheet = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
  SetWindowLongPtrA(page, DWLP_USER, sheet ? static_cast<LONG_PTR>(sheet->lParam) : 0);
  return PageRecord(page);
}

RecordNode* PageRecord(HWND page) { return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(page, DWLP_USER)); }

UINT NotifyCode(UINT message, LPARAM lParam) {
  if (message != WM_NOTIFY || !lParam) return 0;
  return reinterpret_cast<const NMHDR*>(lParam)->code;
}

INT_PTR ApplyPage(HWND page, bool (*store)(HWND page, RecordNode* record)) {
  if (RecordNode* record = PageRecord(page)) {
    if (store(page, record)) MarkProjectDirty();
  }
  // The sheet reads its answer from DWLP_MSGRESULT; TRUE only says that the message was handled.
  // The apply is accepted even without a record or a change.
  SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
  return TRUE;
}

void PostRecordChanged(HWND page) {
  HWND parent = GetParent(page);
  HWND grandparent = parent ? GetParent(parent) : nullptr;
  if (grandparent) PostMessageA(grandparent, RECM_CHANGED, 0, reinterpret_cast<LPARAM>(PageRecord(page)));
}

void MarkProjectDirty() {
  if (g_table.SetDirtyFlag) g_table.SetDirtyFlag();
}

void GetPageText(HWND page, int id, char* out, int size) {
  if (size <= 0) return;
  out[0] = '\0';
  GetDlgItemTextA(page, id, out, size);
}

bool IsPageChecked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

void SetPageChecked(HWND page, int id, bool checked) {
  CheckDlgButton(page, id, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool StorePageText(char* field, int size, const char* text) {
  // Compares only what fits: with size 4, "abcd" equals a stored "abc", so a text cut on storing
  // does not count as a change again.
  if (strncmp(field, text, static_cast<size_t>(size) - 1) == 0) return false;
  lstrcpynA(field, text, size);
  return true;
}

void ExtensionWithDot(const char* typed, const char* fallback, char* out, int size) {
  if (size <= 0) return;
  if (!typed[0]) {
    lstrcpynA(out, fallback, size);
  } else if (typed[0] != '.' && size > 1) {
    out[0] = '.';
    // "htm" with size 5 becomes ".htm": the dot takes one place, leaving size - 1 for text and
    // terminator.
    lstrcpynA(out + 1, typed, size - 1);
  } else {
    lstrcpynA(out, typed, size);
  }
}

}  // namespace kit
