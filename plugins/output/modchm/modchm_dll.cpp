// modchm.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's procs.
#include "plugins/output/modchm/modchm.h"
#include "plugins/output/modchm/preview_command.h"
#include "common/controls/edit_fields.h"
#include "common/settings/settings.h"
#include "plugins/shared/layout_designer/size_window.h"
#include "plugins/shared/module_entry.h"

namespace {

// The ActiveX style's row comes before the Java style's: it registers the
// records both use.
const ModuleTableRow kRows[] = {
    {PROC_KIND_ENGINE, 1, EngineHtmlHelpProc},
    {PROC_KIND_CONTENTS, 2, TocHtmlHelpActiveXProc},
    {PROC_KIND_CONTENTS, 3, TocHtmlHelpJavaProc},
    {PROC_KIND_FOOTER, 4, FooterAlinkProc},
    {0, 0, nullptr},
};

}  // namespace

extern "C" {

MODCHM_API int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  return tslplugin::FillModuleEntry(kRows, MODULE_MODCHM, index, entry);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    modchm::SetInstance(instance);
    // The controls of the module's own pages, in the module's instance,
    // where its dialog templates look for them.
    // Named, should one fail, when the page cannot be made.
    (void)tsldesigner::RegisterSizeWindowClasses(instance, FALSE);
    (void)RegisterEditSpinClass(instance);
    DebugTrace("DLL_PROCESS_ATTACH - modchm", nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    DebugTrace("DLL_PROCESS_DETACH - modchm", nullptr, nullptr);
    // At process exit other programs' windows may already be gone; only an
    // unload while the process lives closes the preview.
    if (!reserved) {
      modchm::SendPreviewCommand(nullptr, kPreviewClose, nullptr);
      tsldesigner::UnregisterSizeWindowClasses(instance);
      UnregisterEditSpinClass(instance);
    }
  }
  return TRUE;
}

}  // extern "C"
