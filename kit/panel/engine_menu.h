// The menu of installed output engines the panel offers for a build: the
// k-th engine (k from 0, in module-list order) stands for the command
// base + kEngineCommandStep * (k + 1) (winlib/engine_commands.h).
#pragma once

#include <windows.h>

#include "interfaces/modbase.h"
#include "winlib/engine_commands.h"

namespace kit {

// The name request that asks an engine for its name with EXTM_GETNAME;
// any other request is sent with message 13.
constexpr int kEngineNameRequest = -1;

// Deletes the items at position until the menu holds keep items, then
// inserts one item per engine there: prefix (or nothing) and its name.
void FillEngineModuleMenu(HMENU menu, UINT base, int nameRequest, int position, int keep, const char* prefix);
// The engine a command stands for (offset = command - base); null when the
// offset is beyond the last engine.
ModuleEntry* FindEngineModuleByCommand(UINT offset);

}  // namespace kit
