// modgallery.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's one proc.
#include "plugins/navigation/modgallery/modgallery.h"
#include "plugins/shared/module_entry.h"
#include "plugins/shared/page_module.h"

namespace {

const ModuleTableRow kRows[] = {
    {PROC_KIND_ADDON, 1, AddonPhotoGalleryProc},
    {0, 0, nullptr},
};

}  // namespace

extern "C" {

__declspec(dllexport) int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  return tslplugin::FillModuleEntry(kRows, MODULE_MODGALLERY, index, entry);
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
