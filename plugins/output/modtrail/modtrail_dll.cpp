// modtrail.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's only proc.
#include "common/controls/edit_fields.h"
#include "plugins/output/modtrail/modtrail.h"

extern "C" {

MODTRAIL_API int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  if (index != 0 || !entry) return 0;
  entry->moduleNumber = MODULE_MODTRAIL;
  entry->procId = 1;
  entry->proc = FooterPathwayProc;
  entry->kind = PROC_KIND_FOOTER;
  return 0;  // no further row
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    modtrail::SetInstance(instance);
    // The pathway page's picture field.
    RegisterFileClass(instance, FALSE);
  } else if (reason == DLL_PROCESS_DETACH) {
    UnregisterFileClass(instance);
  }
  return TRUE;
}

}  // extern "C"
