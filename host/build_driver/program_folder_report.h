// The program folder as modbase's steps take it: one that is not known
// whole is said once per caller, naming what was looked for there.
#pragma once

#include <string>

namespace modbase {

// The program folder without a trailing backslash; empty when ProgramDir
// is too long to be held whole or no folder is known, which is then
// reported as a warning naming `lookingFor` and why: the step goes on
// without the file rather than take it from another folder.
std::string ProgramFolderOrReport(const char* lookingFor);

}  // namespace modbase
