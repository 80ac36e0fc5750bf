// modchm.dll's entry points: the library entry and ExtInitialize, which
// hands modbase's loader the module's procs.
#include "plugins/output/modchm/modchm.h"
#include "plugins/output/modchm/preview_command.h"
#include "common/settings.h"

namespace {

// The contents styles and the related-topics footer of this module join
// the table when they are built.
const ModuleTableRow kRows[] = {
    {PROC_KIND_ENGINE, 1, EngineHtmlHelpProc},
    {0, 0, nullptr},
};

}  // namespace

extern "C" {

MODCHM_API int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  constexpr int rows = static_cast<int>(sizeof kRows / sizeof kRows[0]) - 1;
  if (index < 0 || index >= rows || !entry) return 0;
  entry->moduleNumber = MODULE_MODCHM;
  entry->procId = kRows[index].procId;
  entry->proc = kRows[index].proc;
  entry->kind = kRows[index].kind;
  return index + 1 < rows ? index + 1 : 0;
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
  if (reason == DLL_PROCESS_ATTACH) {
    DisableThreadLibraryCalls(instance);
    modchm::SetInstance(instance);
    DebugTrace("DLL_PROCESS_ATTACH - modchm", nullptr, nullptr);
  } else if (reason == DLL_PROCESS_DETACH) {
    DebugTrace("DLL_PROCESS_DETACH - modchm", nullptr, nullptr);
    // At process exit other programs' windows may already be gone; only an
    // unload while the process lives closes the preview.
    if (!reserved) modchm::SendPreviewCommand(nullptr, kPreviewClose, nullptr);
  }
  return TRUE;
}

}  // extern "C"
