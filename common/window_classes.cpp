// The window classes of the common library, registered as classes local to
// the module whose dialogs use them. The order is that of registration.
#include "common/window_classes.h"

#include "common/color16.h"
#include "common/color_controls.h"
#include "common/dropdown.h"
#include "common/edit_fields.h"
#include "common/help_pane.h"
#include "common/property_grid.h"
#include "common/splitter_bar.h"
#include "common/water.h"

void RegisterCommonWindowClasses(HINSTANCE instance) {
  RegisterBarClasses(instance, FALSE);  // DD_VERTBAR, DD_HORZBAR
  RegisterHelpClass(instance, FALSE);
  RegisterColor16Class(instance, FALSE);
  RegisterColor256Class(instance, FALSE);
  RegisterColorDlgClass(instance, FALSE);
  RegisterPureClass(instance, FALSE);
  RegisterFileClass(instance, FALSE);
  RegisterComboExClass(instance, FALSE);
  RegisterWaterClass(instance, FALSE);
  RegisterEditSpinClass(instance);
  RegisterGenericEditClass(instance, FALSE);
  RegisterPropertyClass(instance);
}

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
