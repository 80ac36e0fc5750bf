// modgallery.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's one proc.
#include "common/imaging/image_files.h"
#include "common/dialogs/record_pages.h"
#include "common/controls/window_classes.h"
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
    // The property page's strings, and the host that hears of its changes.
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
