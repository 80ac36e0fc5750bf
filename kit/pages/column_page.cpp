// The page of a column header: its caption ("Untitled" rather than
// nothing), font and size, initial sort state and colours.
#include <windows.h>
#include <prsht.h>

#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"
#include "kit/kit_resource.h"

namespace kit {

namespace {

// Edits a column header record: Load fills the controls from it and Store writes them back,
// telling whether anything changed. Both walk kColors, so colour controls and record fields are
// paired in one place. The page has no command handler of its own; RunFieldSheetPage drives it
// through the table in ColumnPage.
constexpr int kTutorialTopic = 812;
// Both the number of order strings loaded from IDS_COLUMN_ORDER_FIRST on and the bound of a valid
// stored order, 0 to 2.
constexpr int kOrderCount = 3;

ZepColumnData* Column(RecordNode* record) { return RecordData<ZepColumnData>(record); }
bool IsNew(RecordNode* column) { return Column(column)->id == 0; }

struct ColorField {
  int id;
  // A member pointer: data->*color reaches the field in whichever record is at hand, so the table
  // can be constant.
  COLORREF ZepColumnData::*color;
};
const ColorField kColors[] = {
    {IDC_COLUMN_TEXT, &ZepColumnData::text},
    {IDC_COLUMN_BACK, &ZepColumnData::back},
    {IDC_COLUMN_HIGH, &ZepColumnData::high},
    {IDC_COLUMN_SHADOW, &ZepColumnData::shadow},
};

void Load(KitContext& kit, HWND page, RecordNode* column, bool first) {
  {
    PageUpdate updating(page);
    const ZepColumnData* data = Column(column);
    if (first) {
      // One less than the array, leaving room for the terminator.
      SendDlgItemMessageA(page, IDC_COLUMN_CAPTION, EM_LIMITTEXT, sizeof(data->caption) - 1, 0);
      FillListFromStrings(page, IDC_COLUMN_ORDER, IDS_COLUMN_ORDER_FIRST, kOrderCount);
    }
    SetControlText(page, IDC_COLUMN_CAPTION, data->caption);
    FillFontCombo(page, IDC_COLUMN_FONT, data->font);
    FillSizeCombo(page, IDC_COLUMN_SIZE, data->size);
    const bool known = data->order >= 0 && data->order < kOrderCount;
    // An unknown order, say 3, selects nothing (-1); unless the user picks one, Store then reads
    // CB_ERR and leaves the 3 in the record.
    SendDlgItemMessageA(page, IDC_COLUMN_ORDER, CB_SETCURSEL, known ? data->order : -1, 0);
    for (const ColorField& field : kColors) ShowColor(page, field.id, data->*field.color);
  }
  if (first) SetUpFieldSheet(kit, page, IsNew(column), kTutorialTopic);
}

bool Store(KitContext&, HWND page, RecordNode* column) {
  ZepColumnData* data = Column(column);
  char caption[sizeof(data->caption)];
  GetControlText(page, IDC_COLUMN_CAPTION, caption, sizeof(caption));
  // Comes before StoreText, so the substitute is compared and stored as if it had been typed.
  if (!caption[0]) LoadKitString(IDS_UNTITLED_COLUMN, caption, sizeof(caption));
  bool changed = StoreText(data->caption, caption);
  for (const ColorField& field : kColors) changed |= StoreColor(page, field.id, data->*field.color);
  changed |= StoreChosenFont(page, IDC_COLUMN_FONT, data->font, sizeof(data->font));
  changed |= StoreChosenSize(page, IDC_COLUMN_SIZE, data->size);
  const LRESULT order = SendDlgItemMessageA(page, IDC_COLUMN_ORDER, CB_GETCURSEL, 0, 0);
  if (order != CB_ERR) changed |= StoreValue(data->order, static_cast<int32_t>(order));
  return changed;
}

}  // namespace

INT_PTR ColumnPage(KitContext& kit, HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  static const FieldSheetPage kPage = {nullptr, 0, Load, nullptr, Store, nullptr, IsNew};
  return RunFieldSheetPage(kit, kPage, page, message, wParam, lParam);
}

}  // namespace kit
