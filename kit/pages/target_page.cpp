// The page of a target window: its name, which the tree label follows as it
// is typed; the standard targets keep theirs.
#include <windows.h>
#include <prsht.h>

#include "common/dialogs/window_text.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"

namespace kit {

namespace {

constexpr int kNameChars = 32;

// True when the name changed. A standard target keeps its name.
bool StoreName(HWND page, RecordNode* target) {
  if (target->flags & RECORD_FIXED) return false;
  char name[kNameChars + 1];
  GetControlText(page, IDC_TARGET_NAME, name, sizeof(name));
  return StoreText(RecordData<ZepTargetData>(target)->name, name);
}

}  // namespace

INT_PTR TargetPage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      InitPageRecord(page, lParam);
      RecordNode* target = PageRecord(page);
      if (!target) return TRUE;
      SendDlgItemMessageA(page, IDC_TARGET_NAME, EM_LIMITTEXT, kNameChars, 0);
      tsl::SetItemTextUtf8(page, IDC_TARGET_NAME, RecordData<ZepTargetData>(target)->name);
      EnableWindow(GetDlgItem(page, IDC_TARGET_NAME), !(target->flags & RECORD_FIXED));
      return TRUE;
    }
    case WM_COMMAND:
      // Typing renames at once (the text the page set itself is no change).
      if (LOWORD(wParam) == IDC_TARGET_NAME && HIWORD(wParam) == EN_CHANGE) {
        RecordNode* target = PageRecord(page);
        if (target && StoreName(page, target)) {
          PostRecordChanged(page);
          SetPagesDirty();
        }
      }
      return FALSE;
    case WM_NOTIFY:
      if (NotifyCode(message, lParam) != static_cast<UINT>(PSN_APPLY)) return FALSE;
      return ApplyPageWith(page, StoreName);
  }
  return FALSE;
}

}  // namespace kit
