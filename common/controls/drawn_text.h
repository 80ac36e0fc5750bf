// Text the suite holds in UTF-8 drawn and measured through the wide GDI
// calls, so a name in any script is drawn as its letters (the ANSI calls
// would draw the UTF-8 bytes as letters of the system's code page).
#pragma once

#include <windows.h>

#include <string_view>

namespace tsl {

// DrawTextW of the text; the height drawn, as DrawText answers.
int DrawTextUtf8(HDC dc, std::string_view text, RECT* rect, UINT format);
// ExtTextOutW of the text (no spacing table).
bool ExtTextOutUtf8(HDC dc, int x, int y, UINT options, const RECT* rect, std::string_view text);
bool TextOutUtf8(HDC dc, int x, int y, std::string_view text);
// The size the text takes in the DC's font.
bool TextExtentUtf8(HDC dc, std::string_view text, SIZE* size);

}  // namespace tsl
