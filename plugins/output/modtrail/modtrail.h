// modtrail: the pathway footer (module 6). What the module's files share:
// the callback table of the last EXTM_INIT, the module instance whose
// string table holds the texts, and the exported procs.
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"
#include "plugins/shared/plugin_module.h"

// The pathway record's attribute bits.
enum : uint32_t {
  PATHWAY_PREFIX_BOLD = 0x1,
  PATHWAY_PREFIX_ITALIC = 0x2,
  PATHWAY_SEPARATOR_BOLD = 0x4,
  PATHWAY_SEPARATOR_ITALIC = 0x8,
};

namespace modtrail {

// The module's state (the plug-ins' shared helpers).
using tslplugin::Instance;
using tslplugin::SetInstance;
using tslplugin::SetTable;
using tslplugin::Table;

}  // namespace modtrail

// Exported by name: hosts and modbase look the procs up in the library.
#define MODTRAIL_API __declspec(dllexport)

extern "C" {
MODTRAIL_API LRESULT TSL_API FooterPathwayProc(LPARAM context, UINT message, WPARAM p1, LPARAM p2);
MODTRAIL_API INT_PTR CALLBACK DoPathwayMsgs(HWND context, UINT message, WPARAM wParam,
                                            LPARAM lParam);
}
