// The files the kit ships in the program folder (runtime_files.h).
#pragma once

#include <windows.h>

#include <string>

namespace kit {

// The path of the file (or folder) of the program folder; empty when the
// program folder is not known whole (ProgramDir too long to be held, or
// none known): the build messages then name the file and why, as a
// warning, and the caller goes on without it rather than take it from
// another folder.
std::string KitProgramFile(const char* name);

// The same for what the user asked for (a manual, a tutorial, the
// helpdesk): without a program folder known whole a box over owner says
// why (the folder named too long, or none known) and the answer is empty.
// The path is never built on no folder, which would name one at the root
// of the current drive.
std::string KitProgramFileOrTell(HWND owner, const char* name);

}  // namespace kit
