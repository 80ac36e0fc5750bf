#include "plugins/shared/page_module.h"

#include "common/controls/window_classes.h"
#include "common/dialogs/record_pages.h"
#include "common/imaging/image_files.h"
#include "plugins/shared/plugin_module.h"

namespace tslplugin {

void StartPageModule(HINSTANCE instance, bool pictures) {
  DisableThreadLibraryCalls(instance);
  SetInstance(instance);
  BindRecordPages(instance, Table);
  // No box at attach: a class that could not be registered is named when
  // a page that needs it cannot be made.
  (void)RegisterCommonWindowClasses(instance);
  if (pictures) StartImageKit();
}

void StopPageModule(HINSTANCE instance, bool pictures) {
  UnregisterCommonWindowClasses(instance);
  if (pictures) StopImageKit();
}

}  // namespace tslplugin
