/*
 * Keeps the callback table and instance that the module's other code works with, and builds
 * reports, string loading and folder lookup on them. Reports go through the table, so until
 * SetTable has stored one they are dropped and answer 0.
 */
#include "plugins/shared/plugin_module.h"

#include <shlwapi.h>

#include "common/settings/program_folder.h"
#include "common/settings/settings.h"
#include "common/text/string_resource.h"

namespace tslplugin {

namespace {
CallbackTable* g_table = nullptr;
HINSTANCE g_instance = nullptr;
}  // namespace

CallbackTable* Table() { return g_table; }
void SetTable(CallbackTable* table) { g_table = table; }

// Without SetInstance this is the running program, not the DLL, so string ids would be looked up
// in the program's resources.
HINSTANCE Instance() { return g_instance ? g_instance : GetModuleHandleA(nullptr); }
void SetInstance(HINSTANCE instance) { g_instance = instance; }

int Report(int level, UINT stringId, const char* a, const char* b) {
  if (!g_table || !g_table->ReportMessage) return 0;
  // The id travels in the pointer of the format argument, and Instance() tells the host whose
  // string table holds it. Null texts become empty ones, so a placeholder never meets a null
  // pointer.
  return g_table->ReportMessage(level, Instance(), MAKEINTRESOURCEA(stringId), a ? a : "",
                                b ? b : "");
}

int ReportText(int level, const char* text) {
  if (!g_table || !g_table->ReportMessage) return 0;
  // The text goes in as an argument, so a "%" in a compiler message stays
  // a percent sign.
  return g_table->ReportMessage(level, nullptr, "%s", text);
}

int ErrorReported() {
  if (!g_table || !g_table->ReportMessage) return 0;
  // With no text there is nothing to show; only the flag comes back.
  return g_table->ReportMessage(0, nullptr, nullptr);
}

std::string LoadModuleString(UINT id) {
  char text[512] = "";
  LoadStringUtf8(Instance(), id, text, sizeof text);
  return text;
}

void* ModbaseExport(const char* name) {
  ModuleEntry* base = g_table && g_table->GetModulePntr ? g_table->GetModulePntr(MODULE_MODBASE, 1)
                                                        : nullptr;
  if (!base || !base->module) return nullptr;
  // The pointer has no type: the caller must cast it to the export's exact signature and calling
  // convention.
  return reinterpret_cast<void*>(GetProcAddress(base->module, name));
}

std::string ProgramFolder(const char* lookingFor) {
  const tsl::ProgramFolderAnswer program = tsl::ProgramFolder(Instance());
  if (!program.found()) (void)ReportText(REPORT_WARNING, program.Problem(lookingFor).c_str());
  return program.folder;
}

std::string ProgramFile(const std::string& name) {
  const std::string folder = ProgramFolder(name.c_str());
  // An empty folder must not be joined: "\name" would point at the root of the current drive.
  return folder.empty() ? std::string() : folder + "\\" + name;
}

}  // namespace tslplugin
