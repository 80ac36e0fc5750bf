#include "plugins/shared/font_combos.h"

#include <cstdio>
#include <cstdlib>

#include "common/controls/font_face_combo.h"

// The plug-ins' lists leave out the vertical ("@") forms of faces too.
extern "C" int CALLBACK EnumFontFamExComboProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM combo) {
  if (font->lfFaceName[0] != '@') AddFontFaceOnce(reinterpret_cast<HWND>(combo), font);
  return 1;
}

namespace tslplugin {

void FillFaceCombo(HWND combo) {
  if (!combo || SendMessageA(combo, CB_GETCOUNT, 0, 0) > 0) return;
  EnumerateFontFaces(combo, reinterpret_cast<FONTENUMPROCA>(EnumFontFamExComboProc));
}

void SelectFace(HWND combo, const char* face) { SelectFontFace(combo, face); }

void ReadFace(HWND combo, char* face, int size) {
  if (size <= 0) return;
  face[0] = 0;
  if (combo) GetWindowTextA(combo, face, size);
}

void FillSizeCombo(HWND combo, int smallest, int largest, int size) {
  if (!combo) return;
  if (SendMessageA(combo, CB_GETCOUNT, 0, 0) <= 0) {
    for (int value = smallest; value <= largest; ++value) {
      char text[12];
      snprintf(text, sizeof text, "%d", value);
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
  }
  char text[12];
  snprintf(text, sizeof text, "%d", size);
  SendMessageA(combo, CB_SETCURSEL,
               static_cast<WPARAM>(SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(text))),
               0);
}

int ReadSize(HWND combo, int fallback) {
  const LRESULT index = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (index == CB_ERR) return fallback;
  char text[12] = "";
  if (SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) >= static_cast<LRESULT>(sizeof text))
    return fallback;
  SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return atoi(text);
}

}  // namespace tslplugin
