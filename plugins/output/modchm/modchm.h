// modchm: compiled HTML Help (module 3). What the module's files share: the
// plug-in state of every module (callback table, instance, reports) and
// the exported procs.
#pragma once

#include <windows.h>

#include <string>

#include "interfaces/modbase.h"
#include "plugins/shared/plugin_module.h"

namespace modchm {

// The module's state and reports are those every plug-in shares.
using tslplugin::ErrorReported;
using tslplugin::Instance;
using tslplugin::LoadModuleString;
using tslplugin::ProgramFile;
using tslplugin::Report;
using tslplugin::ReportText;
using tslplugin::SetInstance;
using tslplugin::SetTable;
using tslplugin::Table;

}  // namespace modchm

#define MODCHM_API __declspec(dllexport)

extern "C" {
MODCHM_API LRESULT TSL_API EngineHtmlHelpProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
MODCHM_API LRESULT TSL_API TocHtmlHelpActiveXProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
MODCHM_API LRESULT TSL_API TocHtmlHelpJavaProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
MODCHM_API LRESULT TSL_API FooterAlinkProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
}
