/*
 * Builds fonts from a face and a pixel height, and measures UTF-8 text in a font on the screen's
 * device context, without needing a window.
 */
#include "common/controls/control_font.h"

#include <cstring>

#include "common/win/handles.h"
#include "common/controls/drawn_text.h"

HFONT CreateControlFont(const char* face, int height, int weight, bool underline) {
  LOGFONTA lf{};
  lf.lfHeight = -height;
  lf.lfWeight = weight;
  lf.lfUnderline = underline ? TRUE : FALSE;
  lf.lfCharSet = ANSI_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  // Cuts a longer face name to LF_FACESIZE - 1 characters and always ends it with a null.
  lstrcpynA(lf.lfFaceName, face, LF_FACESIZE);
  return CreateFontIndirectA(&lf);
}

int MeasureTextWidth(HFONT font, std::string_view text) {
  const tsl::WindowDc screen(nullptr);
  const tsl::SelectedObject measured(screen.get(), font);
  // Starts at zero.
  SIZE size{};
  tsl::TextExtentUtf8(screen.get(), text, &size);
  return size.cx;
}
