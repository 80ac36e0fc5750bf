// A plug-in module's state between messages: the callback table of the
// last EXTM_INIT and the module instance whose string table holds the
// module's texts, with the reports and folders every plug-in needs.
// Each plug-in DLL links its own copy, so each has its own state.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/modbase.h"

namespace tslplugin {

// The table of the last EXTM_INIT; null before it.
CallbackTable* Table();
void SetTable(CallbackTable* table);
// The module whose string table holds the module's texts. Tests link the
// writers into their own program, whose resources then carry the texts.
HINSTANCE Instance();
void SetInstance(HINSTANCE instance);

// Reports through the host's ReportMessage; stringId is a string id of
// this module, a and b the texts its placeholders take. Answers the host's
// sticky error flag (0 without a table).
int Report(int level, UINT stringId, const char* a = nullptr, const char* b = nullptr);
// A report of a composed text (no string id); a "%" in it stays itself.
int ReportText(int level, const char* text);
// 1 when an error has been reported during the build.
int ErrorReported();
// One of the module's strings.
std::string LoadModuleString(UINT id);

// A function modbase exports by name (its standard build steps), found
// through the module entry of modbase's internal proc; null without one.
void* ModbaseExport(const char* name);

// The program folder (Options value ProgramDir, else this module's
// folder), without a trailing backslash. Empty when ProgramDir is too long
// to be held whole or no folder is known: a warning then names what was
// looked for there and why, and the caller goes on without it rather than
// take it from another folder.
std::string ProgramFolder(const char* lookingFor);
// The path of a file or folder below the program folder (name may hold
// subfolders), or empty as ProgramFolder says.
std::string ProgramFile(const std::string& name);

}  // namespace tslplugin
