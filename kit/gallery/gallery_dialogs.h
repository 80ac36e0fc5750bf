// The document gallery's dialogs, which the Word macros open through
// ZepCommand: saving the selection as an item, and replacing it with an
// item, a gallery image or a designed button.
#pragma once

#include <windows.h>

namespace kit {

struct KitContext;

// Saves the clipboard's selection under the name the author types: IDOK
// when saved, IDCANCEL when cancelled.
int ShowGalleryInsertDialog(const KitContext& kit, HWND owner);

// Puts the chosen content on the clipboard: 0 when cancelled, 17 when
// content is on the clipboard, 18 when it is an item whose first topic
// field comes before its first paragraph mark.
int ShowGalleryReplaceDialog(const KitContext& kit, HWND owner);

}  // namespace kit
