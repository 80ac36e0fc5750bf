// The program folder, where the programs, libraries and every file they
// open by name lie (runtime_files.h). One rule for every module: the folder
// the Options value ProgramDir names when an installation set it, else the
// folder the module itself was loaded from, so a copy of the program folder
// that was never installed still finds its own files.
#pragma once

#include <windows.h>

#include <string>

namespace tsl {

// The running program's whole path; empty when the system cannot give it
// whole (a cut path names another file).
std::string RunningProgramPath();

// The same for the module this code is linked into (the common library is
// linked into each program and library on its own): a library's own file,
// whatever handle its resources were loaded by.
std::string ThisModulePath();

// Without a trailing backslash; module is a program's or library's handle
// (null: the program's). Empty only when neither is known.
std::string ProgramFolder(HINSTANCE module);

// The same for the module this code is linked into (the common library is
// linked into each program and library on its own).
std::string ProgramFolder();

}  // namespace tsl
