// modjavahelp.dll's entry points: the library entry, ExtInitialize, which
// hands modbase's loader the module's one proc, and the designer's pane
// search for hosts that walk the designer's panes themselves.
#include "common/settings/settings.h"
#include "plugins/output/modjavahelp/modjavahelp.h"
#include "plugins/shared/layout_designer/layout_designer.h"
#include "plugins/shared/layout_designer/size_window.h"
#include "plugins/shared/module_entry.h"

namespace {

const ModuleTableRow kRows[] = {
    {PROC_KIND_ENGINE, 1, EngineJavaHelpProc},
    {0, 0, nullptr},
};

}  // namespace

extern "C" {

// lParam is a tsldesigner::PaneSeek.
MODJAVAHELP_API BOOL CALLBACK EnumSeekChildProc(HWND window, LPARAM seek) {
  return tsldesigner::SeekChildPane(window, seek);
}

MODJAVAHELP_API int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  return tslplugin::FillModuleEntry(kRows, MODULE_MODJAVAHELP, index, entry);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    tslplugin::SetInstance(instance);
    // The target page's designer, in the instance its template names.
    // Named, should it fail, when the page cannot be made.
    (void)tsldesigner::RegisterSizeWindowClasses(instance, FALSE);
    DebugTrace("DLL_PROCESS_ATTACH - modjavahelp", nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    tsldesigner::UnregisterSizeWindowClasses(instance);
    DebugTrace("DLL_PROCESS_DETACH - modjavahelp", nullptr, nullptr);
  }
  return TRUE;
}

}  // extern "C"
