// The HTML Help window-layout designer: the shared designer with the HTML
// Help viewer's parts (DD_HHFRAME, DD_HHTOC, DD_HHBAR, DD_HHCHILD).
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"
#include "plugins/shared/layout_designer/layout_designer.h"
#include "plugins/shared/layout_designer/viewer_drawing.h"

namespace modchm {

const tsldesigner::LayoutFormat& HhLayoutFormat();
// The pictures of the sample contents (designer and contents previews).
tsldesigner::SampleTocPictures HhSamplePictures();

// The frame's top for the main pane's hhbuttons attribute: 28, or 32 with
// the text bit (all bits count as set without panes or without a record).
int HhFrameTop(uint32_t buttons);
uint32_t ButtonsOfMainPane(RecordNode* main);

}  // namespace modchm
