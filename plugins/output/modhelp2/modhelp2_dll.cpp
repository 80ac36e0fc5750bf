// modhelp2.dll's entry points: the library entry, ExtInitialize, which
// hands modbase's loader the module's one proc, the designer's pane search
// and the font enumeration of the contents page's face list.
#include "common/settings/settings.h"
#include "plugins/output/modhelp2/modhelp2.h"
#include "plugins/shared/font_combos.h"
#include "plugins/shared/layout_designer/layout_designer.h"
#include "plugins/shared/module_entry.h"

namespace {

const ModuleTableRow kRows[] = {
    {PROC_KIND_ENGINE, 1, EngineHelp2Proc},
    {0, 0, nullptr},
};

}  // namespace

extern "C" {

// lParam is a tsldesigner::PaneSeek.
MODHELP2_API BOOL CALLBACK EnumSeekChildProc(HWND window, LPARAM seek) {
  return tsldesigner::SeekChildPane(window, seek);
}

// lParam is the combo box: each face that is no symbol font goes in once.
MODHELP2_API int CALLBACK EnumFontFamExProc(const LOGFONTA* font, const TEXTMETRICA* metrics, DWORD type,
                                            LPARAM combo) {
  return EnumFontFamExComboProc(font, metrics, type, combo);
}

MODHELP2_API int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  return tslplugin::FillModuleEntry(kRows, MODULE_MODHELP2, index, entry);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    tslplugin::SetInstance(instance);
    DebugTrace("DLL_PROCESS_ATTACH - modhelp2", nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    DebugTrace("DLL_PROCESS_DETACH - modhelp2", nullptr, nullptr);
  }
  return TRUE;
}

}  // extern "C"
