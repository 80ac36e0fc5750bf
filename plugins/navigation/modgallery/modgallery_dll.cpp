// modgallery.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's one proc.
#include "common/image_files.h"
#include "plugins/navigation/modgallery/modgallery.h"

extern "C" {

__declspec(dllexport) int TSL_API ExtInitialize(int, ModuleEntry* entry) {
  entry->moduleNumber = MODULE_MODGALLERY;
  entry->procId = 1;
  entry->proc = AddonPhotoGalleryProc;
  entry->kind = PROC_KIND_ADDON;
  return 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    modgallery::SetInstance(instance);
    StartImageKit();
  } else if (reason == DLL_PROCESS_DETACH) {
    StopImageKit();
  }
  return TRUE;
}

}  // extern "C"
