// What the first page of a field record's sheet (topic, link, picture,
// button, tab bar, column header, add-on) does to the sheet around it: the
// buttons a new record or a record opened from its Word field shows, the
// tutorial topic of the help pane, ending the sheet, and the record labels
// its record combos and record fields ask for.
#include <windows.h>
#include <commctrl.h>

#include "apps/shared/project_folder.h"
#include "common/help_pane.h"
#include "kit/kit_internal.h"
#include "kit/kit_pages.h"
#include "kit/kit_resource.h"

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

void SetUpFieldSheet(HWND page, bool isNew, int tutorialTopic) {
  HWND sheet = SheetOfPage(page);
  if (!sheet) return;
  if (isNew) {
    // A new record is kept or dropped, never closed half-made.
    ShowSheetButton(sheet, IDCANCEL, false);
    ShowSheetButton(sheet, IDOK, true);
    ShowSheetButton(sheet, IDC_SHEET_CANCEL, true);
  } else if (rZP.inCommand) {
    ShowSheetButton(sheet, IDC_SHEET_DELETE, true);
  }
  if (!rZP.tutorial) return;
  if (isNew || rZP.inCommand) {
    SendDlgItemMessageA(sheet, IDC_HELP_PANE, HELPM_SHOWCONTEXT, 0, tutorialTopic + (isNew ? 0 : 1));
  }
}

void EndFieldSheet(HWND page, INT_PTR result) {
  if (HWND sheet = SheetOfPage(page)) EndDialog(sheet, result);
}

void AskAndDeleteField(HWND page, bool isNew) {
  if (isNew) return;
  const INT_PTR answer = DialogBoxParamA(g_instance, MAKEINTRESOURCEA(IDD_KIT_CONFIRM_DELETE), SheetOfPage(page),
                                         DoQuestionMsgs, 0);
  if (answer == IDYES) EndFieldSheet(page, kSheetDeleted);
}

bool AnswerRecordLabel(LPARAM lParam) {
  auto* request = reinterpret_cast<NMTVDISPINFOA*>(lParam);
  if (!request || request->hdr.code != TVN_GETDISPINFOA || !request->item.pszText ||
      request->item.cchTextMax <= 0) {
    return false;
  }
  auto* record = reinterpret_cast<RecordNode*>(request->item.lParam);
  if (!record) return false;
  RecordLabel(record, request->item.pszText, request->item.cchTextMax);
  return true;
}

}  // namespace kit
