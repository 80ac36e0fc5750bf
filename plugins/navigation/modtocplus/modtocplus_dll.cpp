// modtocplus.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader one row of the module table per call.
#include "common/imaging/image_files.h"
#include "common/dialogs/record_pages.h"
#include "common/controls/window_classes.h"
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/modtocplus_module.h"

extern "C" {

__declspec(dllexport) int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  const ModuleTableRow& row = modtocplus::kModuleTable[index];
  entry->moduleNumber = MODULE_MODTOCPLUS;
  entry->procId = row.procId;
  entry->proc = row.proc;
  entry->kind = row.kind;
  return modtocplus::kModuleTable[index + 1].procId != 0 ? index + 1 : 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    modtocplus::SetInstance(instance);
    // The property pages' strings, and the host that hears of their
    // changes: unbound, an applied page would not mark the project changed.
    BindRecordPages(instance, tslplugin::Table);
    // The colour, spin and folder fields of the module's pages: their
    // dialogs come from this module and find only its own classes.
    RegisterCommonWindowClasses(instance);
    StartImageKit();
  } else if (reason == DLL_PROCESS_DETACH) {
    UnregisterCommonWindowClasses(instance);
    StopImageKit();
  }
  return TRUE;
}

}  // extern "C"
