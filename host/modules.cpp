// The module table: modbase's own procs first, then the procs of every
// plug-in "mod*.dll" beside modbase that belongs to the same release.
#include <cstring>
#include <map>

#include "host/modbase_internal.h"
#include "host/modbase_resource.h"
#include "host/engine/standard_procs.h"
#include "common/files/folder_entries.h"
#include "common/files/utf8_files.h"
#include "common/text/system_error_text.h"
#include "common/win/handles.h"
#include "common/settings/program_folder.h"
#include "common/text/text_compare.h"

using namespace modbase;

namespace {

const ModuleTableRow kModbaseProcs[] = {
    {PROC_KIND_INTERNAL, 1, InternalRecordHandlersProc},
    {PROC_KIND_ENGINE, 7, EngineBrowserProc},
    {PROC_KIND_CONTENTS, 2, TocContentProc},
    {PROC_KIND_CONTENTS, 3, TocHtmlProc},
    {PROC_KIND_INPUT, 4, InputDirProc},
    {PROC_KIND_INPUT, 5, InputHtmlProc},
    {PROC_KIND_INPUT, 6, InputTslProc},
    {PROC_KIND_FOOTER, 8, FooterRelatedProc},
    {PROC_KIND_FOOTER, 9, FooterCitationProc},
    {PROC_KIND_FOOTER, 10, FooterFootFileProc},
    {PROC_KIND_FOOTER, 11, FooterBreadCrumbProc},
    {PROC_KIND_INPUT, 13, InputDocProc},
    {0, 0, nullptr},
};

typedef int(TSL_API* ExtInitializeProc)(int index, ModuleEntry* entry);

// Hosts in one process (the add-ins in one Word) each load a list of their
// own, but a proc is the same code in one library for all of them:
// what it made at EXTM_INIT (images, fonts, window classes) serves every
// list that holds it. The count of lists holding each proc tells the
// unloader when the last one lets it go.
std::map<PluginProc, unsigned>& ListsHolding() {
  static std::map<PluginProc, unsigned> lists;
  return lists;
}

// True when no other list holds the proc any more.
bool LastListLetsGo(PluginProc proc) {
  auto held = ListsHolding().find(proc);
  if (held == ListsHolding().end()) return true;
  if (--held->second != 0) return false;
  ListsHolding().erase(held);
  return true;
}

ModuleEntry* LastEntry() {
  ModuleEntry* last = g_table->ModuleList;
  while (last && last->next) last = last->next;
  return last;
}

// Runs a module's ExtInitialize over its whole table; each proc gets
// EXTM_INIT as soon as its entry is linked.
void AddModuleProcs(HINSTANCE module, ExtInitializeProc initialize) {
  int index = 0;
  do {
    auto* entry = static_cast<ModuleEntry*>(g_table->AllocateMemory(sizeof(ModuleEntry)));
    if (!entry) return;
    entry->module = module;
    index = initialize(index, entry);
    if (ModuleEntry* last = LastEntry()) {
      last->next = entry;
    } else {
      g_table->ModuleList = entry;
    }
    if (entry->proc) {
      ++ListsHolding()[entry->proc];
      // A proc another list holds gets this host's table all the same; it
      // keeps what it made for the first.
      entry->proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(g_table),
                  reinterpret_cast<LPARAM>(g_instance));
    }
  } while (index != 0);
}

// The procs of every plug-in beside modbase that belongs to its release,
// in the order the folder lists them.
void AddPluginProcs() {
  const std::string own = tsl::ModuleFilePath(g_instance);
  const size_t slash = own.find_last_of('\\');
  if (slash == std::string::npos) return;
  const std::string folder = own.substr(0, slash + 1);
  const std::string pattern = folder + "mod*.dll";

  const uint32_t release = ReadModuleVersion(g_instance).fileLow;
  const DWORD listing = tsl::ListFolder(pattern.c_str(), [&](const WIN32_FIND_DATAA& found) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return true;
    const std::string path = folder + found.cFileName;
    if (path.size() >= MAX_PATH || EqualNoCase(path, own)) return true;
    tsl::LibraryHandle library(tsl::LoadLibraryAt(path.c_str()));
    if (!library) return true;
    // modbase under another name (a copy, a hard link) is the same module.
    if (library.get() == g_instance) return true;
    auto initialize = reinterpret_cast<ExtInitializeProc>(
        reinterpret_cast<void*>(GetProcAddress(library.get(), "ExtInitialize")));
    if (ReadModuleVersion(library.get()).fileLow != release || !initialize) return true;
    // The module stays loaded until the list that holds it is let go.
    AddModuleProcs(library.release(), initialize);
    return true;
  });
  // A folder the system stopped listing midway leaves the plug-ins beyond
  // unloaded: the host is told which folder and why, not left to find an
  // engine or add-on missing later without a cause.
  if (listing != ERROR_SUCCESS) {
    const std::string named = folder.substr(0, folder.size() - 1);
    Report(REPORT_WARNING, IDS_PLUGINS_NOT_LISTED, named,
           tsl::SystemErrorText(listing));
  }
}

// Only a proc no other host's list still holds frees what it made: the
// kit's pages keep their images while TslAuthor unloads after a build.
void TellLetGo(ModuleEntry* first) {
  for (ModuleEntry* entry = first; entry; entry = entry->next) {
    if (entry->proc && LastListLetsGo(entry->proc)) entry->proc(0, EXTM_UNLOAD, 0, 0);
  }
}

// Frees each library the list loaded once, and its entries.
void FreeList(ModuleEntry* first) {
  HINSTANCE previous = g_instance;
  ModuleEntry* entry = first;
  while (entry) {
    ModuleEntry* next = entry->next;
    if (entry->module != previous) {
      previous = entry->module;
      // The list has held the library since AddPluginProcs released it;
      // an owner takes it back to free it.
      if (previous != g_instance) tsl::LibraryHandle(previous).reset();
    }
    g_table->FreeMemory(entry);
    entry = next;
  }
}

}  // namespace

extern "C" {

int TSL_API ExtInitialize(int index, ModuleEntry* entry) {
  const ModuleTableRow& row = kModbaseProcs[index];
  entry->moduleNumber = MODULE_MODBASE;
  entry->procId = row.procId;
  entry->proc = row.proc;
  entry->kind = row.kind;
  return kModbaseProcs[index + 1].procId != 0 ? index + 1 : 0;
}

void TSL_API LoadExternalModules() {
  if (!g_table) return;
  // A host that loads again without unloading: the new list takes the
  // place of the one its table holds, which then lets go of its procs, so
  // each proc is counted once for this host and still hears EXTM_UNLOAD
  // when the host's last list goes.
  ModuleEntry* earlier = g_table->ModuleList;
  g_table->ModuleList = nullptr;
  AddModuleProcs(g_instance, ExtInitialize);
  AddPluginProcs();
  TellLetGo(earlier);
  FreeList(earlier);
}

void TSL_API UnloadExternalModules() {
  if (!g_table) return;
  ModuleEntry* list = g_table->ModuleList;
  TellLetGo(list);
  g_table->ModuleList = nullptr;
  FreeList(list);
}

ModuleEntry* TSL_API GetModulePntr(int moduleNumber, int procId) {
  if (!g_table) return nullptr;
  ModuleEntry* entry = g_table->ModuleList;
  if (moduleNumber == -1) return entry;
  for (; entry; entry = entry->next) {
    if (entry->moduleNumber == moduleNumber && (procId == -1 || entry->procId == procId))
      return entry;
  }
  return nullptr;
}

}  // extern "C"
