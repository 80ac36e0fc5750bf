// modjavahelp: JavaHelp help sets (module 8). The module's state (the
// callback table of the last EXTM_INIT, the instance whose string table
// holds its texts) is the plug-in state every plug-in shares; this header
// adds the texts and the exported procs.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/modbase.h"
#include "plugins/shared/plugin_module.h"

namespace modjavahelp {

using tslplugin::Instance;
using tslplugin::Table;

// A report of one of the module's strings with up to two text arguments.
void Report(int level, UINT stringId, const char* a = nullptr, const char* b = nullptr);
std::string LoadModuleString(UINT id);

}  // namespace modjavahelp

#define MODJAVAHELP_API __declspec(dllexport)

extern "C" {
MODJAVAHELP_API LRESULT TSL_API EngineJavaHelpProc(LPARAM context, UINT message, WPARAM p1,
                                                   LPARAM p2);
}
