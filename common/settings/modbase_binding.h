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
// file, or the add-in's library, where Word loaded it from). A ProgramDir
// too long to be held whole is named as it is: BindModbase then loads
// none (kNotFound), not one of another folder.
std::string ModbaseFolder(HINSTANCE host);

// What a host tells the user when BindModbase found no modbase for want of
// a program folder: the folder too long to be held whole, or none known, and
// the reason. Empty when the folder is known: modbase is simply not there,
// which each host says in its own words.
std::string ModbaseFolderProblem(HINSTANCE host);

enum class ModbaseBinding {
  kBound,
  kNotFound,      // no modbase.dll could be loaded from the folder
  kNoBinding,     // the library there does not export ExtCallBacks
  kWrongVersion,  // modbase refused the host: another release
};

// Loads modbase.dll from ModbaseFolder(host) and binds the table for the
// host through ExtCallBacks. On kBound *library is the loaded modbase,
// which the host frees once done; otherwise the library is let go and
// *library is null. The table must live as long as modbase may call it.
//
// modbase is one library per process and keeps only the table last bound,
// while the add-ins in one Word bind it in turns: the kit for the whole
// session, TslAuthor for a build, TslTrovix for a wizard. Every host bound
// is therefore noted, newest last, and a host that is done leaves through
// TakeModbaseBack and LeaveModbase, which give modbase to the newest host
// left.
[[nodiscard]] ModbaseBinding BindModbase(HINSTANCE host, CallbackTable* table, HMODULE* library);

// For a host that stays for the whole Word session (the kit) and came
// while a host bound for a while (a Trovix wizard) held modbase: that host
// has modbase back, and its modules their table, as soon as this host has
// loaded its own; this host has it again once that one leaves.
void LetEarlierHostKeepModbase(HMODULE modbase, const CallbackTable* table);

// Binds the host's table again before it frees its lists, unregisters its
// record handlers and unloads its modules: modbase finds them through the
// table it holds, and another host may have bound since.
void TakeModbaseBack(HMODULE modbase, CallbackTable* table, HINSTANCE host);

// Then the host leaves the hosts bound in the process: modbase, and the
// modules of the newest host left, have that host's table again; with none
// left modbase is noted unbound. Call it before the host frees the library.
void LeaveModbase(HMODULE modbase, const CallbackTable* table);

// A call of a host that stays bound (the kit: a macro Word runs, a message
// of its panel) may come while another host holds modbase (a Trovix wizard
// between its steps, a TslAuthor build). For the length of the call
// modbase, and the modules of this host's list, have this host's table, so
// the call finds its own record types, modules and project and reports to
// its own log; then the host that held modbase has it back. Nothing is done
// when the host holds modbase already, or is not bound (modbase null).
class ModbaseCall {
 public:
  ModbaseCall(HMODULE modbase, const CallbackTable* table);
  ~ModbaseCall();
  ModbaseCall(const ModbaseCall&) = delete;
  ModbaseCall& operator=(const ModbaseCall&) = delete;

 private:
  HMODULE modbase_ = nullptr;
  const CallbackTable* table_ = nullptr;
  // The table that held modbase before the call; null when the call took
  // nothing from another host.
  const CallbackTable* before_ = nullptr;
};

}  // namespace tsl
