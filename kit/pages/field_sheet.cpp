// What the first page of a field record's sheet (topic, link, picture,
// button, tab bar, column header, add-on) does to the sheet around it: the
// buttons a new record or a record opened from its Word field shows, the
// tutorial topic of the help pane, ending the sheet, and the record labels
// its record combos and record fields ask for.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include "common/dialogs/dialog_boxes.h"
#include "winlib/project_folder.h"
#include "common/controls/help_pane.h"
#include "common/controls/record_combo.h"
#include "kit/kit_internal.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"
#include "kit/panel/command_in_progress.h"

namespace kit {

namespace {

void ShowSheetButton(HWND sheet, int id, bool shown) {
  if (HWND button = GetDlgItem(sheet, id)) ShowWindow(button, shown ? SW_SHOW : SW_HIDE);
}

}  // namespace

HWND SheetOfPage(HWND page) {
  HWND tabs = GetParent(page);
  return tabs ? GetParent(tabs) : nullptr;
}

void SetUpFieldSheet(const KitContext& kit, HWND page, bool isNew, int tutorialTopic) {
  HWND sheet = SheetOfPage(page);
  if (!sheet) return;
  if (isNew) {
    // A new record is kept or dropped, never closed half-made.
    ShowSheetButton(sheet, IDCANCEL, false);
    ShowSheetButton(sheet, IDOK, true);
    ShowSheetButton(sheet, IDC_SHEET_CANCEL, true);
  } else if (kit.command.inCommand) {
    ShowSheetButton(sheet, IDC_SHEET_DELETE, true);
  }
  if (!kit.tutorial) return;
  if (isNew || kit.command.inCommand) {
    SendDlgItemMessageA(sheet, IDC_HELP_PANE, HELPM_SHOWCONTEXT, 0, tutorialTopic + (isNew ? 0 : 1));
  }
}

void EndFieldSheet(HWND page, INT_PTR result) {
  if (HWND sheet = SheetOfPage(page)) EndDialog(sheet, result);
}

void AskAndDeleteField(HWND page, bool isNew) {
  if (isNew) return;
  const INT_PTR answer = RunModalDialog(g_instance, MAKEINTRESOURCEA(IDD_KIT_CONFIRM_DELETE), SheetOfPage(page),
                                        DoQuestionMsgs, 0);
  if (answer == IDYES) EndFieldSheet(page, kSheetDeleted);
}

bool HandleSheetButton(KitContext& kit, HWND page, int id, bool isNew, KitPageStore store) {
  switch (id) {
    case IDOK:
      ApplyKitPage(kit, page, store);
      EndFieldSheet(page, IDOK);
      return true;
    case IDC_SHEET_DELETE:
      AskAndDeleteField(page, isNew);
      return true;
  }
  return false;
}

INT_PTR ApplyKitPage(KitContext& kit, HWND page, KitPageStore store) {
  if (RecordNode* record = PageRecord(page))
    if (store(kit, page, record)) SetPagesDirty();
  return ApplyAnswer(page);
}

bool AnswerRecordLabel(LPARAM lParam) {
  auto* request = reinterpret_cast<NMTVDISPINFOA*>(lParam);                           // ansi: record text request
  if (!request || request->hdr.code != TVN_GETDISPINFOA || !request->item.pszText ||  // ansi: record text request
      request->item.cchTextMax <= 0) {
    return false;
  }
  auto* record = reinterpret_cast<RecordNode*>(request->item.lParam);
  if (!record) return false;
  RecordLabel(record, request->item.pszText, request->item.cchTextMax);
  return true;
}

INT_PTR RunFieldSheetPage(KitContext& kit, const FieldSheetPage& layout, HWND page, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  for (int i = 0; i < layout.comboCount; ++i) {
    HWND combo = GetDlgItem(page, layout.recordCombos[i]);
    if (INT_PTR handled = HandleRecordComboMsgs(page, message, wParam, lParam, combo, 0)) {
      SetWindowLongPtrA(page, DWLP_MSGRESULT, handled);
      return TRUE;
    }
  }
  switch (message) {
    case WM_INITDIALOG: {
      const bool first = InitPageRecord(page, lParam);
      if (RecordNode* record = PageRecord(page)) layout.load(kit, page, record, first);
      return TRUE;
    }
    case WM_COMMAND: {
      RecordNode* record = PageRecord(page);
      if (!record || PageUpdate::Active(page)) return FALSE;
      if (layout.isNew && HandleSheetButton(kit, page, LOWORD(wParam), layout.isNew(record), layout.store)) return FALSE;
      if (layout.command) layout.command(kit, page, LOWORD(wParam), HIWORD(wParam));
      return FALSE;
    }
    case WM_NOTIFY:
      if (AnswerRecordLabel(lParam)) return TRUE;
      if (NotifyCode(message, lParam) != static_cast<UINT>(PSN_APPLY)) return FALSE;
      return ApplyKitPage(kit, page, layout.store);
    case WM_DESTROY:
      if (RecordNode* record = PageRecord(page); record && layout.destroy) layout.destroy(kit, page, record);
      return FALSE;
  }
  return FALSE;
}

}  // namespace kit
