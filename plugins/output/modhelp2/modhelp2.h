// modhelp2: Help 2 titles (module 5). The module's state (the callback
// table of the last EXTM_INIT, the instance whose string table holds its
// texts) is the plug-in state every plug-in shares; this header names the
// exported procs.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"
#include "plugins/shared/plugin_module.h"

namespace modhelp2 {

using tslplugin::Instance;
using tslplugin::LoadModuleString;
using tslplugin::Report;
using tslplugin::ReportText;
using tslplugin::Table;

}  // namespace modhelp2

#define MODHELP2_API __declspec(dllexport)

extern "C" {
MODHELP2_API LRESULT TSL_API EngineHelp2Proc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
// The index writer's visitor: a topic that refers to the index entry gets
// a Jump to its page in the file. Answers 1 (the walk goes on).
MODHELP2_API int TSL_API WriteIndexTopic(RecordNode* topic, BufferedFile* file,
                                         RecordNode* entry);
}
