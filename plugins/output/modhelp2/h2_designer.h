// The Help 2 window-layout designer: the shared designer with the Help 2
// viewer's parts (DD_H2FRAME, DD_H2TOC, DD_H2BAR, DD_H2CHILD).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "plugins/shared/layout_designer/layout_designer.h"

namespace modhelp2 {

const tsldesigner::LayoutFormat& H2LayoutFormat();
// EXTM_ADDIMAGES: the engine's picture (with its mask) into the toolbar's
// image list; answers its index.
LRESULT AddEngineImage(HIMAGELIST images);

}  // namespace modhelp2
