// modhelp2.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's one proc.
#include "common/settings/settings.h"
#include "plugins/output/modhelp2/modhelp2.h"

extern "C" {

MODHELP2_API int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  if (index != 0 || !entry) return 0;
  entry->moduleNumber = MODULE_MODHELP2;
  entry->procId = 1;
  entry->proc = EngineHelp2Proc;
  entry->kind = PROC_KIND_ENGINE;
  return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    tslplugin::SetInstance(instance);
    DebugTrace("DLL_PROCESS_ATTACH - modhelp2", nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    DebugTrace("DLL_PROCESS_DETACH - modhelp2", nullptr, nullptr);
  }
  return TRUE;
}

}  // extern "C"
