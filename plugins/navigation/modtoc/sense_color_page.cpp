// DeftTOC's colour page: standard text, selected text and background and
// the mouse-over text, each automatic when none is chosen.
#include "common/controls/color_controls.h"
#include "common/dialogs/record_pages.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/navigation/modtoc/modtoc_pages.h"
#include "plugins/navigation/modtoc/sense_color_page_ids.h"

namespace modtoc {

namespace {

// Moves four colours between a record and its controls through one table that pairs each control
// with a field, so loading and storing cannot disagree about which belongs to which. Opening the
// page fills the controls; the record stays untouched until the apply notification, which reads
// them all back and marks the project changed only if one differs.
struct ColorField {
  int control;
  COLORREF SenseColorData::*color;
};

const ColorField kColorFields[] = {
    {IDC_SENSE_TEXT_COLOR, &SenseColorData::txtfore},
    {IDC_SENSE_SELECTED_TEXT_COLOR, &SenseColorData::selfore},
    {IDC_SENSE_SELECTED_BACK_COLOR, &SenseColorData::selback},
    {IDC_SENSE_HOVER_COLOR, &SenseColorData::ovrfore},
};

// Null when the page has no record; both callers then skip the transfer but still answer the
// message.
SenseColorData* ColorsOf(HWND page) {
  RecordNode* record = PageRecord(page);
  return record ? RecordData<SenseColorData>(record) : nullptr;
}

}  // namespace

bool SenseColorPageMessage(HWND page, UINT message, LPARAM lParam, INT_PTR* result) {
  switch (message) {
    case WM_INITDIALOG:
      InitPageRecord(page, lParam);
      if (SenseColorData* data = ColorsOf(page)) {
        for (const ColorField& field : kColorFields) {
          SendDlgItemMessageA(page, field.control, COLORDLGM_SETCOLOR, 0, static_cast<LPARAM>(data->*field.color));
        }
      }
      *result = TRUE;
      return true;
    case WM_NOTIFY: {
      if (!IsApplyNotification(lParam)) return false;
      if (SenseColorData* data = ColorsOf(page)) {
        bool changed = false;
        for (const ColorField& field : kColorFields) {
          const auto color =
              static_cast<COLORREF>(SendDlgItemMessageA(page, field.control, COLORDLGM_GETCOLOR, 0, 0));
          // Compared before the field is overwritten, and accumulated so that a later unchanged
          // colour does not hide an earlier change.
          changed |= color != data->*field.color;
          data->*field.color = color;
        }
        if (changed) SetPagesDirty();
      }
      *result = ApplyAnswer(page);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace modtoc
