// modtrail.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's only proc.
#include "common/controls/edit_fields.h"
#include "plugins/output/modtrail/modtrail.h"
#include "plugins/shared/module_entry.h"

namespace {

const ModuleTableRow kRows[] = {
    {PROC_KIND_FOOTER, 1, FooterPathwayProc},
    {0, 0, nullptr},
};

}  // namespace

extern "C" {

MODTRAIL_API int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  return tslplugin::FillModuleEntry(kRows, MODULE_MODTRAIL, index, entry);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    modtrail::SetInstance(instance);
    // The pathway page's picture field.
    // Named, should it fail, when the page cannot be made.
    (void)RegisterFileClass(instance, FALSE);
  } else if (reason == DLL_PROCESS_DETACH) {
    UnregisterFileClass(instance);
  }
  return TRUE;
}

}  // extern "C"
