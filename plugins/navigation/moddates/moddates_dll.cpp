// moddates.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's one proc.
#include "plugins/navigation/moddates/moddates.h"
#include "plugins/shared/module_entry.h"
#include "plugins/shared/page_module.h"

namespace {

const ModuleTableRow kRows[] = {
    {PROC_KIND_ADDON, 1, AddonDateSelectorProc},
    {0, 0, nullptr},
};

}  // namespace

extern "C" {

__declspec(dllexport) int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  return tslplugin::FillModuleEntry(kRows, MODULE_MODDATES, index, entry);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    tslplugin::StartPageModule(instance, false);
  } else if (reason == DLL_PROCESS_DETACH) {
    tslplugin::StopPageModule(instance, false);
  }
  return TRUE;
}

}  // extern "C"
