/*
 * Holds the process-wide state record and library handle, and ties the dialogs' window classes and
 * start-up settings to the library's load and unload. The handle has to be set first, since
 * lookups through Instance depend on it; registration and settings take theirs as an argument. At
 * detach the classes go again, after the accelerators have been released.
 */
#include "addins/tslauthor/author_classes.h"

#include <commctrl.h>

#include <string>

#include "addins/tslauthor/author_resource.h"
#include "addins/tslauthor/author_state.h"
#include "addins/tslauthor/project/project_paths.h"
#include "addins/tslauthor/wizard/small_dialogs.h"
#include "common/settings/program_folder.h"
#include "common/controls/bitmap_view.h"
#include "common/controls/control_class.h"
#include "common/controls/edit_fields.h"
#include "common/controls/hotspot_editor.h"
#include "common/controls/property_grid.h"
#include "common/controls/splitter_bar.h"
#include "common/controls/wizard_chart.h"
#include "common/settings/runtime_files.h"
#include "common/settings/settings.h"

namespace author {

namespace {
HINSTANCE g_instance = nullptr;
}  // namespace

AuthorState& State() {
  static AuthorState state;
  return state;
}

// Until SetAuthorInstance has run this answers the handle of the process's own program, where the
// add-in's strings are not found.
HINSTANCE Instance() { return g_instance ? g_instance : GetModuleHandleA(nullptr); }
void SetAuthorInstance(HINSTANCE instance) { g_instance = instance; }

// The registrations are arguments of one call, so one that fails does not keep the others from
// being tried; their order is unspecified, and none may rely on another.
bool RegisterAuthorClasses(HINSTANCE instance) {
  INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES | ICC_TREEVIEW_CLASSES | ICC_LISTVIEW_CLASSES |
                                                         ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  return AllClassesRegistered(
      RegisterBarClasses(instance, FALSE), RegisterFileClass(instance, FALSE), RegisterBitmapClass(instance),
      RegisterWizardClass(instance), RegisterPropertyClass(instance), RegisterShedClasses(instance),
      RegisterTabBarClass(instance),
      RegisterDialogClassCopy(instance, AUTHOR_DIALOG_CLASS, LoadIconA(instance, MAKEINTRESOURCEA(IDI_AUTHOR)), nullptr));
}

// Windows does not drop a library's classes when it unloads, and a class left behind would point
// at window procedures no longer in memory.
void UnregisterAuthorClasses(HINSTANCE instance) {
  UnregisterClassA(AUTHOR_DIALOG_CLASS, instance);
  UnregisterTabBarClass(instance);
  UnregisterShedClasses(instance);
  UnregisterPropertyClass(instance);
  UnregisterWizardClass(instance);
  UnregisterBitmapClass(instance);
  UnregisterFileClass(instance);
  UnregisterBarClasses(instance);
}

void LoadAuthorSettings(HINSTANCE instance) {
  AuthorState& state = State();
  // Names for display: one not set stays empty, a long one is cut to its field.
  (void)ReadUserString(TSL_OPTIONS_KEY, "User", state.user, sizeof(state.user));
  (void)ReadUserString(TSL_OPTIONS_KEY, "Company", state.company, sizeof(state.company));
  state.noHelpFile = tsl::StoreHelpFileOrTrace(tsl::runtime::kAuthorHelp, state.helpFile, sizeof(state.helpFile));
  state.accelerators.reset(LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_AUTHOR_ACCELERATORS)));
}

}  // namespace author
