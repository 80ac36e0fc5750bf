// modtoc.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader one row of the module table per call.
#include "common/imaging/image_files.h"
#include "common/dialogs/record_pages.h"
#include "common/controls/window_classes.h"
#include "plugins/navigation/modtoc/modtoc.h"
#include "plugins/navigation/modtoc/modtoc_module.h"

extern "C" {

__declspec(dllexport) int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  const ModuleTableRow& row = modtoc::kModuleTable[index];
  entry->moduleNumber = MODULE_MODTOC;
  entry->procId = row.procId;
  entry->proc = row.proc;
  entry->kind = row.kind;
  return modtoc::kModuleTable[index + 1].procId != 0 ? index + 1 : 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    modtoc::SetInstance(instance);
    // The pages' strings are the module's; their host is the table of the
    // procs' EXTM_INIT.
    BindRecordPages(instance, tslplugin::Table);
    StartImageKit();
    // The grids and fields of the module's pages.
    RegisterCommonWindowClasses(instance);
  } else if (reason == DLL_PROCESS_DETACH) {
    UnregisterCommonWindowClasses(instance);
    StopImageKit();
  }
  return TRUE;
}

}  // extern "C"
