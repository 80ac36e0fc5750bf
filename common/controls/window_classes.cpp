// The window classes of the common library, registered as classes local to
// the module whose dialogs use them; unregistered in the reverse of the
// order they are listed in.
#include "common/controls/window_classes.h"

#include "common/controls/color16.h"
#include "common/controls/color_controls.h"
#include "common/controls/control_class.h"
#include "common/controls/dropdown.h"
#include "common/controls/edit_fields.h"
#include "common/controls/help_pane.h"
#include "common/controls/property_grid.h"
#include "common/controls/splitter_bar.h"
#include "common/controls/water.h"

// The registrations are arguments, not operands of &&, so each is attempted even after another has
// failed. C++ does not fix the order in which arguments are evaluated, so none may rely on another
// having run. A class added here also needs its line in UnregisterCommonWindowClasses.
bool RegisterCommonWindowClasses(HINSTANCE instance) {
  return AllClassesRegistered(RegisterBarClasses(instance, FALSE),  // DD_VERTBAR, DD_HORZBAR
                              RegisterHelpClass(instance, FALSE),
                              RegisterColor16Class(instance, FALSE),
                              RegisterColor256Class(instance, FALSE),
                              RegisterColorDlgClass(instance, FALSE),
                              RegisterPureClass(instance, FALSE),
                              RegisterFileClass(instance, FALSE),
                              RegisterComboExClass(instance, FALSE),
                              RegisterWaterClass(instance, FALSE),
                              RegisterEditSpinClass(instance),
                              RegisterGenericEditClass(instance, FALSE),
                              RegisterPropertyClass(instance));
}

// Needed before a DLL is unloaded, since Windows does not remove a DLL's classes by itself and
// their window procedures would point into unmapped code. The windows must be destroyed first:
// UnregisterClass fails while one of the class still exists. Results are not reported.
void UnregisterCommonWindowClasses(HINSTANCE instance) {
  UnregisterPropertyClass(instance);
  UnregisterGenericEditClass(instance);
  UnregisterEditSpinClass(instance);
  UnregisterWaterClass(instance);
  UnregisterComboExClass(instance);
  UnregisterFileClass(instance);
  UnregisterPureClass(instance);
  UnregisterColorDlgClass(instance);
  UnregisterColor256Class(instance);
  UnregisterColor16Class(instance);
  UnregisterHelpClass(instance);
  UnregisterBarClasses(instance);
}
