// modtocplus.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader one row of the module table per call.
#include "common/image_files.h"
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
    StartImageKit();
  } else if (reason == DLL_PROCESS_DETACH) {
    StopImageKit();
  }
  return TRUE;
}

}  // extern "C"
