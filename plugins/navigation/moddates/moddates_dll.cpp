// moddates.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's one proc.
#include "plugins/navigation/moddates/moddates.h"

extern "C" {

__declspec(dllexport) int TSL_API ExtInitialize(int, ModuleEntry* entry) {
  entry->moduleNumber = MODULE_MODDATES;
  entry->procId = 1;
  entry->proc = AddonDateSelectorProc;
  entry->kind = PROC_KIND_ADDON;
  return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    moddates::SetInstance(instance);
  }
  return TRUE;
}

}  // extern "C"
