// Window classes of the common library that modbase registers, as classes
// local to modbase, while it is loaded, so that the pages of modbase and of
// the plug-ins can use them. The order is that of registration.
#include "common/splitter_bar.h"
#include "host/modbase_internal.h"

namespace modbase {

void RegisterWindowClasses(HINSTANCE instance) {
  RegisterBarClasses(instance, FALSE);  // DD_VERTBAR, DD_HORZBAR
}

void UnregisterWindowClasses(HINSTANCE instance) {
  UnregisterBarClasses(instance);
}

}  // namespace modbase
