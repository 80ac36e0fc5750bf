// The menu bar's colour page: font face and size, bold and italic, the
// bar's alignment, the 3-D look and the six colours (automatic when none
// is chosen). Apply stores what changed and tells the host only then.
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/color_controls.h"
#include "plugins/navigation/modtoc/menu_bar.h"
#include "plugins/navigation/modtoc/menu_color_page_ids.h"

namespace modtoc {

namespace {

constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 40;

struct ColorField {
  int control;
  COLORREF MenuColorData::*color;
};

const ColorField kColorFields[] = {
    {IDC_MENU_TEXT_COLOR, &MenuColorData::txtfore},
    {IDC_MENU_BACK_COLOR, &MenuColorData::txtback},
    {IDC_MENU_SELECTED_TEXT_COLOR, &MenuColorData::selfore},
    {IDC_MENU_SELECTED_BACK_COLOR, &MenuColorData::selback},
    {IDC_MENU_HIGHLIGHT_COLOR, &MenuColorData::colhigh},
    {IDC_MENU_SHADOW_COLOR, &MenuColorData::colshadow},
};

struct BitField {
  int control;
  int32_t bit;
};

const BitField kBitFields[] = {
    {IDC_MENU_BOLD, MENU_BOLD},
    {IDC_MENU_ITALIC, MENU_ITALIC},
    {IDC_MENU_3D, MENU_3D},
    {IDC_MENU_ALIGN_CENTRE, MENU_CENTRED},
    {IDC_MENU_ALIGN_EVEN, MENU_EVENLY_SPACED},
};

RecordNode* PageRecord(HWND page) {
  return reinterpret_cast<RecordNode*>(GetWindowLongPtrA(page, DWLP_USER));
}

void SetUp(HWND page) {
  HWND fonts = GetDlgItem(page, IDC_MENU_FONT);
  HDC dc = GetDC(page);
  LOGFONTA wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &wanted, reinterpret_cast<FONTENUMPROCA>(EnumFontFamExComboProc),
                      reinterpret_cast<LPARAM>(fonts), 0);
  ReleaseDC(page, dc);
  SendMessageA(fonts, CB_LIMITTEXT, sizeof(MenuColorData::font) - 1, 0);
  for (int size = kSmallestSize; size <= kLargestSize; ++size) {
    char text[8];
    snprintf(text, sizeof text, "%d", size);
    SendDlgItemMessageA(page, IDC_MENU_SIZE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

void Load(HWND page, const MenuColorData& data) {
  HWND fonts = GetDlgItem(page, IDC_MENU_FONT);
  char face[sizeof data.font];
  lstrcpynA(face, data.font, sizeof face);
  LRESULT index = SendMessageA(fonts, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(face));
  // A face this machine lacks is kept as the project has it.
  if (index == CB_ERR && face[0]) {
    index = SendMessageA(fonts, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
  }
  SendMessageA(fonts, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  char size[12];
  snprintf(size, sizeof size, "%d", static_cast<int>(data.size));
  if (SendDlgItemMessageA(page, IDC_MENU_SIZE, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(size)) == CB_ERR) {
    SendDlgItemMessageA(page, IDC_MENU_SIZE, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  }
  for (const BitField& field : kBitFields) {
    CheckDlgButton(page, field.control, (data.attr & field.bit) ? BST_CHECKED : BST_UNCHECKED);
  }
  const bool left = !(data.attr & (MENU_CENTRED | MENU_EVENLY_SPACED));
  CheckDlgButton(page, IDC_MENU_ALIGN_LEFT, left ? BST_CHECKED : BST_UNCHECKED);
  for (const ColorField& field : kColorFields) {
    SendDlgItemMessageA(page, field.control, COLORDLGM_SETCOLOR, 0,
                        static_cast<LPARAM>(data.*field.color));
  }
}

// True when the record changed.
bool Store(HWND page, MenuColorData& data) {
  bool changed = false;
  char face[sizeof data.font] = "";
  GetDlgItemTextA(page, IDC_MENU_FONT, face, sizeof face);
  if (strncmp(face, data.font, sizeof face) != 0) {
    lstrcpynA(data.font, face, sizeof data.font);
    changed = true;
  }
  char sizeText[12] = "";
  GetDlgItemTextA(page, IDC_MENU_SIZE, sizeText, sizeof sizeText);
  const int size = atoi(sizeText);
  if (size >= kSmallestSize && size <= kLargestSize && size != data.size) {
    data.size = size;
    changed = true;
  }
  int32_t attr = data.attr;
  for (const BitField& field : kBitFields) {
    if (IsDlgButtonChecked(page, field.control) == BST_CHECKED) {
      attr |= field.bit;
    } else {
      attr &= ~field.bit;
    }
  }
  if (attr != data.attr) {
    data.attr = attr;
    changed = true;
  }
  for (const ColorField& field : kColorFields) {
    const auto color =
        static_cast<COLORREF>(SendDlgItemMessageA(page, field.control, COLORDLGM_GETCOLOR, 0, 0));
    if (color != data.*field.color) {
      data.*field.color = color;
      changed = true;
    }
  }
  return changed;
}

}  // namespace

bool MenuColorPageMessage(HWND page, UINT message, LPARAM lParam, INT_PTR* result) {
  switch (message) {
    case WM_INITDIALOG: {
      const auto* sheet = reinterpret_cast<const PROPSHEETPAGEA*>(lParam);
      SetWindowLongPtrA(page, DWLP_USER, sheet ? static_cast<LONG_PTR>(sheet->lParam) : 0);
      SetUp(page);
      if (RecordNode* record = PageRecord(page)) Load(page, *RecordData<MenuColorData>(record));
      *result = TRUE;
      return true;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->code != static_cast<UINT>(PSN_APPLY)) return false;
      RecordNode* record = PageRecord(page);
      if (record && Store(page, *RecordData<MenuColorData>(record)) && Table() &&
          Table()->SetDirtyFlag) {
        Table()->SetDirtyFlag();
      }
      SetWindowLongPtrA(page, DWLP_MSGRESULT, PSNRET_NOERROR);
      *result = TRUE;
      return true;
    }
    default:
      return false;
  }
}

}  // namespace modtoc

// Adds each face name that is no symbol font once to the combo box.
extern "C" int CALLBACK EnumFontFamExComboProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD,
                                              LPARAM combo) {
  const auto box = reinterpret_cast<HWND>(combo);
  if (font->lfCharSet != SYMBOL_CHARSET && font->lfFaceName[0] != '@' &&
      SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(font->lfFaceName)) == CB_ERR) {
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
  }
  return 1;
}
