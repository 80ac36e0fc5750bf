#include "common/settings/modbase_binding.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <sstream>
#include <vector>

#include "common/files/utf8_files.h"
#include "common/settings/program_folder.h"
#include "common/settings/runtime_files.h"
#include "common/text/text_encoding.h"
#include "common/win/handles.h"

namespace tsl {

namespace {

using BindProc = int(TSL_API*)(CallbackTable*, HINSTANCE);

BindProc BindExport(HMODULE modbase) {
  return reinterpret_cast<BindProc>(reinterpret_cast<void*>(GetProcAddress(modbase, "ExtCallBacks")));
}

// A host bound to modbase: its table and its module.
struct BoundHost {
  CallbackTable* table = nullptr;
  HINSTANCE host = nullptr;
};

// modbase.dll is one library per process, and it keeps only the table last
// bound; the add-ins in one Word each link their own copy of this code.
// The hosts bound are therefore noted where all of them read them: in the
// process's environment, under a name with the process id, so a program
// started from Word, which inherits the environment, never takes the note
// for its own. Oldest first; the newest holds modbase.
std::string NoteName() { return "TSL_MODBASE_HOST_" + std::to_string(GetCurrentProcessId()); }

std::vector<BoundHost> NotedHosts() {
  std::vector<BoundHost> hosts;
  const std::string name = NoteName();
  const DWORD length = GetEnvironmentVariableA(name.c_str(), nullptr, 0);
  if (length == 0) return hosts;
  std::string text(length, '\0');
  if (GetEnvironmentVariableA(name.c_str(), text.data(), length) != length - 1) return hosts;
  text.resize(length - 1);
  std::istringstream entries(text);
  for (std::string entry; std::getline(entries, entry, ';');) {
    uintmax_t table = 0, host = 0;
    if (sscanf(entry.c_str(), "%" SCNxMAX " %" SCNxMAX, &table, &host) != 2 || table == 0) continue;
    hosts.push_back({reinterpret_cast<CallbackTable*>(static_cast<uintptr_t>(table)),
                     reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(host))});
  }
  return hosts;
}

void NoteHosts(const std::vector<BoundHost>& hosts) {
  if (hosts.empty()) {
    SetEnvironmentVariableA(NoteName().c_str(), nullptr);
    return;
  }
  std::string text;
  for (const BoundHost& host : hosts) {
    char entry[48];
    snprintf(entry, sizeof(entry), "%" PRIxMAX " %" PRIxMAX ";",
             static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(host.table)),
             static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(host.host)));
    text += entry;
  }
  SetEnvironmentVariableA(NoteName().c_str(), text.c_str());
}

void Forget(std::vector<BoundHost>* hosts, const CallbackTable* table) {
  std::erase_if(*hosts, [table](const BoundHost& host) { return host.table == table; });
}

// Puts the noted host of the table last, as the one that holds modbase;
// false when the table is not noted.
bool MoveLast(std::vector<BoundHost>* hosts, const CallbackTable* table) {
  auto found = std::find_if(hosts->begin(), hosts->end(), [table](const BoundHost& host) { return host.table == table; });
  if (found == hosts->end()) return false;
  std::rotate(found, found + 1, hosts->end());
  return true;
}

// Binds a host's table again. The plug-ins both hosts loaded are one
// library each and keep the table of their last EXTM_INIT: they are given
// this host's again, as when it loaded them (first registrations win, so
// their record types are not doubled, and what they made stays).
void HandTo(HMODULE modbase, const BoundHost& host) {
  BindProc bind = BindExport(modbase);
  if (!bind || !host.table) return;
  // The host was bound by this same modbase: its release was checked then.
  (void)bind(host.table, host.host);
  for (ModuleEntry* entry = host.table->ModuleList; entry; entry = entry->next) {
    if (entry->proc)
      entry->proc(0, EXTM_INIT, reinterpret_cast<WPARAM>(host.table), reinterpret_cast<LPARAM>(modbase));
  }
}

}  // namespace

std::string ModbaseFolder(HINSTANCE host) {
  const ProgramFolderAnswer program = ProgramFolder(host);
  return program.found() ? program.folder : program.tooLong;
}

std::string ModbaseFolderProblem(HINSTANCE host) {
  const ProgramFolderAnswer program = ProgramFolder(host);
  return program.found() ? std::string() : program.Problem(runtime::kModbase);
}

ModbaseBinding BindModbase(HINSTANCE host, CallbackTable* table, HMODULE* library) {
  *library = nullptr;
  // modbase is never loaded from another folder than the program folder
  // named: one too long to be held has none to load.
  const ProgramFolderAnswer program = ProgramFolder(host);
  if (!program.found()) return ModbaseBinding::kNotFound;
  const std::string path = program.File(runtime::kModbase);
  // Only a modbase already in the process can hold other hosts' tables; a
  // note left behind names tables that may be gone.
  std::vector<BoundHost> hosts =
      GetModuleHandleW(tsl::WidePath(path.c_str()).c_str()) ? NotedHosts() : std::vector<BoundHost>{};
  tsl::LibraryHandle modbase(tsl::LoadLibraryAt(path.c_str()));
  if (!modbase) return ModbaseBinding::kNotFound;
  BindProc bind = BindExport(modbase.get());
  if (!bind) return ModbaseBinding::kNoBinding;
  if (!bind(table, host)) {
    // modbase holds the refused table all the same: the host bound before
    // gets modbase back before this host's table can go.
    if (!hosts.empty()) HandTo(modbase.get(), hosts.back());
    return ModbaseBinding::kWrongVersion;
  }
  Forget(&hosts, table);
  hosts.push_back({table, host});
  NoteHosts(hosts);
  // The host keeps the library loaded as long as it is bound.
  *library = modbase.release();
  return ModbaseBinding::kBound;
}

void LetEarlierHostKeepModbase(HMODULE modbase, const CallbackTable* table) {
  std::vector<BoundHost> hosts = NotedHosts();
  if (hosts.size() < 2 || hosts.back().table != table) return;
  const BoundHost self = hosts.back();
  hosts.pop_back();
  hosts.insert(hosts.begin(), self);
  NoteHosts(hosts);
  HandTo(modbase, hosts.back());
}

void TakeModbaseBack(HMODULE modbase, CallbackTable* table, HINSTANCE host) {
  BindProc bind = BindExport(modbase);
  // The host was bound by this same modbase: its release was checked then.
  if (bind) (void)bind(table, host);
}

void LeaveModbase(HMODULE modbase, const CallbackTable* table) {
  std::vector<BoundHost> hosts = NotedHosts();
  Forget(&hosts, table);
  NoteHosts(hosts);
  if (!hosts.empty()) HandTo(modbase, hosts.back());
}

ModbaseCall::ModbaseCall(HMODULE modbase, const CallbackTable* table) : modbase_(modbase), table_(table) {
  if (!modbase || !table) return;
  std::vector<BoundHost> hosts = NotedHosts();
  if (hosts.empty() || hosts.back().table == table) return;
  const CallbackTable* holder = hosts.back().table;
  if (!MoveLast(&hosts, table)) return;
  before_ = holder;
  NoteHosts(hosts);
  HandTo(modbase, hosts.back());
}

ModbaseCall::~ModbaseCall() {
  if (!before_) return;
  std::vector<BoundHost> hosts = NotedHosts();
  // A host that bound during the call holds modbase now and gives it back
  // when it is done; one that left during the call has nothing to get back.
  if (hosts.empty() || hosts.back().table != table_ || !MoveLast(&hosts, before_)) return;
  NoteHosts(hosts);
  HandTo(modbase_, hosts.back());
}

}  // namespace tsl
