// The services the designer gives modbase and the plug-ins through the
// host slots of its table (the window-layout previews and the organizer
// share them): properties open in the designer's record properties
// dialog, edits mark the preview they happened in as modified, and the
// build services a designer cannot give say so.
#pragma once

#include "interfaces/modbase.h"

namespace designer {

// Fills the eleven host slots with the designer's quiet services.
void FillDesignerHostSlots(CallbackTable& table);

}  // namespace designer
