#include "plugins/shared/plugin_module.h"

#include <shlwapi.h>

#include "common/settings.h"

namespace tslplugin {

namespace {
CallbackTable* g_table = nullptr;
HINSTANCE g_instance = nullptr;
}  // namespace

CallbackTable* Table() { return g_table; }
void SetTable(CallbackTable* table) { g_table = table; }

HINSTANCE Instance() { return g_instance ? g_instance : GetModuleHandleA(nullptr); }
void SetInstance(HINSTANCE instance) { g_instance = instance; }

void Report(int level, UINT stringId, const char* argument) {
  if (!g_table || !g_table->ReportMessage) return;
  g_table->ReportMessage(level, Instance(), MAKEINTRESOURCEA(stringId), argument ? argument : "");
}

void* ModbaseExport(const char* name) {
  ModuleEntry* base = g_table && g_table->GetModulePntr ? g_table->GetModulePntr(MODULE_MODBASE, 1)
                                                        : nullptr;
  if (!base || !base->module) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(base->module, name));
}

std::string ProgramFolder() {
  char folder[MAX_PATH] = "";
  if (ReadOptionPath(folder, sizeof folder, "ProgramDir")) return folder;
  // Without the installer's value the runtime lies beside this module.
  if (!GetModuleFileNameA(Instance(), folder, sizeof folder)) return ".";
  PathRemoveFileSpecA(folder);
  return folder;
}

}  // namespace tslplugin
