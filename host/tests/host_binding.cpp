/*
 * Connects the test process to a modbase.dll and answers its callbacks. Bind loads the library,
 * puts the functions below into the table's host slots and hands the table over; LoadModules, the
 * messages and the clean-up then go through entries of that same table, so Bind comes first.
 * Reports travel the other way: ReportMessage gets no host argument, so it finds the log through
 * g_host and keeps its error flag for the whole process. One host at a time therefore collects
 * reports, the one bound last.
 */
#include "host_binding.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "common/tests/support/report_text.h"

namespace hosttest {

namespace {

HostBinding* g_host = nullptr;
int g_errorReported = 0;

// A call with level 0, no module and no text is a query: it returns the flag and logs nothing.
// Otherwise levels 0 and 1, and values outside the range, get no prefix. The flag is set even
// while no host is bound; the line itself is then dropped.
int __cdecl ReportMessage(int level, HINSTANCE module, LPCSTR text, ...) {
  if (level == 0 && !module && !text) return g_errorReported;
  va_list args;
  va_start(args, text);
  const std::string line = tsltest::ReportText(module, text, args);
  va_end(args);
  static const char* const kPrefixes[] = {"", "", "INFO: ", "WARNING: ", "ERROR: "};
  std::string entry = std::string(level >= 0 && level <= REPORT_ERROR ? kPrefixes[level] : "") + line;
  if (level == REPORT_ERROR) g_errorReported = 1;
  if (g_host) {
    if (g_host->echo) printf("%s\n", entry.c_str());
    g_host->log.push_back(entry);
  }
  return g_errorReported;
}

INT_PTR TSL_API ShowGenericProperties(RecordNode*, LPCSTR) { return 0; }
void TSL_API SwitchProperties(HWND, RecordNode*, ModuleEntry*) {}
void TSL_API GetDefaultOutputDirectory(char* path) { lstrcpyA(path, "C:\\Output files"); }
LRESULT TSL_API UpdateFrameWindow(HWND) { return 0; }
void TSL_API UpdateTocWindow() {}
void TSL_API SetDirtyFlag() {}
void TSL_API SetHelpId(int) {}
void TSL_API ShowProgress(LPCSTR, int, int, HINSTANCE, UINT) {}
int TSL_API IsTocEditorHost() { return 0; }
// The pages' Generator names the program that built them: the console
// host is the suite's own.
int TSL_API GetVersionText(char* text) { return lstrlenA(lstrcpyA(text, "Tessaline console host")); }

}  // namespace

std::string CopyModbase(const std::string& folder, const std::vector<std::string>& fixtures) {
  char exe[MAX_PATH];
  GetModuleFileNameA(nullptr, exe, sizeof(exe));
  std::string bin(exe);
  // Cuts the program name off: "C:\suite\bin\test.exe" becomes "C:\suite\bin", without the
  // trailing backslash, which the joins below add.
  bin.resize(bin.find_last_of('\\'));
  const std::string target = folder + "\\modbase.dll";
  CopyFileA((bin + "\\modbase.dll").c_str(), target.c_str(), FALSE);
  for (const std::string& name : fixtures) {
    CopyFileA((bin + "\\..\\test_material\\fixtures\\" + name).c_str(), (folder + "\\" + name).c_str(), FALSE);
  }
  return target;
}

// Lists, plug-ins and handlers are released through functions that live in modbase, so module_ is
// reset last. g_host is cleared only if it still points here; a host bound later keeps its
// reports.
HostBinding::~HostBinding() {
  if (module_) {
    table.DeleteAllFromLinkedList(&table.TocLayoutList);
    table.DeleteAllFromLinkedList(&table.GlobalSettingsList);
    if (modulesLoaded_) table.UnloadExternalModules();
    table.UnregisterAllRecordHandlers();
    module_.reset();
  }
  if (g_host == this) g_host = nullptr;
}

int HostBinding::Bind(const std::string& path) {
  // Set before the library is loaded, so that lines reported during the binding call already reach
  // this log.
  g_host = this;
  g_errorReported = 0;
  module_.reset(LoadLibraryA(path.c_str()));
  if (!module_) return 0;
  auto bind = Export<int(TSL_API*)(CallbackTable*, HINSTANCE)>("ExtCallBacks");
  if (!bind) return 0;
  table.ShowGenericProperties = ShowGenericProperties;
  table.SwitchProperties = SwitchProperties;
  table.GetDefaultOutputDirectory = GetDefaultOutputDirectory;
  table.UpdateFrameWindow = UpdateFrameWindow;
  table.UpdateTocWindow = UpdateTocWindow;
  table.SetDirtyFlag = SetDirtyFlag;
  table.SetHelpId = SetHelpId;
  table.ShowProgress = ShowProgress;
  table.IsTocEditorHost = IsTocEditorHost;
  table.ReportMessage = ReportMessage;
  table.GetVersionText = GetVersionText;
  return bind(&table, GetModuleHandleA(nullptr));
}

void HostBinding::LoadModules() {
  table.LoadExternalModules();
  modulesLoaded_ = true;
}

LRESULT HostBinding::Internal(UINT message, WPARAM p1, LPARAM p2) {
  // Without an internal proc the answer is 0, which a caller can't tell from a proc that returned
  // 0.
  ModuleEntry* internal = table.GetModulePntr(1, 1);
  return internal ? internal->proc(0, message, p1, p2) : 0;
}

int HostBinding::ReadProject(const std::string& path) {
  return static_cast<int>(Internal(EXTM_READPROJECT, 0, reinterpret_cast<LPARAM>(path.c_str())));
}

int HostBinding::WriteProject(const std::string& path) {
  return static_cast<int>(Internal(EXTM_WRITEPROJECT, 0, reinterpret_cast<LPARAM>(path.c_str())));
}

void HostBinding::ClearErrors() { g_errorReported = 0; }

uint32_t HostBinding::LiveItems() const {
  auto count = Export<uint32_t(TSL_API*)()>("GetMemoryItemCount");
  if (!count) {
    // A leak check without its counter would compare nothing.
    fprintf(stderr, "modbase exports no GetMemoryItemCount\n");
    abort();
  }
  return count();
}

std::vector<std::string> HostBinding::Lines(const std::string& prefix) const {
  std::vector<std::string> lines;
  for (const std::string& line : log) {
    // An empty prefix matches every line, so it returns the whole log.
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  }
  return lines;
}

}  // namespace hosttest
