// modprint.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's one proc.
#include "common/controls/property_grid.h"
#include "common/dialogs/record_pages.h"
#include "common/imaging/image_files.h"
#include "common/settings/settings.h"
#include "plugins/output/modprint/modprint.h"
#include "plugins/shared/module_entry.h"

namespace {

const ModuleTableRow kRows[] = {
    {PROC_KIND_ENGINE, 1, EnginePrintProc},
    {0, 0, nullptr},
};

}  // namespace

extern "C" {

MODPRINT_API int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  return tslplugin::FillModuleEntry(kRows, MODULE_MODPRINT, index, entry);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    tslplugin::SetInstance(instance);
    DebugTrace("DLL_PROCESS_ATTACH - modprint", nullptr, nullptr);
    StartImageKit();
    // The property grid of the properties page, in the module's instance,
    // where its dialog template looks for it.
    // Named, should it fail, when the page cannot be made.
    (void)RegisterPropertyClass(instance);
    BindRecordPages(instance, tslplugin::Table);
  } else if (reason == DLL_PROCESS_DETACH) {
    DebugTrace("DLL_PROCESS_DETACH - modprint", nullptr, nullptr);
    if (!reserved) UnregisterPropertyClass(instance);
    StopImageKit();
  }
  return TRUE;
}

}  // extern "C"
