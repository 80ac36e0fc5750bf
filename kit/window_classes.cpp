// The common library's window classes as classes local to the kit, in the
// order the kit registers them, and the kit's own; the kit's dialogs name
// them. DD_ZEPDIALOG, last, is the system dialog class under the kit's
// name, instance and icon, for the kit's editor windows.
#include "common/controls/bitmap_view.h"
#include "common/controls/color_controls.h"
#include "common/controls/control_class.h"
#include "common/controls/dropdown.h"
#include "common/controls/edit_fields.h"
#include "common/controls/error_list.h"
#include "common/controls/help_pane.h"
#include "common/controls/hotspot_editor.h"
#include "common/controls/property_grid.h"
#include "common/controls/splitter_bar.h"
#include "common/controls/task_pane.h"
#include "common/controls/wizard_chart.h"
#include "kit/pages/frame_control.h"
#include "kit/kit_internal.h"
#include "kit/kit_resource.h"
#include "kit/pages/style_preview.h"

namespace kit {

namespace {

// Registers a set of window classes under one module instance and takes the same set away again.
// Registration folds the result of each class into one bool, while removal returns nothing and
// walks the list backwards. Both halves must be given the same instance, since Windows finds a
// class by its name together with its module. The name below is shared by both halves, so the
// dialog class copy is removed under the name it was registered with.
constexpr char kZepDialogClass[] = "DD_ZEPDIALOG";

}  // namespace

// A class added here needs its counterpart in UnregisterKitWindowClasses.
bool RegisterKitWindowClasses(HINSTANCE instance) {
  // The calls are arguments, so they have all run before the results are combined: a failure in
  // one does not keep the others from being tried. C++ does not fix the order in which arguments
  // are evaluated, so no registration may depend on another one listed above it.
  return AllClassesRegistered(RegisterGenericEditClass(instance, FALSE),
                              RegisterFileClass(instance, FALSE),
                              RegisterEditSpinClass(instance),
                              RegisterBitmapClass(instance),
                              RegisterPropertyClass(instance),
                              RegisterShedClasses(instance),
                              RegisterBarClasses(instance, FALSE),
                              RegisterTaskPaneClass(instance),
                              RegisterHelpClass(instance, FALSE),
                              RegisterComboExClass(instance, FALSE),
                              RegisterColorDlgClass(instance, FALSE),
                              RegisterColor256Class(instance, FALSE),
                              RegisterPureClass(instance, FALSE),
                              RegisterErrorListClass(instance),
                              RegisterWizardClass(instance),
                              RegisterStylePreviewClass(instance),
                              RegisterFrameClass(instance),
                              RegisterDialogClassCopy(instance, kZepDialogClass,
                                                      LoadIconA(instance, MAKEINTRESOURCEA(IDI_KIT)), nullptr));
}

// Windows of these classes must be destroyed first, because Windows refuses to unregister a class
// that still has one.
void UnregisterKitWindowClasses(HINSTANCE instance) {
  // Removed directly by name, as this class has no unregister helper here. The icon from LoadIconA
  // is shared and needs no DestroyIcon.
  UnregisterClassA(kZepDialogClass, instance);
  UnregisterFrameClass(instance);
  UnregisterStylePreviewClass(instance);
  UnregisterWizardClass(instance);
  UnregisterErrorListClass(instance);
  UnregisterPureClass(instance);
  UnregisterColor256Class(instance);
  UnregisterColorDlgClass(instance);
  UnregisterComboExClass(instance);
  UnregisterHelpClass(instance);
  UnregisterTaskPaneClass(instance);
  UnregisterBarClasses(instance);
  UnregisterShedClasses(instance);
  UnregisterPropertyClass(instance);
  UnregisterBitmapClass(instance);
  UnregisterEditSpinClass(instance);
  UnregisterFileClass(instance);
  UnregisterGenericEditClass(instance);
}

}  // namespace kit
