// modtoc.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader one row of the module table per call.
#include "common/color_controls.h"
#include "common/edit_fields.h"
#include "common/image_files.h"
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
    StartImageKit();
    // The file and colour fields of the module's pages.
    RegisterFileClass(instance, FALSE);
    RegisterColorDlgClass(instance, FALSE);
  } else if (reason == DLL_PROCESS_DETACH) {
    UnregisterColorDlgClass(instance);
    UnregisterFileClass(instance);
    StopImageKit();
  }
  return TRUE;
}

}  // extern "C"
