/*
 * Fills a combo box with the screen's font faces, the combo itself travelling through the
 * enumeration as callback data, and selects a face in it, adding one that is missing.
 */
#include "common/controls/font_face_combo.h"

#include "common/controls/combo_width.h"
#include "common/win/handles.h"
#include "common/dialogs/list_text.h"

void AddFontFaceOnce(HWND combo, const LOGFONTA* font) {
  if (!combo || !font || font->lfCharSet == SYMBOL_CHARSET) return;
  if (tsl::FindComboText(combo, font->lfFaceName, true, -1) ==
      CB_ERR) {
    tsl::AddComboText(combo, font->lfFaceName);
  }
}

void EnumerateFontFaces(HWND combo, FONTENUMPROCA callback) {
  if (!combo || !callback) return;
  // With no face name and DEFAULT_CHARSET a face comes once per character set, hence the check for
  // duplicates.
  LOGFONTA wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  {
    const tsl::WindowDc screen(nullptr);
    EnumFontFamiliesExA(screen.get(), &wanted, callback, reinterpret_cast<LPARAM>(combo), 0);
  }
  // Faces of a machine can be longer than the box: the list shows each whole.
  FitDroppedWidth(combo);
}

void SelectFontFace(HWND combo, const char* face) {
  if (!combo || !face) return;
  LRESULT index = tsl::FindComboText(combo, face, true, -1);
  if (index == CB_ERR && face[0]) {
    index = tsl::AddComboText(combo, face);
    FitDroppedWidth(combo);
  }
  // For an empty face the index can be CB_ERR, -1, which clears the selection.
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
