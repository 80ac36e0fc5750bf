/*
 * Binds modbase to a table made mostly of stub callbacks and gathers what is reported through it.
 * Bind fills the table and loads the modules, ReportsOfReading hands a project path to one of them
 * and returns the lines Report stored meanwhile, and the destructor undoes the binding. The table
 * and the report list belong to the process, not to an object, so two hosts would share them.
 */
#include "common/tests/support/earlier_modbase_host.h"

#include <cstdarg>

#include "common/settings/modbase_binding.h"
#include "common/tests/support/report_text.h"

namespace tsltest {

namespace {

// One earlier host at a time: modbase holds one table per process.
std::vector<std::string> g_reports;

// A call with level 0, no module and no text leaves no entry.
int __cdecl Report(int level, HINSTANCE module, LPCSTR text, ...) {
  if (level == 0 && !module && !text) return 0;
  va_list args;
  va_start(args, text);
  const std::string line = tsltest::ReportText(module, text, args);
  va_end(args);
  g_reports.push_back(std::to_string(level) + ":" + line);
  return 0;
}
INT_PTR TSL_API Properties(RecordNode*, LPCSTR) { return 0; }
void TSL_API Switch(HWND, RecordNode*, ModuleEntry*) {}
void TSL_API OutputFolder(char* path) { lstrcpyA(path, "C:\\Output files"); }
LRESULT TSL_API Frame(HWND) { return 0; }
void TSL_API Nothing() {}
void TSL_API HelpId(int) {}
void TSL_API Progress(LPCSTR, int, int, HINSTANCE, UINT) {}
int TSL_API NoEditor() { return 0; }
// lstrcpyA returns its destination, so the result is the length of the copied text, 12 here.
int TSL_API Version(char* text) { return lstrlenA(lstrcpyA(text, "Earlier host")); }

// Lives as long as the process, as a host's table must while modbase or a
// plug-in may call it.
CallbackTable& Table() {
  static CallbackTable table;
  return table;
}

}  // namespace

bool EarlierModbaseHost::Bind() {
  CallbackTable& table = Table();
  table = {};
  table.ShowGenericProperties = Properties;
  table.SwitchProperties = Switch;
  table.GetDefaultOutputDirectory = OutputFolder;
  table.UpdateFrameWindow = Frame;
  table.UpdateTocWindow = Nothing;
  table.SetDirtyFlag = Nothing;
  table.SetHelpId = HelpId;
  table.ShowProgress = Progress;
  table.IsTocEditorHost = NoEditor;
  table.ReportMessage = Report;
  table.GetVersionText = Version;
  if (tsl::BindModbase(GetModuleHandleA(nullptr), &table, &modbase_) != tsl::ModbaseBinding::kBound) return false;
  // The table was cleared above and this entry not set, so the call relies on BindModbase having
  // filled it in.
  table.LoadExternalModules();
  // As the kit does when Word loads it during a wizard.
  tsl::LetEarlierHostKeepModbase(modbase_, &table);
  return true;
}

std::vector<std::string> EarlierModbaseHost::ReportsOfReading(const std::string& path) {
  g_reports.clear();
  CallbackTable& table = Table();
  if (ModuleEntry* base = table.GetModulePntr(MODULE_MODBASE, 1))
    base->proc(0, EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(path.c_str()));
  else
    g_reports.push_back("no module list: modbase holds another table");
  // Both lists are emptied so that the next reading does not start with this one's entries.
  table.DeleteAllFromLinkedList(&table.TocLayoutList);
  table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
  return g_reports;
}

CallbackTable& EarlierModbaseHost::table() { return Table(); }

EarlierModbaseHost::~EarlierModbaseHost() {
  if (!modbase_) return;
  CallbackTable& table = Table();
  // The modules are unloaded through this table, so modbase is taken back first; FreeLibrary comes
  // last because LeaveModbase still needs the handle.
  tsl::TakeModbaseBack(modbase_, &table, GetModuleHandleA(nullptr));
  table.UnloadExternalModules();
  table.UnregisterAllRecordHandlers();
  tsl::LeaveModbase(modbase_, &table);
  FreeLibrary(modbase_);
}

}  // namespace tsltest
