// modprint.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's one proc.
#include "common/controls/property_grid.h"
#include "common/dialogs/record_pages.h"
#include "common/imaging/image_files.h"
#include "common/settings/settings.h"
#include "plugins/output/modprint/modprint.h"

extern "C" {

MODPRINT_API int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  if (index != 0 || !entry) return 0;
  entry->moduleNumber = MODULE_MODPRINT;
  entry->procId = 1;
  entry->proc = EnginePrintProc;
  entry->kind = PROC_KIND_ENGINE;
  return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    tslplugin::SetInstance(instance);
    DebugTrace("DLL_PROCESS_ATTACH - modprint", nullptr, nullptr);
    StartImageKit();
    // The property grid of the properties page, in the module's instance,
    // where its dialog template looks for it.
    RegisterPropertyClass(instance);
    BindRecordPages(instance, tslplugin::Table);
  } else if (reason == DLL_PROCESS_DETACH) {
    DebugTrace("DLL_PROCESS_DETACH - modprint", nullptr, nullptr);
    if (!reserved) UnregisterPropertyClass(instance);
    StopImageKit();
  }
  return TRUE;
}

}  // extern "C"
