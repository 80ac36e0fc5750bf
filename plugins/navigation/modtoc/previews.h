// The previews the frames designer shows for a frame of the two contents
// styles (EXTM_DRAWPREVIEW): drawn off screen at the pane's size and
// copied into the given device context.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"
#include "plugins/navigation/modtoc/modtoc.h"

namespace modtoc {

// DeftTOC: its toolbar strip (when shown), a scroll bar, the page in the
// watermark's colour and picture, and seven sample lines in the frame's
// contents colours.
void DrawDeftTocPreview(HWND pane, HDC dc, RecordNode* frame);
// The same preview from settings the style reads from its own records.
void DrawScriptContentsPreview(HWND pane, HDC dc, RecordNode* frame, bool toolbar, bool folders,
                               const SenseColorData& color);
// Toolbar contents: a panel with one icon and text per shown button.
void DrawToolbarPreview(HWND pane, HDC dc, RecordNode* frame);

}  // namespace modtoc
