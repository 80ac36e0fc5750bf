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

// Loads modbase.dll from ModbaseFolder(host) and binds the table for the
// host through ExtCallBacks. On kBound *library is the loaded modbase,
// which the host frees once done; otherwise the library is let go and
// *library is null.
[[nodiscard]] ModbaseBinding BindModbase(HINSTANCE host, CallbackTable* table, HMODULE* library);

}  // namespace tsl
