// What a plug-in with property pages does when it is loaded and freed: its
// instance holds the pages' strings and dialogs, the pages tell the host of
// the table of the last EXTM_INIT that they changed a record (unbound, an
// applied page would not mark the project changed), and the colour, spin
// and folder fields of its dialogs are registered in its own instance,
// where the templates look for them.
#pragma once

#include <windows.h>

namespace tslplugin {

// `pictures`: the module also reads or writes pictures (the image kit).
void StartPageModule(HINSTANCE instance, bool pictures);
void StopPageModule(HINSTANCE instance, bool pictures);

}  // namespace tslplugin
