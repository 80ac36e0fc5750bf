// modchm: compiled HTML Help (module 3). What the module's files share: the
// callback table of the last EXTM_INIT, the module instance whose string
// table holds the texts, small report helpers and the exported procs.
#pragma once

#include <windows.h>

#include <string>

#include "host/modbase.h"

namespace modchm {

CallbackTable* Table();
void SetTable(CallbackTable* table);
// The module's instance; the program's own when the code is linked into a
// test, whose resources then carry the texts.
HINSTANCE Instance();
void SetInstance(HINSTANCE instance);

// A report of one of the module's strings with up to two text arguments;
// answers the host's sticky error flag (0 without a host).
int Report(int level, UINT stringId, const char* a = nullptr, const char* b = nullptr);
// A report of a composed text (no string id).
int ReportText(int level, const char* text);
// 1 when an error has been reported during the build.
int ErrorReported();
std::string LoadModuleString(UINT id);

// The program folder (Options value ProgramDir), else this module's folder.
std::string ProgramFolder();

}  // namespace modchm

#define MODCHM_API __declspec(dllexport)

extern "C" {
MODCHM_API LRESULT TSL_API EngineHtmlHelpProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
}
