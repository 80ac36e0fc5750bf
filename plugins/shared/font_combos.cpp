/*
 * Fills, selects in and reads the combo boxes for font face and size, with the combo's own items
 * as the only store. A combo that already has items is not filled again. Sizes are kept as decimal
 * text, so selecting one is a text search and reading one converts the text back.
 */
#include "plugins/shared/font_combos.h"

#include <cstdio>
#include <cstdlib>

#include "common/controls/font_face_combo.h"
#include "common/text/text_encoding.h"
#include "common/dialogs/list_text.h"
#include "common/dialogs/window_text.h"

// The plug-ins' lists leave out the vertical ("@") forms of faces too.
extern "C" int CALLBACK EnumFontFamExComboProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM combo) {
  if (font->lfFaceName[0] != '@') AddFontFaceOnce(reinterpret_cast<HWND>(combo), font);
  return 1;
}

namespace tslplugin {

void FillFaceCombo(HWND combo) {
  // Call this before SelectFace: a face added there would make the combo count as filled.
  if (!combo || SendMessageA(combo, CB_GETCOUNT, 0, 0) > 0) return;
  EnumerateFontFaces(combo, reinterpret_cast<FONTENUMPROCA>(EnumFontFamExComboProc));
}

void SelectFace(HWND combo, const char* face) { SelectFontFace(combo, face); }

void ReadFace(HWND combo, char* face, int size) {
  if (size <= 0) return;
  face[0] = 0;
  if (combo) tsl::CopyUtf8Into(tsl::WindowTextUtf8(combo), face, size);
}

void FillSizeCombo(HWND combo, int smallest, int largest, int size) {
  if (!combo) return;
  if (SendMessageA(combo, CB_GETCOUNT, 0, 0) <= 0) {
    for (int value = smallest; value <= largest; ++value) {
      char text[12];
      snprintf(text, sizeof text, "%d", value);
      tsl::AddComboText(combo, text);
    }
  }
  char text[12];
  snprintf(text, sizeof text, "%d", size);
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(tsl::FindComboText(combo, text, true)), 0);
}

int ReadSize(HWND combo, int fallback) {
  const LRESULT index = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (index == CB_ERR) return fallback;
  const std::string text = tsl::ComboItemText(combo, static_cast<int>(index));
  // FillSizeCombo writes at most 11 characters, so a longer text is not one of its items.
  if (text.size() >= 12) return fallback;
  return atoi(text.c_str());
}

}  // namespace tslplugin
