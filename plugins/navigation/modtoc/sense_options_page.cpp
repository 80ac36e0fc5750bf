// DeftTOC's options page: the contents/find/index toolbar with its three
// button texts (editable only while the toolbar is shown), folder icons,
// and how many levels of books get pages of their own in the script-free
// contents. Apply stores what changed and tells the host only then.
#include <windows.h>

#include <cstring>

#include "common/controls/edit_fields.h"
#include "common/dialogs/record_pages.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/navigation/modtoc/modtoc_pages.h"
#include "plugins/navigation/modtoc/sense_options_page_ids.h"
#include "common/dialogs/window_text.h"

namespace modtoc {

namespace {

// Load fills the controls from the record and Store writes them back on apply, both walking the
// same two tables of texts and bits. Between them only the enabled state of the text fields
// follows the toolbar box. Store reports whether anything differed, and that alone decides if the
// project is marked changed.
constexpr int kFewestLevels = 1;
constexpr int kMostLevels = 9;
// The button texts fit a toolbar button.
constexpr int kButtonTextChars = 24;

struct ButtonText {
  int control;
  int label;
  // Byte offset of the text in SenseOptionsData, which lets TextOf reach arrays through one table
  // whatever their declared sizes.
  size_t offset;
};

const ButtonText kButtonTexts[] = {
    {IDC_SENSE_CONTENTS, IDC_SENSE_CONTENTS_LABEL, offsetof(SenseOptionsData, contents)},
    {IDC_SENSE_FIND, IDC_SENSE_FIND_LABEL, offsetof(SenseOptionsData, find)},
    {IDC_SENSE_INDEX, IDC_SENSE_INDEX_LABEL, offsetof(SenseOptionsData, index)},
};

struct BitBox {
  int control;
  uint32_t bit;
};

const BitBox kBits[] = {
    {IDC_SENSE_TOOLBAR, SENSE_TOOLBAR},
    {IDC_SENSE_FOLDERS, SENSE_FOLDER_ICONS},
};

SenseOptionsData* OptionsOf(HWND page) {
  RecordNode* record = PageRecord(page);
  return record ? RecordData<SenseOptionsData>(record) : nullptr;
}

char* TextOf(SenseOptionsData* data, const ButtonText& field) {
  return reinterpret_cast<char*>(data) + field.offset;
}

// The texts name the toolbar's buttons: without the toolbar they have
// nothing to name.
void EnableButtonTexts(HWND page) {
  const BOOL shown = IsDlgButtonChecked(page, IDC_SENSE_TOOLBAR) == BST_CHECKED;
  for (const ButtonText& field : kButtonTexts) {
    EnableWindow(GetDlgItem(page, field.control), shown);
    EnableWindow(GetDlgItem(page, field.label), shown);
  }
}

void Load(HWND page, SenseOptionsData* data) {
  for (const ButtonText& field : kButtonTexts) {
    // This limits typing only; the buffer in Store is what bounds the saved text.
    SendDlgItemMessageA(page, field.control, EM_LIMITTEXT, kButtonTextChars, 0);
    tsl::SetItemTextUtf8(page, field.control, TextOf(data, field));
  }
  for (const BitBox& box : kBits) {
    CheckDlgButton(page, box.control, (data->attrib & box.bit) ? BST_CHECKED : BST_UNCHECKED);
  }
  // A record may hold a level outside 1 to 9: 0 is shown as 1 and 12 as 9. The record itself
  // changes only if Store runs.
  int levels = data->levels;
  if (levels < kFewestLevels) levels = kFewestLevels;
  if (levels > kMostLevels) levels = kMostLevels;
  // The low word carries the largest value and the high word the smallest.
  SendDlgItemMessageA(page, IDC_SENSE_LEVELS, EDITSPINM_SETVALUE, static_cast<WPARAM>(levels), MAKELONG(kMostLevels, kFewestLevels));
  // Must follow the check boxes, since it reads the toolbar box.
  EnableButtonTexts(page);
}

bool Store(HWND page, SenseOptionsData* data) {
  bool changed = false;
  for (const ButtonText& field : kButtonTexts) {
    // Room for 24 bytes and the terminator; each text field in the record must hold as much,
    // because the copy below uses this size.
    char text[kButtonTextChars + 1] = "";
    tsl::ItemTextInto(page, field.control, text, sizeof text);
    char* stored = TextOf(data, field);
    if (strcmp(stored, text) != 0) {
      lstrcpynA(stored, text, sizeof text);
      changed = true;
    }
  }
  uint32_t attrib = data->attrib;
  for (const BitBox& box : kBits) {
    // Works on a copy and touches only the two listed bits, so other bits in attrib survive.
    attrib = IsDlgButtonChecked(page, box.control) == BST_CHECKED ? attrib | box.bit : attrib & ~box.bit;
  }
  if (attrib != data->attrib) {
    data->attrib = attrib;
    changed = true;
  }
  BOOL read = FALSE;
  const int levels = static_cast<int>(GetDlgItemInt(page, IDC_SENSE_LEVELS, &read, FALSE));
  // An unreadable or out-of-range number is dropped and the record keeps its levels, while the
  // other fields are still stored.
  if (read && levels >= kFewestLevels && levels <= kMostLevels && levels != data->levels) {
    data->levels = levels;
    changed = true;
  }
  return changed;
}

}  // namespace

bool SenseOptionsPageMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result) {
  switch (message) {
    case WM_INITDIALOG:
      InitPageRecord(page, lParam);
      if (SenseOptionsData* data = OptionsOf(page)) Load(page, data);
      *result = TRUE;
      return true;
    case WM_COMMAND:
      // Other commands are left unhandled for the caller.
      if (LOWORD(wParam) != IDC_SENSE_TOOLBAR || HIWORD(wParam) != BN_CLICKED) return false;
      EnableButtonTexts(page);
      *result = FALSE;
      return true;
    case WM_NOTIFY: {
      if (!IsApplyNotification(lParam)) return false;
      SenseOptionsData* data = OptionsOf(page);
      if (data && Store(page, data)) SetPagesDirty();
      *result = ApplyAnswer(page);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace modtoc
