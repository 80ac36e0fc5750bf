// The JavaHelp window-layout designer: the shared designer with the
// JavaHelp viewer's parts (DD_JHFRAME, DD_JHTOC, DD_JHBAR, DD_JHCHILD).
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "plugins/shared/layout_designer/layout_designer.h"

namespace modjavahelp {

const tsldesigner::LayoutFormat& JhLayoutFormat();

// EXTM_ADDIMAGES: the engine's tool-bar picture with its mask into the
// image list; answers its index (-1 when it could not be added).
int AddEngineImage(HIMAGELIST images);

}  // namespace modjavahelp
