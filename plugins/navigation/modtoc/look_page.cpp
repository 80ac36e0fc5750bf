// The pages of a bar's look (look_page.h).
#include "plugins/navigation/modtoc/look_page.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/controls/color_controls.h"
#include "common/dialogs/record_pages.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/shared/font_combos.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"

namespace modtoc {

namespace {

// Moves a bar's look between the controls of a dialog page and the page's record. WM_INITDIALOG
// ties the record to the page, then SetUp fills the lists and Load shows the values; an apply
// notification runs Store, which writes back only what differs. The layout passed in supplies
// control ids and attr bits, so the same code serves both bars. That rests on these checks: a
// field added to just one of the structs stops the build.
static_assert(sizeof(LookData) == sizeof(MenuColorData) && offsetof(LookData, colors) == offsetof(MenuColorData, txtfore));
static_assert(sizeof(LookData) == sizeof(TbarColorData) && offsetof(LookData, colors) == offsetof(TbarColorData, btnfore));

constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 40;
constexpr int kColorCount = 6;

// Points into the record itself, so Store changes the project directly. Null when the page has no
// record, and callers then skip their work.
LookData* LookOf(HWND page) {
  RecordNode* record = PageRecord(page);
  return record ? RecordData<LookData>(record) : nullptr;
}

void SetUp(const LookPage& layout, HWND page) {
  HWND fonts = GetDlgItem(page, layout.fontControl);
  tslplugin::FillFaceCombo(fonts);
  // One byte of the record's font field is kept for the terminator: 68 bytes allow 67 characters.
  SendMessageA(fonts, CB_LIMITTEXT, sizeof(LookData::font) - 1, 0);
  for (int size = kSmallestSize; size <= kLargestSize; ++size) {
    char text[8];
    snprintf(text, sizeof text, "%d", size);
    tsl::AddComboText(GetDlgItem(page, layout.sizeControl), text);
  }
}

void Load(const LookPage& layout, HWND page, const LookData& data) {
  HWND fonts = GetDlgItem(page, layout.fontControl);
  char face[sizeof data.font];
  // Copies at most 67 characters and always ends the text.
  lstrcpynA(face, data.font, sizeof face);
  // A face this machine lacks is kept as the project has it.
  tslplugin::SelectFace(fonts, face);
  char size[12];
  snprintf(size, sizeof size, "%d", static_cast<int>(data.size));
  // The size chosen as the list finds it (first entry that starts so), or none.
  SendDlgItemMessageA(page, layout.sizeControl, CB_SETCURSEL,
                      static_cast<WPARAM>(tsl::FindComboText(GetDlgItem(page, layout.sizeControl), size, false)), 0);
  for (int i = 0; i < layout.bitCount; ++i) {
    CheckDlgButton(page, layout.bits[i].control, (data.attr & layout.bits[i].bit) ? BST_CHECKED : BST_UNCHECKED);
  }
  // This button has no bit of its own; it shows that all the bits in noneMask are clear.
  if (layout.noneControl) {
    CheckDlgButton(page, layout.noneControl, (data.attr & layout.noneMask) ? BST_UNCHECKED : BST_CHECKED);
  }
  for (int i = 0; i < kColorCount; ++i) {
    SendDlgItemMessageA(page, layout.colorControls[i], COLORDLGM_SETCOLOR, 0, static_cast<LPARAM>(data.colors[i]));
  }
}

// True when the record changed.
bool Store(const LookPage& layout, HWND page, LookData& data) {
  bool changed = false;
  char face[sizeof data.font] = "";
  tsl::ItemTextInto(page, layout.fontControl, face, sizeof face);
  if (strncmp(face, data.font, sizeof face) != 0) {
    lstrcpynA(data.font, face, sizeof data.font);
    changed = true;
  }
  char sizeText[12] = "";
  tsl::ItemTextInto(page, layout.sizeControl, sizeText, sizeof sizeText);
  const int size = atoi(sizeText);
  // Empty or unreadable text gives 0 and fails the range test, so a stored size the list lacks,
  // say 50, survives an Apply with nothing selected.
  if (size >= kSmallestSize && size <= kLargestSize && size != data.size) {
    data.size = size;
    changed = true;
  }
  // Works on a copy so that one comparison finds any change. Bits the layout does not list keep
  // their values.
  int32_t attr = data.attr;
  for (int i = 0; i < layout.bitCount; ++i) {
    if (IsDlgButtonChecked(page, layout.bits[i].control) == BST_CHECKED) {
      attr |= layout.bits[i].bit;
    } else {
      attr &= ~layout.bits[i].bit;
    }
  }
  if (attr != data.attr) {
    data.attr = attr;
    changed = true;
  }
  for (int i = 0; i < kColorCount; ++i) {
    const auto color = static_cast<COLORREF>(
        SendDlgItemMessageA(page, layout.colorControls[i], COLORDLGM_GETCOLOR, 0, 0));
    if (color != data.colors[i]) {
      data.colors[i] = color;
      changed = true;
    }
  }
  return changed;
}

}  // namespace

bool LookPageMessage(const LookPage& layout, HWND page, UINT message, LPARAM lParam, INT_PTR* result) {
  switch (message) {
    case WM_INITDIALOG: {
      // The lists must be filled before Load, which selects entries in them.
      if (InitPageRecord(page, lParam)) SetUp(layout, page);
      if (LookData* data = LookOf(page)) Load(layout, page, *data);
      *result = TRUE;
      return true;
    }
    case WM_NOTIFY: {
      // Other notifications are left to the caller, with result untouched.
      if (!IsApplyNotification(lParam)) return false;
      LookData* data = LookOf(page);
      if (data && Store(layout, page, *data)) SetPagesDirty();
      *result = ApplyAnswer(page);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace modtoc
