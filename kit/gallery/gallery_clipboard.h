// The gallery's exchange with Word through the clipboard: the selection
// arrives as Rich Text Format and an enhanced metafile, and what replaces
// it goes back as Rich Text Format.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace kit {

struct KitContext;

// The clipboard's "Rich Text Format" data, cut at its first zero byte;
// empty when there is none.
std::string ReadClipboardRtf(HWND owner);
// A copy of the clipboard's enhanced metafile (the caller deletes it); null
// when there is none.
HENHMETAFILE ReadClipboardPicture(HWND owner);

// Puts the text on the emptied clipboard as "Rich Text Format"; 0 or the
// string id of what failed.
[[nodiscard]] UINT PutRtfOnClipboard(HWND owner, const std::string& rtf);

// Puts one kit field showing the image on the clipboard for the owner: the kit's field
// macro, the letters and id, and the image path; 0 or the string id of
// what failed.
[[nodiscard]] UINT PutFieldOnClipboard(const KitContext& kit, HWND owner, const char* imagePath, const char* letters, int32_t id);

}  // namespace kit
