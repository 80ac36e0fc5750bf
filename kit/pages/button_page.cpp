// The page of a button: the images of its up, mouse-over and down states
// (an image from outside the project may be copied into it), how the
// document and the page show it, and what a click on it does.
#include <windows.h>
#include <prsht.h>

#include "common/controls/edit_fields.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"

namespace kit {

namespace {

// Edits a button record on a property page: its three state images, look, texts and click action.
// ButtonPage hands the functions here to RunFieldSheetPage as a table. Load copies the record into
// the controls, Store copies them back and reports whether anything changed, and OnCommand reacts
// to edits in between.
constexpr int kTutorialTopic = 806;
const int kImageFields[] = {IDC_BUTTON_UP, IDC_BUTTON_OVER, IDC_BUTTON_DOWN};

ZepButtonData* Button(RecordNode* record) { return RecordData<ZepButtonData>(record); }

void SetUpControls(HWND page) {
  for (int id : kImageFields) {
    SendDlgItemMessageA(page, id, EM_LIMITTEXT, MAX_PATH, 0);
    SetFileFieldTips(page, id, IDS_TIP_CLEAR_GRAPHIC);
  }
  // These limits are plain numbers, not taken from the sizes of alt and name, so they must be kept
  // in step with those fields by hand.
  SendDlgItemMessageA(page, IDC_BUTTON_ALT, EM_LIMITTEXT, 128, 0);
  SendDlgItemMessageA(page, IDC_BUTTON_NAME, EM_LIMITTEXT, 32, 0);
  SetUpLookControls(page, IDC_BUTTON_DISPLAY, IDC_BUTTON_ALIGN);
  SetUpActionControls(page);
}

void Load(KitContext& kit, HWND page, RecordNode* button, bool first) {
  {
    // The guard spans the filling only; its block closes before SetUpFieldSheet runs.
    PageUpdate updating(page);
    const ZepButtonData* data = Button(button);
    // Controls are prepared once, before the first texts go in; a later Load only refills them.
    if (first) SetUpControls(page);
    SetControlText(page, IDC_BUTTON_UP, data->up);
    SetControlText(page, IDC_BUTTON_OVER, data->over);
    SetControlText(page, IDC_BUTTON_DOWN, data->down);
    LoadLookControls(page, data->flags, IDC_BUTTON_DISPLAY, IDC_BUTTON_ALIGN);
    SetControlText(page, IDC_BUTTON_ALT, data->alt);
    SetControlText(page, IDC_BUTTON_NAME, data->name);
    LoadActionControls(kit, page, button);
  }
  if (first) SetUpFieldSheet(kit, page, IsNewFieldObject(button), kTutorialTopic);
}

bool Store(KitContext&, HWND page, RecordNode* button) {
  ZepButtonData* data = Button(button);
  bool changed = StoreControlText(page, IDC_BUTTON_UP, data->up);
  // Uses |= and not ||, so that each field is stored even when an earlier one has already changed.
  changed |= StoreControlText(page, IDC_BUTTON_OVER, data->over);
  changed |= StoreControlText(page, IDC_BUTTON_DOWN, data->down);
  changed |= StoreValue(data->flags, ChosenLook(page, data->flags, IDC_BUTTON_DISPLAY, IDC_BUTTON_ALIGN));
  changed |= StoreControlText(page, IDC_BUTTON_ALT, data->alt);
  changed |= StoreControlText(page, IDC_BUTTON_NAME, data->name);
  changed |= StoreActionControls(page, button);
  return changed;
}

void OnCommand(KitContext& kit, HWND page, int id, int code) {
  RecordNode* button = PageRecord(page);
  // The action controls get the command first; what they take never reaches the image fields.
  if (HandleActionCommand(page, button, id, code)) return;
  switch (id) {
    case IDC_BUTTON_UP:
    case IDC_BUTTON_OVER:
    case IDC_BUTTON_DOWN:
      if (code == EN_CHANGE) OfferImageCopy(kit, page, id);
      break;
  }
}

}  // namespace

INT_PTR ButtonPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  // Built once and shared by all button pages, so nothing that belongs to a single page may go in
  // here.
  static const FieldSheetPage kPage = {ActionRecordCombos(), kActionRecordComboCount, Load, OnCommand, Store,
                                       nullptr, IsNewFieldObject};
  return RunFieldSheetPage(kit, kPage, page, message, wParam, lParam);
}

}  // namespace kit
