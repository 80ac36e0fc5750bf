// The pictures of the kit's records (one 16-pixel image per record kind,
// the index each record carries) and the loader of the kit's image strips.
// The panel's trees share one list; a page's tree, which may be up without
// the panel, loads a list of its own.
#pragma once

#include <windows.h>
#include <commctrl.h>

namespace kit {

constexpr int kRecordPictureSize = 16;

// A strip of the kit's bitmaps cut into images of width by height, with its
// mask bitmap (0 for none); null when the bitmap is missing. The caller
// destroys the list.
HIMAGELIST LoadKitImageStrip(UINT bitmapId, UINT maskId, int width, int height, UINT flags);

// A new list of the record pictures; the caller destroys it.
HIMAGELIST LoadRecordPictures();

}  // namespace kit
