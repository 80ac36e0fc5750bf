#include "plugins/shared/font_combos.h"

#include <cstdio>
#include <cstdlib>

extern "C" int CALLBACK EnumFontFamExComboProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM combo) {
  const auto box = reinterpret_cast<HWND>(combo);
  if (font->lfCharSet != SYMBOL_CHARSET && font->lfFaceName[0] != '@' &&
      SendMessageA(box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(font->lfFaceName)) == CB_ERR) {
    SendMessageA(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(font->lfFaceName));
  }
  return 1;
}

namespace tslplugin {

void FillFaceCombo(HWND combo) {
  if (!combo || SendMessageA(combo, CB_GETCOUNT, 0, 0) > 0) return;
  HDC dc = GetDC(combo);
  LOGFONTA wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(dc, &wanted, reinterpret_cast<FONTENUMPROCA>(EnumFontFamExComboProc),
                      reinterpret_cast<LPARAM>(combo), 0);
  ReleaseDC(combo, dc);
}

void SelectFace(HWND combo, const char* face) {
  if (!combo || !face) return;
  LRESULT index = SendMessageA(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(face));
  if (index == CB_ERR && face[0])
    index = SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face));
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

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
