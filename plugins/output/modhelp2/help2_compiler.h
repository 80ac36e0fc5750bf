// The last step of a Help 2 build: the Help 2 compiler (hxcomp.exe, found
// through its COM class registration) turns the collection into the
// compiled title, its log becomes the host's reports, and the title's
// namespace is registered with the registration tool (hxreg.exe beside
// the compiler).
#pragma once

#include <string>

#include "interfaces/modbase.h"

namespace modhelp2 {

// The class id under which the compiler registers its program.
constexpr char kCompilerClassKey[] =
    "CLSID\\{314111b4-a502-11d2-bbca-00c04f8ec294}\\LocalServer32";

// The compiler's path: the registered program's folder with "hxcomp.exe",
// looked for under HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER and
// HKEY_CLASSES_ROOT in that order; empty when none of them names a folder
// that holds it.
std::string FindHelp2Compiler();

// Reports the compiler's log lines ("Error HXC..." at level 4,
// "Warning HXC..." at level 3, the text from "HXC" on); answers whether an
// error line was seen. A missing log, or one that cannot be read to its
// end, is reported and counts as an error.
bool ReportCompilerLog(const std::string& logPath);

// Compiles the build's collection and, when the compiler reports no
// error, registers the title and removes the intermediate files.
void CompileHelp2(BuildContext* context);

// The registration tool's arguments (without the program).
std::string RegistrationArguments(const std::string& name, const std::string& description,
                                  const std::string& titlePath);

}  // namespace modhelp2
