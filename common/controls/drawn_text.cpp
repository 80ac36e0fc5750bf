// UTF-8 text drawn and measured through the wide GDI calls.
#include "common/controls/drawn_text.h"

#include <string>

#include "common/text/text_encoding.h"

namespace tsl {

// The count passed is in UTF-16 units, not bytes: "é" is two bytes in `text` but one unit in
// `wide`. With DT_CALCRECT the call changes *rect instead of drawing.
int DrawTextUtf8(HDC dc, std::string_view text, RECT* rect, UINT format) {
  std::wstring wide = WideText(text);
  return DrawTextW(dc, wide.data(), static_cast<int>(wide.size()), rect, format);
}

bool ExtTextOutUtf8(HDC dc, int x, int y, UINT options, const RECT* rect, std::string_view text) {
  const std::wstring wide = WideText(text);
  // The explicit length means `text` need not end in a null; the null spacing array selects the
  // font's default advances.
  return ExtTextOutW(dc, x, y, options, rect, wide.c_str(), static_cast<UINT>(wide.size()), nullptr) != 0;
}

bool TextOutUtf8(HDC dc, int x, int y, std::string_view text) {
  const std::wstring wide = WideText(text);
  return TextOutW(dc, x, y, wide.c_str(), static_cast<int>(wide.size())) != 0;
}

bool TextExtentUtf8(HDC dc, std::string_view text, SIZE* size) {
  const std::wstring wide = WideText(text);
  // Measures in the font currently selected into `dc`, so select it before the call.
  return GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), size) != 0;
}

}  // namespace tsl
