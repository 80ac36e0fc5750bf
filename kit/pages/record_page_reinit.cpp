// Loading again the sheet's pages of a record that changed under them (a
// picture's new file gives its parameters, object and CSS pages new rows).
#include <windows.h>
#include <prsht.h>

#include "common/dialogs/record_pages.h"
#include "kit/records/field_records.h"

namespace kit {

namespace {

struct Reinit {
  HWND tabs;
  RecordNode* record;
};

BOOL CALLBACK ReinitPageOf(HWND window, LPARAM lParam) {
  const auto* reinit = reinterpret_cast<const Reinit*>(lParam);
  // The pages are the tab control's own children, not the controls in them.
  if (GetParent(window) != reinit->tabs || PageRecord(window) != reinit->record) return TRUE;
  // A later initialisation: no page description, only the record.
  PROPSHEETPAGEA later{};
  later.lParam = reinterpret_cast<LPARAM>(reinit->record);
  SendMessageA(window, WM_INITDIALOG, 0, reinterpret_cast<LPARAM>(&later));
  return TRUE;
}

}  // namespace

void ReinitRecordPages(HWND page, RecordNode* record) {
  HWND tabs = page ? GetParent(page) : nullptr;
  if (!tabs || !record) return;
  Reinit reinit{tabs, record};
  EnumChildWindows(tabs, ReinitPageOf, reinterpret_cast<LPARAM>(&reinit));
}

}  // namespace kit
