// The program folder, where the programs, libraries and every file they
// open by name lie (runtime_files.h). One rule for every module: the folder
// the Options value ProgramDir names when an installation set it, else the
// folder the module itself was loaded from, so a copy of the program folder
// that was never installed still finds its own files. A ProgramDir too long
// to be held whole is no program folder: the module's own folder is not
// taken in its place, as the installation named another, and each caller
// says what it could not look for.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace tsl {

// The running program's whole path; empty when the system cannot give it
// whole (a cut path names another file).
std::string RunningProgramPath();

// The same for the module this code is linked into (the common library is
// linked into each program and library on its own): a library's own file,
// whatever handle its resources were loaded by.
std::string ThisModulePath();

// The whole path of a loaded module (a plug-in beside modbase, the program
// itself), as the system gives it; empty when not known whole.
std::string ModuleFilePath(HMODULE module);

// Where the paths above come from: the module's whole path, empty when not
// known whole. A test sets its own to be a program whose path the system
// cannot give; null restores the system's answer.
using ModulePathFunction = std::string (*)(HINSTANCE module);
void SetModulePathFunction(ModulePathFunction modulePath);

// The program folder as found.
struct ProgramFolderAnswer {
  std::string folder;   // without a trailing backslash; empty when not known whole
  std::string tooLong;  // the folder ProgramDir names, when too long to be held whole
  bool found() const { return !folder.empty(); }
  // The path of a file or folder of the program folder; empty when the
  // folder is not known.
  std::string File(const char* name) const;
  // What a caller says of the file or folder it cannot look for: the
  // program folder too long to be held whole, or none known.
  std::string Problem(const char* name) const;
};

// Problem's words as formats, "%s" standing for the file and the folder: a
// log that may begin with them knows itself again by them.
std::vector<std::string> ProgramFolderProblemFormats();

// module is a program's or library's handle (null: the program's).
[[nodiscard]] ProgramFolderAnswer ProgramFolder(HINSTANCE module);

// The same for the module this code is linked into (the common library is
// linked into each program and library on its own).
[[nodiscard]] ProgramFolderAnswer ProgramFolder();

// The path of a file of the program folder (that of the module this code is
// linked into); empty when the folder is not known, and the debug trace says
// why. For what has nobody to tell and goes on without the file.
std::string ProgramFileOrTrace(const char* name);

// The path of a help file of the program folder found, when it can be held
// whole in size bytes; else empty, and *why says why (no program folder
// known whole, or a path longer than the field): a cut path would open
// another file as the help, and a path built on no folder one at the root
// of the current drive.
std::string HelpFileOf(const ProgramFolderAnswer& program, const char* name, size_t size, std::string* why);

// The help file of the program folder (HelpFileOf) held whole in out (size
// bytes); out is emptied when there is none, and the debug trace says why.
// The answer is what the trace said, empty when the help file is held: a
// host with a Help command tells the user that when Help is asked for.
std::string StoreHelpFileOrTrace(const char* name, char* out, size_t size);

}  // namespace tsl
