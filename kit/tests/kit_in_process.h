// For tests that compile the kit's code into their own process: the kit's
// state, which its start-up owns inside the library (include this header
// in one source file of the test only), and the binding that start-up
// would make.
#pragma once

#include <windows.h>

#include <cstring>
#include <string>

#include "host/tests/host_binding.h"
#include "kit/kit_internal.h"
#include "kit/pages/engine_pages.h"
#include "kit/panel/build_conversion.h"
#include "kit/panel/panel_windows.h"
#include "kit/panel/command_in_progress.h"
#include "kit/project/kit_options.h"
#include "kit/records/command_records.h"
#include "kit/word/macro_requests.h"
#include "kit/word/panel_dock.h"
#include "interfaces/tslzep.h"

namespace kit {
HINSTANCE g_instance;
CallbackTable g_table;
KitContext& Kit() {
  static KitContext context{};
  return context;
}
HMODULE g_modbase;
}  // namespace kit

namespace kittest {

// The open project and the module's fields cleared, as attach finds them.
inline void ClearKitProject(kit::KitContext& context) {
  context.project = nullptr;
  context.modified = 0;
  context.untitled = 0;
  memset(context.projectPath, 0, sizeof(context.projectPath));
  context.deletedTopics = nullptr;
  context.tutorial = 0;
  context.personality = 0;
  context.fieldMacro = nullptr;
  memset(context.productName, 0, sizeof(context.productName));
  memset(context.helpFile, 0, sizeof(context.helpFile));
}

// What a kit starts with, as attach leaves it: the open project and the
// module's fields cleared, and the state the families share. The state of
// the panel's pages and of an import stays as the test's earlier cases left
// it, as it would in one Word session.
inline void ClearKitState(kit::KitContext& context) {
  ClearKitProject(context);
  context.panelDock = kit::PanelDock{};
  context.options = kit::KitOptions{};
  context.buildConversion = kit::BuildConversion{};
  context.panelWindows = kit::PanelWindows{};
  context.enginePages = kit::EnginePages{};
  context.macroRequests = kit::MacroRequests{};
  context.command = kit::CommandInProgress{};
  context.commandRecords = kit::CommandRecords{};
}

// Binds a copy of modbase in folder as the kit does inside Word, takes the
// kit's strings and dialogs from the library itself, registers the kit's
// record types with sheet as the property sheet, clears the kit's state
// (the kit's personality) and opens a new, saved project at projectPath.
// Returns false when any step failed.
inline bool StartKitInProcess(hosttest::HostBinding& host, const std::string& folder,
                              const std::string& projectPath,
                              INT_PTR(TSL_API* sheet)(RecordNode*, LPCSTR)) {
  if (host.Bind(hosttest::CopyModbase(folder)) != 1) return false;
  host.LoadModules();
  kit::g_instance = LoadLibraryExA("TslZep.dll", nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!kit::g_instance) return false;
  kit::g_table = host.table;
  ZepRegisterAllRecordHandlers(&host.table);
  kit::g_table.ShowGenericProperties = sheet;
  ClearKitState(kit::Kit());
  kit::Kit().fieldMacro = "ZepField";
  kit::CreateNewProject(kit::Kit(), &kit::Kit().project);
  if (!kit::Kit().project) return false;
  lstrcpynA(kit::Kit().projectPath, projectPath.c_str(), sizeof(kit::Kit().projectPath));
  kit::SetCurrentZepPath(kit::Kit(), projectPath.c_str());
  return true;
}

// Frees what StartKitInProcess made. A start that failed before it came to
// the library left nothing of this test's to free, and the kit's table may
// still be an earlier test's, whose modbase is gone: a set-up that failed
// is then reported, not ended by a call into a module no longer there.
inline void StopKitInProcess() {
  if (!kit::g_instance) return;
  kit::FreeProject(kit::Kit(), &kit::Kit().project);
  kit::FreeProject(kit::Kit(), &kit::Kit().deletedTopics);
  if (kit::g_instance) FreeLibrary(kit::g_instance);
  kit::g_instance = nullptr;
}

}  // namespace kittest
