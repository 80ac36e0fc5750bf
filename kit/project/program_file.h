// The files the kit ships in the program folder (runtime_files.h).
#pragma once

#include <string>

namespace kit {

// The path of the file (or folder) of the program folder; empty when the
// program folder is not known whole (ProgramDir too long to be held, or
// none known): the build messages then name the file and why, as a
// warning, and the caller goes on without it rather than take it from
// another folder.
std::string KitProgramFile(const char* name);

}  // namespace kit
