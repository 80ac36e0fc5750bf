// The font, size and colour controls of the tab bar and column header
// pages: every installed face (symbol fonts left out), sizes 6 to 16, and
// colour fields in which "no colour" is the field's default entry.
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "common/dialogs/list_text.h"
#include "common/text/text_compare.h"
#include "common/controls/color_controls.h"
#include "common/controls/font_face_combo.h"
#include "kit/records/field_records.h"
#include "kit/pages/kit_pages.h"

namespace kit {

namespace {

constexpr int kSmallestSize = 6;
constexpr int kLargestSize = 16;

}  // namespace

void FillFontCombo(HWND page, int id, const char* font) {
  HWND combo = GetDlgItem(page, id);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  EnumerateFontFaces(combo, reinterpret_cast<FONTENUMPROCA>(EnumFontFamExComboProc));
  // A face this machine lacks is still the record's; it stays choosable.
  SelectFontFace(combo, font);
}

void FillSizeCombo(HWND page, int id, int size) {
  SendDlgItemMessageA(page, id, CB_RESETCONTENT, 0, 0);
  for (int points = kSmallestSize; points <= kLargestSize; ++points) {
    char text[8];
    snprintf(text, sizeof(text), "%d", points);
    tsl::AddComboText(GetDlgItem(page, id), text);
  }
  const bool listed = size >= kSmallestSize && size <= kLargestSize;
  SendDlgItemMessageA(page, id, CB_SETCURSEL, listed ? static_cast<WPARAM>(size - kSmallestSize) : static_cast<WPARAM>(-1),
                      0);
}

bool StoreChosenFont(HWND page, int id, char* font, size_t size) {
  HWND combo = GetDlgItem(page, id);
  const LRESULT chosen = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (chosen == CB_ERR) return false;
  const std::string face = tsl::ComboItemText(combo, static_cast<int>(chosen));
  if (face.size() >= LF_FACESIZE * 2) return false;
  // The list finds a face in any case: "tahoma" shows as "Tahoma" and is
  // the same face, not a change.
  if (EqualNoCase(face, font)) return false;
  return StoreText(font, size, face.c_str());
}

bool StoreChosenSize(HWND page, int id, int32_t& size) {
  const LRESULT chosen = SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
  if (chosen == CB_ERR) return false;
  return StoreValue(size, static_cast<int32_t>(kSmallestSize + chosen));
}

void ShowColor(HWND page, int id, COLORREF color) { SendDlgItemMessageA(page, id, COLORDLGM_SETCOLOR, 0, color); }

bool StoreColor(HWND page, int id, COLORREF& color) {
  return StoreValue(color, static_cast<COLORREF>(SendDlgItemMessageA(page, id, COLORDLGM_GETCOLOR, 0, 0)));
}

}  // namespace kit
