// modtocplus.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader one row of the module table per call.
#include "plugins/navigation/modtocplus/modtocplus.h"
#include "plugins/navigation/modtocplus/modtocplus_module.h"
#include "plugins/shared/module_entry.h"
#include "plugins/shared/page_module.h"

extern "C" {

__declspec(dllexport) int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  return tslplugin::FillModuleEntry(modtocplus::kModuleTable, MODULE_MODTOCPLUS, index, entry);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    tslplugin::StartPageModule(instance, true);
  } else if (reason == DLL_PROCESS_DETACH) {
    tslplugin::StopPageModule(instance, true);
  }
  return TRUE;
}

}  // extern "C"
