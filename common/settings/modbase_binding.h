// Where every host finds modbase.dll and how it binds it: the programs
// (Tessapress, the designer) and the add-ins Word loads (TslZep,
// TslAuthor, TslTrovix) follow one rule, so an installation that works
// for one works for all of them.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/modbase.h"

namespace tsl {

// The folder modbase.dll is loaded from: the program folder
// (program_folder.h) of the module that binds modbase (a program's own
// file, or the add-in's library, where Word loaded it from).
std::string ModbaseFolder(HINSTANCE host);

enum class ModbaseBinding {
  kBound,
  kNotFound,      // no modbase.dll could be loaded from the folder
  kNoBinding,     // the library there does not export ExtCallBacks
  kWrongVersion,  // modbase refused the host: another release
};

// A host whose table modbase holds: the table and the host's module.
struct ModbaseHost {
  CallbackTable* table = nullptr;
  HINSTANCE host = nullptr;
};

// Loads modbase.dll from ModbaseFolder(host) and binds the table for the
// host through ExtCallBacks. On kBound *library is the loaded modbase,
// which the host frees once done; otherwise the library is let go and
// *library is null. The table must live as long as modbase may call it.
[[nodiscard]] ModbaseBinding BindModbase(HINSTANCE host, CallbackTable* table, HMODULE* library);

// The same for a host that binds modbase only for a while inside a
// process where another host may use it for longer (the add-ins in one
// Word): *earlier is the host bound before, to be handed modbase back
// with RebindEarlierHost once this host is done.
[[nodiscard]] ModbaseBinding BindModbase(HINSTANCE host, CallbackTable* table, HMODULE* library,
                                         ModbaseHost* earlier);

// Hands modbase the earlier host's table again, and the modules of that
// host's list their table, when `table` is still the one bound; with no
// earlier host modbase is noted unbound. Call it after the host has
// unloaded its modules and before it frees the library. Tables handed
// over stay valid: modbase and the plug-ins keep the pointer they were
// last given.
void RebindEarlierHost(HMODULE modbase, const CallbackTable* table, const ModbaseHost& earlier);

// A host that ends for good (its library leaves the process) while its
// table is the one bound: modbase is noted unbound, so no later host hands
// modbase the table of a host that is gone.
void ForgetModbaseHost(const CallbackTable* table);

}  // namespace tsl
