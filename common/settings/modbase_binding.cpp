#include "common/settings/modbase_binding.h"

#include <cinttypes>
#include <cstdio>

#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"

namespace tsl {

namespace {

using BindProc = int(TSL_API*)(CallbackTable*, HINSTANCE);

BindProc BindExport(HMODULE modbase) {
  return reinterpret_cast<BindProc>(reinterpret_cast<void*>(GetProcAddress(modbase, "ExtCallBacks")));
}

// modbase.dll is one library per process, and it keeps only the table last
// bound; the add-ins in one Word each link their own copy of this code.
// The host bound now is therefore noted where all of them read it: in the
// process's environment, under a name with the process id, so a program
// started from Word, which inherits the environment, never takes the note
// for its own.
std::string NoteName() { return "TSL_MODBASE_HOST_" + std::to_string(GetCurrentProcessId()); }

ModbaseHost NotedHost() {
  char text[64] = "";
  const DWORD length = GetEnvironmentVariableA(NoteName().c_str(), text, sizeof(text));
  ModbaseHost noted;
  if (length == 0 || length >= sizeof(text)) return noted;
  uintmax_t table = 0, host = 0;
  if (sscanf(text, "%" SCNxMAX " %" SCNxMAX, &table, &host) != 2) return noted;
  noted.table = reinterpret_cast<CallbackTable*>(static_cast<uintptr_t>(table));
  noted.host = reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(host));
  return noted;
}

void NoteHost(const ModbaseHost& host) {
  if (!host.table) {
    SetEnvironmentVariableA(NoteName().c_str(), nullptr);
    return;
  }
  char text[64];
  snprintf(text, sizeof(text), "%" PRIxMAX " %" PRIxMAX, static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(host.table)),
           static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(host.host)));
  SetEnvironmentVariableA(NoteName().c_str(), text);
}

// Binds the earlier host's table again. The plug-ins both hosts loaded are
// one library each and keep the table of their last EXTM_INIT: they are
// given the earlier host's again, as when that host loaded them (first
// registrations win, so their record types are not doubled).
void HandBack(HMODULE modbase, const ModbaseHost& earlier) {
  if (!earlier.table) return;
  BindProc bind = BindExport(modbase);
  if (!bind) return;
  // The earlier host was bound by this same modbase: its release was
  // checked then.
  (void)bind(earlier.table, earlier.host);
  for (ModuleEntry* entry = earlier.table->ModuleList; entry; entry = entry->next) {
    if (entry->proc)
      entry->proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(earlier.table), reinterpret_cast<LPARAM>(modbase));
  }
}

}  // namespace

std::string ModbaseFolder(HINSTANCE host) { return ProgramFolder(host); }

ModbaseBinding BindModbase(HINSTANCE host, CallbackTable* table, HMODULE* library) {
  ModbaseHost earlier;
  return BindModbase(host, table, library, &earlier);
}

ModbaseBinding BindModbase(HINSTANCE host, CallbackTable* table, HMODULE* library, ModbaseHost* earlier) {
  *library = nullptr;
  const std::string path = ModbaseFolder(host) + "\\" + runtime::kModbase;
  // Only a modbase already in the process can hold another host's table; a
  // note left by a host that let modbase go names a table that may be gone.
  *earlier = GetModuleHandleA(path.c_str()) ? NotedHost() : ModbaseHost{};
  HMODULE modbase = LoadLibraryA(path.c_str());
  if (!modbase) return ModbaseBinding::kNotFound;
  BindProc bind = BindExport(modbase);
  if (!bind) {
    FreeLibrary(modbase);
    return ModbaseBinding::kNoBinding;
  }
  if (!bind(table, host)) {
    // modbase holds the refused table all the same: a host bound before
    // gets modbase back before this host's table can go.
    HandBack(modbase, *earlier);
    FreeLibrary(modbase);
    return ModbaseBinding::kWrongVersion;
  }
  NoteHost({table, host});
  *library = modbase;
  return ModbaseBinding::kBound;
}

void RebindEarlierHost(HMODULE modbase, const CallbackTable* table, const ModbaseHost& earlier) {
  // A host bound since (the kit started while a wizard ran) keeps modbase.
  if (NotedHost().table != table) return;
  NoteHost(earlier);
  HandBack(modbase, earlier);
}

void ForgetModbaseHost(const CallbackTable* table) {
  if (NotedHost().table == table) NoteHost({});
}

}  // namespace tsl
